#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/scoped_handles.h"
#include "ui/layout.h"

namespace qx::win32 {

// The fonts of one window, one GDI font per distinct specification, deleted with the window. `dpi`
// is the resolution the window is drawn at, which is less than the screen's for a window shrunk
// to fit it.
class FontSet {
public:
    explicit FontSet(double dpi) : dpi_(dpi) {}

    // The font of a layout row, or nullptr for a control that shows no text. It names the ANSI
    // character set, so that the system draws the layout's face in every code page: a font that
    // names none gets, in a Chinese code page, a Chinese font for Latin text as well.
    HFONT font(const FontSpec& spec);
    // The same size and weight from a font that has Chinese characters, for the text that the
    // layout's face lacks: the Chinese language name among the start window's languages.
    HFONT fallback(const FontSpec& spec);

private:
    struct Entry {
        FontSpec spec;
        BYTE charset;
        GdiObject<HFONT> font;
    };
    HFONT make(const FontSpec& spec, BYTE charset, const std::wstring& face, BYTE family);

    double dpi_;
    std::vector<Entry> entries_;
};

// Whether the font selected into `dc` lacks a glyph of `text`.
bool lacksGlyphs(HDC dc, const std::wstring& text);

}  // namespace qx::win32
