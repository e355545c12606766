// Code-page conversion for systems other than Windows, through the C library's iconv.
#include <memory>
#include <string>
#include <vector>

#include "model/code_page.h"
#include "model/iconv_converter.h"
#include "model/utf8.h"

namespace qx {
namespace {

std::string iconvName(unsigned codePage) {
    return "CP" + std::to_string(codePage);
}

enum class Direction { ToCodePage, FromCodePage };

// An open converter, and whether it gives each ASCII character as itself: every Windows ANSI
// code page, UTF-8 included, does, but not every code page that iconv knows (EBCDIC's do not).
struct Converter {
    Converter(const std::string& to, const std::string& from) : handle(to, from) {
        std::string ascii(0x80, '\0');
        for (std::size_t c = 0; c < ascii.size(); ++c) ascii[c] = static_cast<char>(c);
        if (handle.valid()) {
            const IconvConverter::Conversion conversion = handle.convert(ascii);
            keepsAscii = conversion.failedAt == std::string::npos && conversion.output == ascii;
        }
    }

    IconvConverter handle;
    bool keepsAscii = false;
};

// Opening a converter costs more than converting a field, and "Generate" converts eighteen:
// each thread keeps the converters it opened.
Converter& converter(unsigned codePage, Direction direction) {
    struct Entry {
        unsigned codePage;
        Direction direction;
        std::unique_ptr<Converter> converter;
    };
    thread_local std::vector<Entry> open;
    for (Entry& entry : open) {
        if (entry.codePage == codePage && entry.direction == direction) return *entry.converter;
    }
    const std::string name = iconvName(codePage);
    open.push_back({codePage, direction,
                    direction == Direction::ToCodePage ? std::make_unique<Converter>(name, "UTF-8")
                                                       : std::make_unique<Converter>("UTF-8", name)});
    return *open.back().converter;
}

// iconv's tables write a few characters as look-alikes of another character: code page 932
// turns U+00A5 YEN SIGN into the bytes of U+FFE5 FULLWIDTH YEN SIGN. A character belongs to
// the code page only if its own bytes read back as that character, which is what
// WC_NO_BEST_FIT_CHARS gives on Windows. Each character is tried alone, because reading
// combines a letter and a following accent into one character (code pages 1255 and 1258).
std::size_t firstLookAlike(std::string_view utf8, unsigned codePage) {
    IconvConverter& there = converter(codePage, Direction::ToCodePage).handle;
    IconvConverter& back = converter(codePage, Direction::FromCodePage).handle;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        decodeUtf8(utf8, pos);
        if (static_cast<unsigned char>(utf8[start]) < 0x80) continue;
        const std::string_view character = utf8.substr(start, pos - start);
        const IconvConverter::Conversion bytes = there.convert(character);
        const IconvConverter::Conversion reread = back.convert(bytes.output);
        if (bytes.failedAt != std::string::npos || reread.failedAt != std::string::npos || reread.output != character) {
            return start;
        }
    }
    return std::string::npos;
}

Error notInCodePage(std::string_view utf8, std::size_t pos, unsigned codePage) {
    const std::size_t start = pos;
    const char32_t c = decodeUtf8(utf8, pos).value_or(U'\uFFFD');
    return Error{"the character \"" + std::string(utf8.substr(start, pos - start)) + "\" (" + codePointName(c) +
                 ") is not in code page " + std::to_string(codePage)};
}

// The offset of the first byte that does not start a well-formed UTF-8 character, or npos.
std::size_t firstInvalidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (!decodeUtf8(bytes, pos)) return pos;
    }
    return std::string_view::npos;
}

Error notACharacter(std::size_t offset, unsigned codePage) {
    return Error{"byte " + std::to_string(offset + 1) + " is not a character of code page " + std::to_string(codePage)};
}

Error unknownCodePage(unsigned codePage) {
    return Error{"code page " + std::to_string(codePage) + " is not available on this system"};
}

}  // namespace

// Text that is all ASCII (most fields of a configuration file) is its own bytes in every Windows
// ANSI code page and needs no conversion; the converter is still looked up, so that a code page
// this system lacks is refused alike, and it says whether the code page keeps ASCII.
Result<std::string> toCodePage(std::string_view utf8, unsigned codePage) {
    const bool ascii = isAscii(utf8);
    if (!ascii && !isValidUtf8(utf8)) return Error{"the text is not valid UTF-8"};
    // A locale without a legacy code page writes UTF-8 itself: every character fits.
    if (codePage == kUtf8CodePage) return std::string(utf8);
    Converter& cd = converter(codePage, Direction::ToCodePage);
    if (!cd.handle.valid()) return unknownCodePage(codePage);
    if (ascii && cd.keepsAscii) return std::string(utf8);
    IconvConverter::Conversion conversion = cd.handle.convert(utf8);
    if (conversion.failedAt != std::string::npos) return notInCodePage(utf8, conversion.failedAt, codePage);
    if (!ascii) {
        if (const std::size_t lookAlike = firstLookAlike(utf8, codePage); lookAlike != std::string::npos) {
            return notInCodePage(utf8, lookAlike, codePage);
        }
    }
    return std::move(conversion.output);
}

bool keepsAscii(unsigned codePage) {
    if (codePage == kUtf8CodePage) return true;
    const Converter& cd = converter(codePage, Direction::ToCodePage);
    return cd.handle.valid() && cd.keepsAscii;
}

Result<std::string> fromCodePage(std::string_view bytes, unsigned codePage) {
    if (codePage == kUtf8CodePage) {
        if (const std::size_t bad = firstInvalidUtf8(bytes); bad != std::string_view::npos) {
            return notACharacter(bad, codePage);
        }
        return std::string(bytes);
    }
    Converter& cd = converter(codePage, Direction::FromCodePage);
    if (!cd.handle.valid()) return unknownCodePage(codePage);
    if (cd.keepsAscii && isAscii(bytes)) return std::string(bytes);
    IconvConverter::Conversion conversion = cd.handle.convert(bytes);
    if (conversion.failedAt != std::string::npos) return notACharacter(conversion.failedAt, codePage);
    return std::move(conversion.output);
}

}  // namespace qx
