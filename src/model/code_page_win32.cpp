// Code-page conversion on Windows, through the system's own tables, with no best-fit mapping:
// a character that the code page lacks is reported instead of being replaced by a look-alike.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "model/code_page.h"
#include "model/utf8.h"
#include "model/wide_text.h"

namespace qx {

// Windows reports its ANSI code page directly; other systems work it out from the locale
// variables.
unsigned activeCodePage() {
    return GetACP();
}

// The first call only measures and the second fills. The empty case returns early because a
// zero-length input makes MultiByteToWideChar fail and return 0.
std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

// Same two-pass measure-then-fill as widen, in the other direction.
std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

namespace {

// Encodes UTF-16 into the code page; false when some character has no exact encoding.
bool encodeExactly(std::wstring_view wide, unsigned codePage, std::string& out) {
    out.clear();
    if (wide.empty()) return true;
    const int size = static_cast<int>(wide.size());
    // With WC_NO_BEST_FIT_CHARS, a character with no exact byte sequence is written as the default
    // character and sets usedDefault, so that flag and a zero length both mean refusal.
    BOOL usedDefault = FALSE;
    const int length =
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return false;
    out.resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, out.data(), length, nullptr, &usedDefault);
    return !usedDefault;
}

}  // namespace

Result<std::string> toCodePage(std::string_view utf8, unsigned codePage) {
    if (!isValidUtf8(utf8)) return Error{"the text is not valid UTF-8"};
    // UTF-8 holds every character; WideCharToMultiByte would also refuse WC_NO_BEST_FIT_CHARS for it.
    if (codePage == kUtf8CodePage) return std::string(utf8);
    if (!IsValidCodePage(codePage)) {
        return Error{"code page " + std::to_string(codePage) + " is not available on this system"};
    }
    std::string bytes;
    // The whole text is tried at once; the slower per-character search below runs only after a
    // failure.
    if (encodeExactly(widen(utf8), codePage, bytes)) return bytes;
    // Find the first character that fails, to name it.
    std::size_t pos = 0;
    std::string ignored;
    // Each character is encoded alone. For "ab✓" in code page 1252, "a" and "b" pass and the error
    // names "✓".
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        // The text passed isValidUtf8 above, so the U+FFFD fallback is never chosen here.
        const char32_t c = decodeUtf8(utf8, pos).value_or(U'\uFFFD');
        if (!encodeExactly(widen(utf8.substr(start, pos - start)), codePage, ignored)) {
            return Error{"the character \"" + std::string(utf8.substr(start, pos - start)) + "\" (" + codePointName(c) +
                         ") is not in code page " + std::to_string(codePage)};
        }
    }
    // Reached when every character encodes alone but the whole text still does not.
    return Error{"the text cannot be written in code page " + std::to_string(codePage)};
}

bool keepsAscii(unsigned codePage) {
    // Asked once per code page and thread.
    thread_local std::vector<std::pair<unsigned, bool>> known;
    for (const auto& [page, keeps] : known) {
        if (page == codePage) return keeps;
    }
    std::string ascii(0x80, '\0');
    for (std::size_t c = 0; c < ascii.size(); ++c) ascii[c] = static_cast<char>(c);
    // Bytes 0 to 0x7F must come out unchanged. A code page this system lacks makes toCodePage
    // fail, which gives false.
    const Result<std::string> bytes = toCodePage(ascii, codePage);
    const bool keeps = bytes && bytes.value() == ascii;
    known.emplace_back(codePage, keeps);
    return keeps;
}

Result<std::string> fromCodePage(std::string_view bytes, unsigned codePage) {
    // An empty input would make MultiByteToWideChar return 0 and be reported as bad bytes.
    if (bytes.empty()) return std::string{};
    const int size = static_cast<int>(bytes.size());
    // MB_ERR_INVALID_CHARS makes a byte the code page does not define fail the call, returning 0,
    // instead of being replaced.
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return Error{"the bytes are not text of code page " + std::to_string(codePage)};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return narrow(wide);
}

}  // namespace qx
