/*
 * Reads a password from the first line of a named file, or of standard input for "-", and turns it
 * into UTF-8 through the terminal. Both sources are bounded by kReadLimit. readPasswordFile
 * decodes only the text before the first CR or LF. It treats the bytes as console input only when
 * they come from standard input and that input is a console. A decoding failure is wrapped in a
 * message that names the source.
 */
#include "cli/password_file.h"

#include <cstdio>

#include "model/file_system.h"
#include "ui/settings/file_messages.h"

namespace qx::cli {
namespace {

std::string firstLine(std::string_view bytes) {
    return std::string(bytes.substr(0, bytes.find_first_of("\r\n")));
}

std::string tooLong(const std::string& source) {
    // The byte limit is shown in whole MiB. For example, a limit of 4 MiB in bytes reads as "4".
    return "The password in " + source + " is longer than " + std::to_string(kReadLimit >> 20) +
           " MiB before its line ends, so it is not a password.";
}

// Standard input up to its first line end, so that a password typed at the console needs no
// end-of-file key. Never more than the bound, whatever stands on the other end.
Result<std::string> readStandardInputLine() {
    std::string bytes;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
        // The check comes before the append, so exactly kReadLimit bytes are accepted and one more
        // fails.
        if (bytes.size() == kReadLimit) return Error{tooLong("standard input")};
        bytes += static_cast<char>(c);
    }
    // getchar returns EOF both at the end and on an error; only ferror tells them apart.
    if (std::ferror(stdin)) return Error{"Cannot read the password from standard input."};
    return bytes;
}

Result<std::string> readFirstLine(const std::string& fileName) {
    Result<std::string, FileError> bytes = readFileStart(fileName, 1, "\r\n");
    if (bytes) return std::move(bytes).value();
    // Only an oversized file gets the password-specific text; every other failure uses the shared
    // file messages.
    if (bytes.error().cause == FileCause::TooLarge) return Error{tooLong("\"" + fileName + "\"")};
    return Error{readFailureMessage(bytes.error())};
}

}  // namespace

Result<std::string> readPasswordFile(const std::string& fileName, const Terminal& terminal) {
    const bool fromStandardInput = fileName == "-";
    Result<std::string> bytes = fromStandardInput ? readStandardInputLine() : readFirstLine(fileName);
    if (!bytes) return bytes.error();
    Result<std::string> text =
        terminal.decodeInput(firstLine(bytes.value()), fromStandardInput && terminal.inputIsConsole());
    if (!text) {
        const std::string source = fromStandardInput ? std::string("standard input") : "\"" + fileName + "\"";
        return Error{"The password in " + source + " " + text.error().message + "."};
    }
    return text;
}

}  // namespace qx::cli
