#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// Decodes the UTF-8 character that starts at text[pos] and moves pos past it; none (and pos
// unchanged) when the bytes there are not well-formed UTF-8.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

bool isValidUtf8(std::string_view text);

// Whether every byte is an ASCII character (below 0x80).
bool isAscii(std::string_view text);

// The byte offset of the character after the first `count` characters (the text's size if
// it has fewer). Invalid bytes count as one character each.
std::size_t utf8Offset(std::string_view text, std::size_t count);

// A file name is bytes and need not be UTF-8, yet a toolkit's text field holds UTF-16. These two
// carry such a name through the field unchanged: each byte that is not part of well-formed
// UTF-8 becomes the lone surrogate U+DC80 to U+DCFF, which no text holds and which a field
// shows as a mark of its own, and turns back into that byte. Valid UTF-8 is converted as
// usual both ways; a lone surrogate outside that range becomes U+FFFD.
std::u16string utf16KeepingBytes(std::string_view bytes);
std::string bytesOfUtf16(std::u16string_view text);

// "U+4E2D" for a character, for messages.
std::string codePointName(char32_t c);

}  // namespace qx
