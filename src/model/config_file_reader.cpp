/*
 * Reads the camera's configuration file into one UTF-8 value per line. readFile takes the start of
 * the file from readFileStart, checks its format first only for readCameraFile, and hands the
 * bytes to parseConfigurationFile, which splits them into kConfigurationLineCount lines, converts
 * each line that carries a field from the code page and keeps the text after the key. Failures
 * come back as a FileError that readFile completes with the file name. recordFromValues then
 * copies the values into a SettingsRecord through the member pointers of kConfigurationLines.
 */
#include "model/config_file_reader.h"

#include "model/code_page.h"
#include "model/file_system.h"
#include "model/utf8.h"

namespace qx {

Result<ConfigurationValues, FileError> parseConfigurationFile(std::string_view bytes, unsigned codePage) {
    ConfigurationValues values;
    std::size_t pos = 0;
    std::size_t lineCount = 0;
    while (lineCount < kConfigurationLineCount && pos < bytes.size()) {
        // With no further CR, find gives npos and the line runs to the end of the bytes.
        const std::size_t end = std::min(bytes.find('\r', pos), bytes.size());
        const std::string_view raw = bytes.substr(pos, end - pos);
        pos = end;
        if (pos < bytes.size()) {
            ++pos;  // the CR
            // A CR and the LF after it end the line together. "A=1\rB\nC" gives the lines "A=1"
            // and "B\nC".
            if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
        }
        const ConfigurationLine& layout = kConfigurationLines[lineCount];
        // From here lineCount is the 1-based number of the current line, used for error.line and,
        // minus one, as the values index.
        ++lineCount;
        // Lines that carry no field are never converted, so their bytes cannot cause an error.
        if (layout.field == nullptr) continue;
        Result<std::string> text = fromCodePage(raw, codePage);
        if (!text) {
            FileError error;
            error.cause = FileCause::BadCharacter;
            error.line = lineCount;
            error.codePage = codePage;
            error.detail = text.error().message;
            return error;
        }
        const std::string& line = text.value();
        // Skips as many characters as the key has bytes, without comparing them with the key: key
        // "eAPN=" and line "eAPN=web" give "web".
        values[lineCount - 1] = line.substr(utf8Offset(line, layout.key.size()));
    }
    // The bytes ran out first; error.line holds how many lines were found.
    if (lineCount < kConfigurationLineCount) {
        FileError error;
        error.cause = FileCause::TooFewLines;
        error.line = lineCount;
        return error;
    }
    return values;
}

Result<ConfigurationValues, FileError> readConfigurationFile(const std::string& fileName) {
    return readConfigurationFile(fileName, activeCodePage());
}

namespace {

Result<ConfigurationValues, FileError> readFile(const std::string& fileName, unsigned codePage, bool inFormatOnly) {
    Result<std::string, FileError> bytes = readFileStart(fileName, kConfigurationLineCount, "\r");
    if (!bytes) return bytes.error();
    if (inFormatOnly) {
        if (std::optional<std::string> foreign = foreignFormat(bytes.value())) {
            FileError error;
            error.cause = FileCause::ForeignFormat;
            error.file = fileName;
            error.detail = std::move(*foreign);
            return error;
        }
    }
    Result<ConfigurationValues, FileError> values = parseConfigurationFile(bytes.value(), codePage);
    if (!values) {
        // parseConfigurationFile leaves the file name empty, so it is filled in here.
        FileError error = values.error();
        error.file = fileName;
        return error;
    }
    return values;
}

}  // namespace

Result<ConfigurationValues, FileError> readConfigurationFile(const std::string& fileName, unsigned codePage) {
    return readFile(fileName, codePage, false);
}

Result<ConfigurationValues, FileError> readCameraFile(const std::string& fileName) {
    return readFile(fileName, activeCodePage(), true);
}

std::optional<std::string> foreignFormat(std::string_view start) {
    // The byte-order marks are tested before the NUL search, so UTF-16 gets its own message rather
    // than the NUL one.
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
        return "it is UTF-16 text (it begins with a byte-order mark), while the camera reads one or two bytes per "
               "character in the code page that \"Generate\" writes";
    }
    if (start.starts_with("\xEF\xBB\xBF")) {
        return "it begins with a UTF-8 byte-order mark, which the camera would take as part of its first line";
    }
    if (start.find('\0') != std::string_view::npos) {
        return "it holds NUL bytes, as UTF-16 text or a file that is not text does";
    }
    const std::string_view kFirstLine = kConfigurationLines[0].key;
    // Tested before the general first-line check, so a file whose first line is right but ends in
    // LF is named for its line endings.
    if (start.starts_with(std::string(kFirstLine) + "\n")) {
        return "its lines end in LF alone, while the camera's lines end in CR LF";
    }
    if (!start.starts_with(std::string(kFirstLine) + "\r")) {
        return "its first line is not \"" + std::string(kFirstLine) + "\", the line that the camera's file begins with";
    }
    return std::nullopt;
}

SettingsRecord recordFromValues(const ConfigurationValues& values) {
    SettingsRecord record;
    for (std::size_t i = 0; i < kConfigurationLineCount; ++i) {
        // The lines are taken in order, so for a field that two lines carry, the later line's
        // value stays.
        if (kConfigurationLines[i].field != nullptr) record.*kConfigurationLines[i].field = values[i];
    }
    return record;
}

}  // namespace qx
