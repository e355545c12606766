/*
 * Turns the layout's colours into GDI colours and brushes. An Rgb value is unpacked from its red,
 * green and blue bytes. A role maps to a system colour index, with Default falling back to the
 * caller's index. Solid brushes for Rgb colours are made once per COLORREF and owned by the
 * palette's map.
 */
#include "platform/win32/colours.h"

namespace qx::win32 {
namespace {

int systemColourIndex(ColourRole role, int fallback) {
    switch (role) {
        case ColourRole::Highlight:
            return COLOR_HIGHLIGHT;
        case ColourRole::HighlightText:
            return COLOR_HIGHLIGHTTEXT;
        case ColourRole::WindowBackground:
            return COLOR_WINDOW;
        case ColourRole::Default:
        case ColourRole::Rgb:
            break;
    }
    return fallback;
}

COLORREF fromRgb(std::uint32_t rgb) {
    // Red sits in bits 16 to 23 and blue in the low byte; 0x0000FF gives RGB(0, 0, 255).
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

COLORREF Palette::colour(Colour colour, int fallback) const {
    if (colour.role == ColourRole::Rgb) return fromRgb(colour.rgb);
    return GetSysColor(systemColourIndex(colour.role, fallback));
}

HBRUSH Palette::brush(Colour colour, int fallback) {
    if (colour.role != ColourRole::Rgb) return GetSysColorBrush(systemColourIndex(colour.role, fallback));
    const COLORREF value = fromRgb(colour.rgb);
    // The first request inserts an empty entry; a failed CreateSolidBrush leaves it empty, so it
    // is tried again next time.
    GdiObject<HBRUSH>& brush = solidBrushes_[value];
    if (brush == nullptr) brush.reset(CreateSolidBrush(value));
    return brush.get();
}

}  // namespace qx::win32
