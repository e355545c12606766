#include "model/posix_file_errors.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/file_system.h"
#include "model/posix_file_names.h"

namespace qx {
namespace posix {
namespace {

// Whether a folder is the top folder of its file system, the one that a FAT card holds a fixed
// number of entries in.
bool isTopFolder(const std::string& folder) {
    struct stat self = {};
    struct stat parent = {};
    if (::stat(folder.c_str(), &self) != 0 || ::stat((folder + "/..").c_str(), &parent) != 0) return false;
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

bool isFuseFileSystem(const std::string& folder) {
    constexpr decltype(statfs::f_type) kFuseMagic = 0x65735546;
    struct statfs system = {};
    return ::statfs(folder.c_str(), &system) == 0 && system.f_type == kFuseMagic;
}

// Whether the disk that holds a folder has less than `bytes` free (and at least nothing).
bool lacksRoom(const std::string& folder, std::size_t bytes) {
    struct statvfs disk = {};
    return ::statvfs(folder.c_str(), &disk) == 0 &&
           (disk.f_bavail == 0 || disk.f_bavail < (bytes + disk.f_frsize - 1) / disk.f_frsize);
}

// fusefat, FAT through FUSE, answers EPERM (0.1), or EACCES or EIO (0.3), where the kernel's FAT
// driver says that the card or its top folder is full. On a FUSE file system, in a folder that
// the user may write, those are taken for what they stand for there once the room says so.
bool fuseRefusal(const std::string& folder, int error) {
    return (error == EPERM || error == EACCES || error == EIO) && isFuseFileSystem(folder) &&
           (error != EACCES || ::access(folder.c_str(), W_OK) == 0);
}

}  // namespace

FileCause causeOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return FileCause::FolderMissing;
        case EACCES:
        case EPERM:
            return FileCause::NoPermission;
        case EROFS:
            return FileCause::ReadOnlyDisk;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileCause::DiskFull;
        case EMLINK:
            return FileCause::FolderFull;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return FileCause::InvalidName;
        case EISDIR:
            return FileCause::IsFolder;
        case EIO:
            return FileCause::CardFailed;
        case ENOTCONN:
        case ENODEV:
        case ENXIO:
        case ESTALE:
        case ESHUTDOWN:
        case ENOMEDIUM:
        case EHOSTDOWN:
        case ENOLINK:
            return FileCause::CardGone;
        case EBUSY:
        case ETXTBSY:
            return FileCause::Busy;
        case ELOOP:
            return FileCause::LinkLoop;
        default:
            return FileCause::Other;
    }
}

FileError fileError(const std::string& fileName, FileCause cause, int error) {
    FileError result;
    result.cause = cause;
    result.file = fileName;
    result.folder = folderOf(fileName);
    result.systemError = error;
    return result;
}

FileError systemError(const std::string& fileName, int error) {
    return fileError(fileName, causeOf(error), error);
}

FileError dataError(const std::string& fileName, int error) {
    const FileCause cause = causeOf(error);
    return fileError(fileName, cause == FileCause::InvalidName ? FileCause::Other : cause, error);
}

FileError createError(const std::string& fileName, int error) {
    const std::string folder = folderToOpen(fileName);
    if (error == ENOSPC || fuseRefusal(folder, error)) {
        if (lacksRoom(folder, 1)) return fileError(fileName, FileCause::DiskFull, error);
        // A failing card says EIO too: with room left, that is what it stays.
        if (error != EIO && (error == ENOSPC || isTopFolder(folder))) {
            return fileError(fileName, FileCause::FolderFull, error);
        }
    }
    return systemError(fileName, error);
}

FileError writeError(const std::string& fileName, int error, std::size_t bytes) {
    const std::string folder = folderToOpen(fileName);
    if (fuseRefusal(folder, error) && lacksRoom(folder, bytes)) return fileError(fileName, FileCause::DiskFull, error);
    return dataError(fileName, error);
}

FileError named(FileError error, const std::string& fileName) {
    error.file = fileName;
    if (fileName.find('/') != std::string::npos) error.folder = folderOf(fileName);
    if (!error.leftover.empty()) {
        error.leftover = folderPrefix(fileName) + error.leftover.substr(folderPrefix(error.leftover).size());
    }
    return error;
}

}  // namespace posix

std::string systemErrorText(int error) {
    return error == 0 ? std::string("the system reported an error but not which") : std::strerror(error);
}

}  // namespace qx
