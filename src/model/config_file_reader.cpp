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
        const std::size_t end = std::min(bytes.find('\r', pos), bytes.size());
        const std::string_view raw = bytes.substr(pos, end - pos);
        pos = end;
        if (pos < bytes.size()) {
            ++pos;  // the CR
            if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
        }
        const ConfigurationLine& layout = kConfigurationLines[lineCount];
        ++lineCount;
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
        values[lineCount - 1] = line.substr(utf8Offset(line, layout.key.size()));
    }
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

Result<ConfigurationValues, FileError> readConfigurationFile(const std::string& fileName, unsigned codePage) {
    Result<std::string, FileError> bytes = readFileStart(fileName, kConfigurationLineCount, "\r");
    if (!bytes) return bytes.error();
    Result<ConfigurationValues, FileError> values = parseConfigurationFile(bytes.value(), codePage);
    if (!values) {
        FileError error = values.error();
        error.file = fileName;
        return error;
    }
    return values;
}

SettingsRecord recordFromValues(const ConfigurationValues& values) {
    SettingsRecord record;
    for (std::size_t i = 0; i < kConfigurationLineCount; ++i) {
        if (kConfigurationLines[i].field != nullptr) record.*kConfigurationLines[i].field = values[i];
    }
    return record;
}

}  // namespace qx
