/*
 * Decodes strict UTF-8 one character at a time and builds checks, character offsets and a round
 * trip to UTF-16 on it. decodeUtf8 moves pos only on success, so callers that accept bad bytes
 * step over one byte themselves. utf16KeepingBytes turns each undecodable byte b into the lone low
 * surrogate 0xDC00+b, which bytesOfUtf16 turns back into b; decoded characters never fall in the
 * surrogate range, so the original bytes come back.
 */
#include "model/utf8.h"

#include <algorithm>
#include <cstdio>

namespace qx {

std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(pos);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return static_cast<char32_t>(lead);
    }
    // For example, C3 A9 keeps 0x03 from the lead, and (0x03 << 6) | 0x29 gives U+00E9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte (80-BF) or F8-FF cannot start a character.
        return std::nullopt;
    }
    // A sequence cut off by the end of the text fails rather than reading past it.
    if (pos + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    // For example, C0 80 decodes to 0, below its minimum of 0x80, so it fails as an overlong form.
    pos += length;
    return c;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!decodeUtf8(text, pos)) return false;
    }
    return true;
}

// The byte offset of the count-th character, at most the text's size.
std::size_t utf8Offset(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
        // A byte that cannot be decoded counts as one character, so the offset always moves on.
        if (!decodeUtf8(text, pos)) ++pos;
    }
    return pos;
}

namespace {

constexpr char16_t kByteSurrogates = 0xDC00;  // plus a byte from 0x80 to 0xFF

// Callers pass only values up to U+10FFFF.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u16string utf16KeepingBytes(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::optional<char32_t> c = decodeUtf8(bytes, pos);
        if (!c) {
            // Only bytes from 0x80 up can fail to decode: below that every byte is a character.
            text += static_cast<char16_t>(kByteSurrogates + static_cast<unsigned char>(bytes[pos++]));
        } else if (*c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF =
            // 0x200 gives DE00.
            text += static_cast<char16_t>(0xD800 + ((*c - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((*c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(*c);
        }
    }
    return text;
}

std::string bytesOfUtf16(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate followed by a low one is a character past U+FFFF.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            appendUtf8(bytes, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= kByteSurrogates + 0x80 && unit <= kByteSurrogates + 0xFF) {
            bytes += static_cast<char>(unit - kByteSurrogates);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // Any other lone surrogate has no UTF-8 form and becomes U+FFFD.
            appendUtf8(bytes, 0xFFFD);
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

std::string codePointName(char32_t c) {
    char buffer[16];
    // At least four hex digits: 0xE9 gives "U+00E9" and 0x1F600 gives "U+1F600", well inside 16
    // bytes.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace qx
