#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace qx::win32 {

// The resolution whose font places a caption's characters at every resolution.
inline constexpr double kCaptionPlacingDpi = 96.0;

// A label's layout font as its caption is measured and drawn. The characters are placed by the
// whole-pixel advances of the font made at 96 dpi, scaled to the resolution the window is drawn
// at, because the Qt program lays its captions out at 96 dpi and scales them: the native font's
// own advances round differently at 120 and 144 dpi, so its lines would break elsewhere. The
// glyphs themselves come from the font made at the window's resolution.
struct CaptionFont {
    HFONT drawn = nullptr;            // the layout font at `dpi`
    HFONT placing = nullptr;          // the same layout font at kCaptionPlacingDpi
    double dpi = kCaptionPlacingDpi;  // the resolution the window is drawn at
};

// Where each character of `text` ends, in pixels from the text's start at `font.dpi`: the running
// total of the placing font's advances, scaled and rounded, so that no rounding adds up along a
// line.
std::vector<int> captionCharacterEnds(HDC dc, const CaptionFont& font, std::wstring_view text);

// The width of a run of a caption (UTF-8) as the shared caption rule measures it: where its last
// character ends.
int captionWidth(HDC dc, const CaptionFont& font, std::string_view run);

// Draws a label's caption on `dc` over the label's client area, in `font` and the colours its
// container gives it: the lines that the shared caption rule makes of it, measured as
// captionWidth does, from the label's top-left corner one text height apart, each character at
// the place captionCharacterEnds gives it. A one-line caption that comes out a little wider than
// its label is drawn narrowed to the label, never cut off. The labels are owner-drawn so that the
// line breaks and the places are the same as in the Qt program. A link with the focus gets the
// system's focus mark just inside its edges.
void drawCaption(HWND label, HDC dc, const CaptionFont& font);

}  // namespace qx::win32
