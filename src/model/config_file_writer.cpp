#include "model/config_file_writer.h"

#include "model/code_page.h"
#include "model/file_system.h"
#include "model/utf8.h"

namespace qx {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The first character of a value that the code page cannot hold; empty when the failure is not
// one character's (the text is not UTF-8, or the code page is missing).
std::string firstUnwritableCharacter(std::string_view value, unsigned codePage) {
    std::size_t pos = 0;
    while (pos < value.size()) {
        const std::size_t start = pos;
        if (!decodeUtf8(value, pos)) return {};
        const std::string_view character = value.substr(start, pos - start);
        if (!toCodePage(character, codePage)) return std::string(character);
    }
    return {};
}

// The length of the file in UTF-8, which holds the file in any code page but the rare one that
// takes more bytes for a character than UTF-8 does.
std::size_t formattedSize(const SettingsRecord& record) {
    std::size_t size = 0;
    for (const ConfigurationLine& line : kConfigurationLines) {
        size += line.key.size() + kLineEnd.size();
        if (line.field != nullptr) size += (record.*line.field).size();
    }
    return size;
}

}  // namespace

std::string configurationFilePath(std::string_view pathText, char separator) {
    const std::size_t last = pathText.rfind(separator);
    const std::size_t folderLength = last == std::string_view::npos ? 0 : last + 1;
    std::string name(pathText.substr(0, folderLength));
    name += kConfigurationFileName;
    return name;
}

std::string formatConfigurationFile(const SettingsRecord& record) {
    std::string text;
    text.reserve(formattedSize(record));
    for (const ConfigurationLine& line : kConfigurationLines) {
        text += line.key;
        if (line.field != nullptr) text += record.*line.field;
        text += kLineEnd;
    }
    return text;
}

Result<std::string, FileError> encodeConfigurationFile(const SettingsRecord& record, unsigned codePage) {
    // Each value is converted on its own, so that a failure can name its field. A value that is
    // all ASCII, as most are, is its own bytes in a code page that keeps ASCII.
    const bool asciiAsItStands = keepsAscii(codePage);
    std::string bytes;
    bytes.reserve(formattedSize(record));
    for (const ConfigurationLine& line : kConfigurationLines) {
        bytes += line.key;
        if (line.field != nullptr) {
            const std::string& value = record.*line.field;
            if (asciiAsItStands && isAscii(value)) {
                bytes += value;
            } else {
                Result<std::string> converted = toCodePage(value, codePage);
                if (!converted) {
                    FileError error;
                    error.cause = FileCause::BadCharacter;
                    error.field = line.field;
                    error.character = firstUnwritableCharacter(value, codePage);
                    error.codePage = codePage;
                    error.detail = converted.error().message;
                    return error;
                }
                bytes += converted.value();
            }
        }
        bytes += kLineEnd;
    }
    return bytes;
}

Result<void, FileError> writeConfigurationFile(const SettingsRecord& record, const std::string& fileName) {
    return writeConfigurationFile(record, fileName, activeCodePage());
}

Result<void, FileError> writeConfigurationFile(const SettingsRecord& record, const std::string& fileName,
                                               unsigned codePage) {
    Result<std::string, FileError> bytes = encodeConfigurationFile(record, codePage);
    if (!bytes) {
        FileError error = bytes.error();
        error.file = fileName;
        return error;
    }
    return replaceFileAtomically(fileName, bytes.value());
}

}  // namespace qx
