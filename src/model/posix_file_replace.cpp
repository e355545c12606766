// Replacing MMS.INI on POSIX systems: a temporary file, flushed, renamed over the target, and
// the folder flushed; leftovers of interrupted writes removed first.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include "model/failed_replace.h"
#include "model/file_system.h"
#include "model/posix_file_descriptor.h"
#include "model/posix_file_errors.h"
#include "model/posix_file_names.h"
#include "model/posix_file_read.h"
#include "model/temporary_file.h"

namespace qx {
namespace {

using namespace posix;

// The file's folder, opened to read its names and to flush it. Each write changes the folder, so
// reading its names would each time update its access time too: one more metadata write, which
// on ext4 made a write about 8 % slower. O_NOATIME leaves the access time; only the folder's owner
// (or root) may ask for it, so anyone else opens the folder as usual.
int openFolder(const std::string& fileName) {
    const std::string folder = folderToOpen(fileName);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOATIME);
    if (fd >= 0 || errno != EPERM) return fd;
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Where the names of the file's folder are resolved: in the folder, opened once for the whole
// write, so that the leftovers, the target, the temporary file and the rename are all in the one
// folder that is flushed at the end; or, when it could not be opened (it is missing, or may not
// be read), from the working directory by the whole name, so that each step meets its error as
// it would.
struct Folder {
    int at = AT_FDCWD;   // the folder's descriptor, or AT_FDCWD
    std::string prefix;  // what precedes a name of the folder for `at`

