#pragma once

#include <windows.h>

namespace qx::win32 {

// Draws a label's caption on `dc` over the label's client area, in the label's font and the
// colours its container gives it: the lines that the shared caption rule makes of it, measured
// with this font, from the label's top-left corner one text height apart. A one-line caption
// that comes out a little wider than its label is drawn narrowed to the label, never cut off.
// The labels are owner-drawn so that the line breaks are the same as in the Qt program. A link
// with the focus gets the system's focus mark just inside its edges.
void drawCaption(HWND label, HDC dc);

}  // namespace qx::win32
