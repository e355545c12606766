// The terminal edge on POSIX systems: the locale's codeset, converted with iconv.
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <optional>
#include <string>

#include "cli/terminal.h"
#include "cli/visible_text.h"
#include "model/iconv_converter.h"
#include "model/utf8.h"

namespace qx::cli {
namespace {

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // a closed pipe: the reader has gone, and there is nobody left to tell
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

Terminal::Terminal() {
    // Only the character type: numbers and messages keep the C locale's form.
    if (std::setlocale(LC_CTYPE, "") == nullptr) return;
    const std::string codeset = nl_langinfo(CODESET);
    if (codesetKind(codeset) == CodesetKind::Legacy) encoding_ = codeset;
}

Result<std::vector<Argument>> Terminal::arguments(int argc, char** argv) const {
    std::vector<Argument> texts;
    for (int i = 1; i < argc; ++i) {
        Result<std::string> text = decodeInput(argv[i], false);
        if (text) {
            texts.push_back({std::move(text).value(), std::nullopt});
        } else {
            texts.push_back({argv[i], text.error().message});
        }
    }
    return texts;
}

Result<std::string> Terminal::decodeInput(std::string_view bytes, bool fromConsole) const {
    static_cast<void>(fromConsole);
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = bytes.starts_with(kByteOrderMark);
    if (marked) bytes.remove_prefix(kByteOrderMark.size());
    if (marked || encoding_.empty()) {
        if (!isValidUtf8(bytes)) return Error{"is not UTF-8 text"};
        return std::string(bytes);
    }
    std::optional<std::string> text = IconvConverter("UTF-8", encoding_).convertWhole(bytes);
    if (!text) return Error{"is not text in the locale's encoding " + encoding_};
    return std::move(*text);
}

namespace {

// UTF-8 text in the terminal's encoding, character by character where the whole does not
// convert, so that one character the encoding lacks does not hide the rest.
std::string encodeForTerminal(std::string_view text, const std::string& encoding) {
    if (encoding.empty()) return std::string(text);
    IconvConverter converter(encoding, "UTF-8");
    if (!converter.valid()) return std::string(text);
    if (std::optional<std::string> whole = converter.convertWhole(text)) return std::move(*whole);
    std::string bytes;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = decodeUtf8(text, pos);
        if (!c) {
            ++pos;
            bytes += "<?>";
            continue;
        }
        std::optional<std::string> one = converter.convertWhole(text.substr(start, pos - start));
        bytes += one ? *one : "<" + codePointName(*c) + ">";
    }
    return bytes;
}

}  // namespace

void Terminal::out(std::string_view text) const {
    writeAll(STDOUT_FILENO, encodeForTerminal(text, encoding_));
}

void Terminal::err(std::string_view text) const {
    writeAll(STDERR_FILENO, encodeForTerminal(visibleText(text, "\n"), encoding_));
}

bool Terminal::inputIsConsole() const {
    return ::isatty(STDIN_FILENO) == 1;
}

}  // namespace qx::cli
