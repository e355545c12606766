#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/file_error.h"
#include "model/result.h"
#include "model/settings_record.h"

namespace qx {

inline constexpr std::string_view kReadFileName = "MMS.INT";

// The value found on each of the first 25 lines, indexed like kConfigurationLines: the text
// after the key's length in characters, whatever the key says. Index 0, the "[MMS]" line,
// carries nothing.
using ConfigurationValues = std::array<std::string, kConfigurationLineCount>;

// Splits bytes into lines: a line ends at CR or CR LF; a lone LF is part of the text.
// Reads everything before it answers, so a short file gives an error and no value. The error's
// file is left empty.
Result<ConfigurationValues, FileError> parseConfigurationFile(std::string_view bytes, unsigned codePage);

// Reads no further than the 25th line's end, and never more than kReadLimit bytes.
Result<ConfigurationValues, FileError> readConfigurationFile(const std::string& fileName);
Result<ConfigurationValues, FileError> readConfigurationFile(const std::string& fileName, unsigned codePage);

// What a file that is not in the camera's format looks like, as the end of a sentence, or none
// for a file that is: one that begins with the line "[MMS]" ended by CR, in a single-byte or
// double-byte code page (no byte-order mark, no NUL bytes). `start` is the file's first bytes.
std::optional<std::string> foreignFormat(std::string_view start);

// As readConfigurationFile, but a file that is not in the camera's format is refused
// (FileCause::ForeignFormat) rather than read by position.
Result<ConfigurationValues, FileError> readCameraFile(const std::string& fileName);

// The record that results from setting the values line by line: the later line of a field
// carried twice ("eAPN=", "Reciver1=" ...) decides.
SettingsRecord recordFromValues(const ConfigurationValues& values);

}  // namespace qx
