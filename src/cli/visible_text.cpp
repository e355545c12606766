#include "cli/visible_text.h"

#include <optional>

#include "model/utf8.h"

namespace qx::cli {

std::string visibleText(std::string_view utf8, std::string_view keep) {
    std::string text;
    text.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = decodeUtf8(utf8, pos);
        if (!c) {
            // A byte that is no UTF-8 (a raw file name's): in an 8-bit terminal 0x9B would start
            // a control sequence.
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(utf8[pos++]);
            text += std::string("<0x") + kHex[byte >> 4] + kHex[byte & 15] + ">";
            continue;
        }
        const bool control = *c < 0x20 || (*c >= 0x7F && *c <= 0x9F);
        if (control && keep.find(static_cast<char>(*c)) == std::string_view::npos) {
            text += "<" + codePointName(*c) + ">";
        } else {
            text.append(utf8.substr(start, pos - start));
        }
    }
    return text;
}

}  // namespace qx::cli