    std::string name(std::string_view inFolder) const { return prefix + std::string(inFolder); }
};

// Renames the flushed temporary file over the target: 0, or the error. Some FAT drivers (fusefat
// 0.3) refuse to rename over an existing file; the new contents are whole and flushed by now, so
// there the old file goes first and the temporary file then takes its name. What a failure left
// is found by looking afterwards.
int renameOver(const Folder& folder, const std::string& temporary, const std::string& target) {
    if (::renameat(folder.at, temporary.c_str(), folder.at, target.c_str()) == 0) return 0;
    if (errno != EEXIST) return errno;
    if (::unlinkat(folder.at, target.c_str(), 0) != 0) return errno;
    return ::renameat(folder.at, temporary.c_str(), folder.at, target.c_str()) == 0 ? 0 : errno;
}

// Whether a file holds what an interrupted write of ours leaves: nothing yet, or the start of a
// configuration file.
bool holdsOurStart(const Folder& folder, std::string_view name) {
    const FileDescriptor fd(
        ::openat(folder.at, folder.name(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return false;
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::array<char, kOurFileStart.size()> start{};
    const ssize_t got = ::read(fd.get(), start.data(), start.size());
    return got >= 0 && beginsLikeOurFile(std::string_view(start.data(), static_cast<std::size_t>(got)));
}

// Removes the temporary files that earlier writes into this folder left when they were cut
// short (the card pulled, the program killed), so a card never gathers them. The names are read
// straight from the open folder. Whatever cannot be removed stays, and the write goes on.
void removeLeftovers(const FileDescriptor& opened, const Folder& folder) {
    if (!opened.valid()) return;
    alignas(dirent64) std::array<char, 8192> entries;
    ssize_t got = 0;
    while ((got = ::getdents64(opened.get(), entries.data(), entries.size())) > 0) {
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries.data() + at);
            at += entry->d_reclen;
            const std::string_view name = entry->d_name;
            if (isTemporaryFileName(name) && holdsOurStart(folder, name)) {
                ::unlinkat(folder.at, folder.name(name).c_str(), 0);
            }
        }
    }
}

// A target that exists must be a regular file that could be written in place: the mode
// bits are checked as well because root passes every permission check. Opening it for writing
// asks the file system itself, which on a network or FUSE file system may know more than the
// mode bits say. A refusal in a folder that the user may not write into is the folder's: making
// the file writable would not help.
Result<void, FileError> checkTarget(const std::string& fileName, const Folder& folder, const std::string& name) {
    struct stat info = {};
    if (::fstatat(folder.at, name.c_str(), &info, 0) != 0) {
        if (errno == ENOENT) return {};
        return systemError(fileName, errno);
    }
    if (S_ISDIR(info.st_mode)) return fileError(fileName, FileCause::IsFolder);
    if (!S_ISREG(info.st_mode)) return fileError(fileName, FileCause::NotAFile);
    const FileDescriptor fd(::openat(folder.at, name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    const int openError = fd.valid() ? 0 : errno;
    const bool readOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (readOnly || openError == EPERM || openError == EACCES) {
        const std::string self = folder.at == AT_FDCWD ? folderToOpen(fileName) : std::string(".");
        if (::faccessat(folder.at, self.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM)) {
            return fileError(fileName, FileCause::NoPermission, errno);
        }
        return fileError(fileName, FileCause::ReadOnlyFile, openError);
    }
    // A target that went away since the look is simply no target: the rename creates it.
    if (openError != 0 && openError != ENOENT) return systemError(fileName, openError);
    return {};
}

// Errors from flushing a folder that only say that this file system cannot flush folders.
bool folderFlushUnsupported(int error) {
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == EROFS;
}

// The folder of a replacement as the look after a failure reaches it, names resolved from `at`.
// A file is read whole, up to the limit: no line end is sought.
FolderAccess accessFrom(int at, const std::string& fileName) {
    return {
        .read = [at, &fileName](const std::string& name,
                                std::size_t limit) { return readStart(at, name, fileName, 1, "", limit); },
        .remove = [at](const std::string& name) { return ::unlinkat(at, name.c_str(), 0) == 0 || errno == ENOENT; },
        .create =
            [at](const std::string& name, std::string_view bytes) {
                FileDescriptor fd(::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
                return fd.valid() && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close() == 0;
            },
    };
}

Result<void, FileError> replaceSystemFile(const std::string& fileName, std::string_view bytes) {
    const std::string prefix = folderPrefix(fileName);
    const std::string target = fileName.substr(prefix.size());
    // The folder is opened once (see Folder); a name that ends in its separator names no file in it.
    FileDescriptor opened(target.empty() ? -1 : openFolder(fileName));
    const Folder folder = opened.valid() ? Folder{opened.get(), ""} : Folder{AT_FDCWD, prefix};
    const std::string targetName = opened.valid() ? target : fileName;

    removeLeftovers(opened, folder);
    if (Result<void, FileError> checked = checkTarget(fileName, folder, targetName); !checked) return checked;

    std::string temporary;
    int created = -1;
    for (int attempt = 0; attempt < 64 && created < 0; ++attempt) {
        temporary = temporaryFileName();
        // 0666 so that umask gives the file the permissions of any newly created file.
        created = ::openat(folder.at, folder.name(temporary).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST) return createError(fileName, errno);
    }
    if (created < 0) return fileError(fileName, FileCause::FolderFull, EEXIST);
    FileDescriptor fd(created);
    const std::string temporaryInFolder = folder.name(temporary);

    // Until the rename the old file is untouched; what fails here only needs the temporary
    // file removed.
    int writeFailure = 0;
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) writeFailure = errno;
    if (const int closeError = fd.close(); writeFailure == 0) writeFailure = closeError;
    if (writeFailure != 0) {
        FileError failure = writeError(fileName, writeFailure, bytes.size());
        if (::unlinkat(folder.at, temporaryInFolder.c_str(), 0) != 0 && errno != ENOENT) {
            failure.leftover = prefix + temporary;
        }
        return failure;
    }

    if (const int error = renameOver(folder, temporaryInFolder, targetName); error != 0) {
        // Our temporary file gone from a folder that is there: another program (a second
        // "Generate"?) removed it.
        FileError failure = error == ENOENT && folderExists(fileName)
                                ? fileError(fileName, FileCause::FolderChanged, error)
                                : systemError(fileName, error);
        settleFailedReplace(failure, accessFrom(folder.at, fileName), targetName, temporaryInFolder, prefix + temporary,
                            bytes);
        return failure;
    }

    // The rename is only on the card once the folder is flushed; until then a pulled card can
    // hold the old file, the new one or a damaged folder. A folder that could not be opened at
    // the start is opened again, and its error is the write's; one that may be written but not
    // read cannot be asked to flush, like a file system that cannot flush folders, and every
    // write before succeeded.
    if (!opened.valid()) opened.reset(openFolder(fileName));
    int error = opened.valid() || errno == EACCES ? 0 : errno;
    if (error == 0 && opened.valid() && ::fsync(opened.get()) != 0 && !folderFlushUnsupported(errno)) error = errno;
    if (error == 0 && opened.valid() && opened.close() != 0 && !folderFlushUnsupported(errno)) error = errno;
    if (error != 0) {
        // The folder's descriptor may be closed by now: the names are resolved whole.
        FileError failure = dataError(fileName, error);
        settleFailedReplace(failure, accessFrom(AT_FDCWD, fileName), fileName, prefix + temporary, prefix + temporary,
                            bytes);
        return failure;
    }
    return {};
}

}  // namespace

Result<void, FileError> replaceFileAtomically(const std::string& fileName, std::string_view bytes) {
    if (fileName.find('\0') != std::string::npos) return fileError(fileName, FileCause::InvalidName);
    Result<void, FileError> replaced = replaceSystemFile(systemName(fileName), bytes);
    if (!replaced) return named(replaced.error(), fileName);
    return replaced;
}

}  // namespace qx
