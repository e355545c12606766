#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/file_error.h"
#include "model/result.h"

namespace qx {

// The bound on what a configuration or password file may take before the lines we read from it
// end: the real file is a few hundred bytes, so anything near this is not one, and no input
// makes the program hold more than this.
inline constexpr std::size_t kReadLimit = 1 << 20;

// Puts `bytes` in place of the file `fileName` (UTF-8, relative names against the working
// directory) without ever leaving it half-written: the bytes go to a new temporary file in
// the same folder, which is flushed to the disk and then renamed over the target in one
// step, and the folder is flushed too. Success means that the new file is on the disk. A
// target that is read-only is refused rather than replaced.
//
// The temporary file has a name that only this program makes (model/temporary_file.h). Files of
// that form which hold the start of a configuration file are what an interrupted earlier write
// left behind; they are removed first. When the replacement fails part-way, the error says what
// the folder was found to hold afterwards, and the temporary file stays whenever it may hold the
// only copy of the new settings.
Result<void, FileError> replaceFileAtomically(const std::string& fileName, std::string_view bytes);

// Whether `name` (text or, on POSIX, bytes that are not text) names an existing folder.
bool isFolder(const std::string& name);

// How a toolkit turns a name's bytes from the system into its text (UTF-8); it may lose bytes
// that are not text, usually as U+FFFD.
using NameDecoder = std::function<std::string(std::string_view)>;

// The folder that a toolkit names `shown`, having read the names on the way from the system
// with `decode`. A part of the name that is not there as it stands is the one name in its
// folder that `decode` turns into that text, so a folder whose name is not text is found again
// by its bytes. None when a part matches no name or more than one, or the end is no folder.
// Windows names are UTF-16 and lose nothing: there `shown` is simply checked.
std::optional<std::string> folderShownAs(const std::string& shown, const NameDecoder& decode);

// The start of a regular file, up to and including its `lines`-th line end (any of the
// characters in `lineEnds`), or the whole file when it has fewer. A pipe, a device or a folder
// is refused at once without waiting for it; so is a file whose lines take more than `limit`
// bytes, which is never read further.
Result<std::string, FileError> readFileStart(const std::string& fileName, std::size_t lines, std::string_view lineEnds,
                                             std::size_t limit = kReadLimit);

// The system's own description of an error number (errno, or GetLastError() on Windows),
// without a final full stop.
std::string systemErrorText(int error);

}  // namespace qx
