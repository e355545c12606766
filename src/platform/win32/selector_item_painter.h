#pragma once

#include <windows.h>

namespace qx::win32 {

// Draws one item of a selector that draws its items itself: in `font`, the layout's, or where that
// font lacks a character of the item, in `fallback`; in the system's colours for a list item.
void drawSelectorItem(const DRAWITEMSTRUCT& item, HFONT font, HFONT fallback);

// The height of such a selector's items in `font`.
UINT selectorItemHeight(HFONT font);

}  // namespace qx::win32
