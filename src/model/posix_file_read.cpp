/*
 * Reads the first lines of a regular file, up to a byte limit. readFileStart rejects names holding
 * NUL, converts the name to the system's bytes, calls readStart from the working directory, and
 * then makes any error name the user's text. readStart opens the file, checks its type on the open
 * descriptor, and feeds chunks to FileStart until it is complete, the file ends, or it grows too
 * large.
 */
#include "model/posix_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "model/file_start.h"
#include "model/file_system.h"
#include "model/posix_file_descriptor.h"
#include "model/posix_file_errors.h"
#include "model/posix_file_names.h"

namespace qx {
namespace posix {

Result<std::string, FileError> readStart(int at, const std::string& name, const std::string& fileName,
                                         std::size_t lines, std::string_view lineEnds, std::size_t limit) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    FileDescriptor fd(::openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        const int error = errno;
        // ENOENT in a folder that exists means the file itself is missing; otherwise systemError
        // picks the cause from the number.
        if (error == ENOENT && folderExists(fileName)) return fileError(fileName, FileCause::FileMissing, error);
        return systemError(fileName, error);
    }
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0) return systemError(fileName, errno);
    // The type comes from the opened descriptor, so a pipe or device opened without blocking is
    // refused here before any read.
    if (S_ISDIR(info.st_mode)) return fileError(fileName, FileCause::IsFolder);
    if (!S_ISREG(info.st_mode)) return fileError(fileName, FileCause::NotAFile);

    FileStart start(lines, lineEnds, limit);
    std::array<char, 16384> buffer{};
    while (!start.complete()) {
        // Never asks for more than FileStart still has room for, and never more than the
        // 16384-byte buffer.
        const ssize_t got = ::read(fd.get(), buffer.data(), std::min(buffer.size(), start.room()));
        if (got < 0) {
            // An interrupted or would-block read is simply tried again.
            if (errno == EINTR || errno == EAGAIN) continue;
            return dataError(fileName, errno);
        }
        // End of file before the wanted lines returns what was gathered so far.
        if (got == 0) break;
        start.add(buffer.data(), static_cast<std::size_t>(got));
        if (start.tooLarge()) {
            FileError error = fileError(fileName, FileCause::TooLarge);
            // The limit goes with the error so that the message can state it.
            error.limit = limit;
            return error;
        }
    }
    return start.take();
}

}  // namespace posix

Result<std::string, FileError> readFileStart(const std::string& fileName, std::size_t lines, std::string_view lineEnds,
                                             std::size_t limit) {
    if (fileName.find('\0') != std::string::npos) return posix::fileError(fileName, FileCause::InvalidName);
    Result<std::string, FileError> read =
        posix::readStart(AT_FDCWD, posix::systemName(fileName), fileName, lines, lineEnds, limit);
    if (!read) return posix::named(read.error(), fileName);
    return read;
}

}  // namespace qx
