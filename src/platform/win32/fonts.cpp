/*
 * Makes and caches a window's GDI fonts. Each font is made once per specification and character
 * set, at the set's resolution. font asks for the named face in the ANSI set, with a family hint.
 * fallback asks for no face in the GB2312 set. lacksGlyphs tells whether the font selected in a DC
 * has glyphs for every character of a text.
 */
#include "platform/win32/fonts.h"

#include <cmath>

#include "model/wide_text.h"

namespace qx::win32 {
namespace {

constexpr double kPointsPerInch = 72.0;

// The kind of face each layout font is, so that a system without it draws a face of that kind.
struct FaceFamily {
    std::string_view face;
    BYTE family;
};
// Any face that is not listed here gets FF_DONTCARE.
constexpr FaceFamily kFaceFamilies[] = {{"Times New Roman", FF_ROMAN}, {"Arial", FF_SWISS}};

BYTE familyOf(std::string_view face) {
    for (const FaceFamily& entry : kFaceFamilies) {
        if (entry.face == face) return entry.family;
    }
    return FF_DONTCARE;
}

bool sameFont(const FontSpec& a, const FontSpec& b) {
    return a.family == b.family && a.points == b.points && a.bold == b.bold && a.italic == b.italic;
}

}  // namespace

HFONT FontSet::font(const FontSpec& spec) {
    return make(spec, ANSI_CHARSET, widen(spec.family), familyOf(spec.family));
}

HFONT FontSet::fallback(const FontSpec& spec) {
    return make(spec, GB2312_CHARSET, L"", FF_DONTCARE);
}

HFONT FontSet::make(const FontSpec& spec, BYTE charset, const std::wstring& face, BYTE family) {
    // An empty family gets no font and no cache entry.
    if (spec.family.empty()) return nullptr;
    for (const Entry& entry : entries_) {
        // The character set is part of the key, so font and fallback for the same spec are two
        // separate entries.
        if (sameFont(entry.spec, spec) && entry.charset == charset) return entry.font.get();
    }
    // A negative height asks for the character height, which is what a point size measures.
    const int height = -static_cast<int>(std::lround(spec.points * dpi_ / kPointsPerInch));
    GdiObject<HFONT> font(CreateFontW(height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, spec.italic ? TRUE : FALSE,
                                      FALSE, FALSE, charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      VARIABLE_PITCH | family, face.c_str()));
    if (font == nullptr) return nullptr;
    // The entry owns the font, which is deleted when the set goes.
    entries_.push_back({spec, charset, std::move(font)});
    return entries_.back().font.get();
}

bool lacksGlyphs(HDC dc, const std::wstring& text) {
    std::vector<WORD> glyphs(text.size());
    // Empty text, or a failed lookup, counts as lacking nothing.
    if (text.empty() || GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
        return false;
    }
    for (const WORD glyph : glyphs) {
        // With GGI_MARK_NONEXISTING_GLYPHS, a character the font has no glyph for comes back as
        // 0xFFFF.
        if (glyph == 0xFFFF) return true;
    }
    return false;
}

}  // namespace qx::win32
