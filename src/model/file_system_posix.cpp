#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "model/failed_replace.h"
#include "model/file_start.h"
#include "model/file_system.h"
#include "model/iconv_converter.h"
#include "model/temporary_file.h"

namespace qx {
namespace {

// A file descriptor that is closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now and answers the error that close reports (0 for none): on a card, close
    // can be the call that learns that the data never arrived.
    int close() {
        const int error = ::close(fd_) == 0 ? 0 : errno;
        fd_ = -1;
        return error;
    }

private:
    int fd_;
};

// The codeset of the user's locale when it is neither UTF-8 nor plain ASCII, else none.
const char* legacyCodeset() {
    const char* codeset = nl_langinfo(CODESET);
    return codesetKind(codeset) == CodesetKind::Legacy ? codeset : nullptr;
}

// File names are bytes; the system's tools name files in the encoding of the user's locale,
// while the program's text is UTF-8. So in a locale such as ru_RU.CP1251 or zh_CN.GBK a name is
// converted before the system sees it, and a name that is not text of the locale (bytes given
// as they are) is passed unchanged.
std::string systemName(const std::string& name) {
    const char* codeset = legacyCodeset();
    if (codeset == nullptr) return name;
    return IconvConverter(codeset, "UTF-8").convertWhole(name).value_or(name);
}

// A name from the system (the working directory) as the program's text.
std::string textOfSystemName(const std::string& name) {
    const char* codeset = legacyCodeset();
    if (codeset == nullptr) return name;
    return IconvConverter("UTF-8", codeset).convertWhole(name).value_or(name);
}

// The folder part of a name, as the system should be given it: "" for a relative name
// without one (the working directory), "/" for the root.
std::string folderPrefix(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

// The folder as the user should read it: absolute for a relative name.
std::string folderOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash == std::string::npos) {
        char buffer[4096];
        return getcwd(buffer, sizeof buffer) != nullptr ? textOfSystemName(buffer) : std::string(".");
    }
    return slash == 0 ? std::string("/") : fileName.substr(0, slash);
}

std::string folderToOpen(const std::string& fileName) {
    const std::string prefix = folderPrefix(fileName);
    return prefix.empty() ? std::string(".") : prefix;
}

bool folderExists(const std::string& fileName) {
    struct stat info = {};
    return ::stat(folderToOpen(fileName).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The cause that the system's error number stands for.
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

FileError fileError(const std::string& fileName, FileCause cause, int error = 0) {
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

// An error from writing the bytes, flushing or closing: a name is no longer in question, so
// EINVAL and its kin there mean something else than a bad name.
FileError dataError(const std::string& fileName, int error) {
    const FileCause cause = causeOf(error);
    return fileError(fileName, cause == FileCause::InvalidName ? FileCause::Other : cause, error);
}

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

// fusefat, FAT through FUSE, answers EPERM (0.1) or EACCES (0.3) where the kernel's FAT driver
// says that the card or its top folder is full. On a FUSE file system, in a folder that the user
// may write, those are taken for what they stand for there.
bool fuseRefusal(const std::string& folder, int error) {
    return (error == EPERM || error == EACCES) && isFuseFileSystem(folder) &&
           (error == EPERM || ::access(folder.c_str(), W_OK) == 0);
}

// No room for a new name: with free space left on the disk, it is the folder that is full, as
// the root folder of a FAT card holds a fixed number of entries; without, the card is full.
FileError createError(const std::string& fileName, int error) {
    const std::string folder = folderToOpen(fileName);
    if (error == ENOSPC || fuseRefusal(folder, error)) {
        if (lacksRoom(folder, 1)) return fileError(fileName, FileCause::DiskFull, error);
        if (error == ENOSPC || isTopFolder(folder)) return fileError(fileName, FileCause::FolderFull, error);
    }
    return systemError(fileName, error);
}

// An error from writing the new bytes, flushing or closing them: on a FUSE card a refusal with
// less room left than the bytes need is a full card.
FileError writeError(const std::string& fileName, int error, std::size_t bytes) {
    const std::string folder = folderToOpen(fileName);
    if (fuseRefusal(folder, error) && lacksRoom(folder, bytes)) return fileError(fileName, FileCause::DiskFull, error);
    return dataError(fileName, error);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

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

// The error as the user should read it: about the name they gave, not its bytes on the system.
FileError named(FileError error, const std::string& fileName) {
    error.file = fileName;
    if (fileName.find('/') != std::string::npos) error.folder = folderOf(fileName);
    if (!error.leftover.empty()) {
        error.leftover = folderPrefix(fileName) + error.leftover.substr(folderPrefix(error.leftover).size());
    }
    return error;
}

// The start of a file (see readFileStart), its name resolved from `at`; `fileName` is how errors
// name it.
Result<std::string, FileError> readStart(int at, const std::string& name, const std::string& fileName,
                                         std::size_t lines, std::string_view lineEnds, std::size_t limit) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    FileDescriptor fd(::openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        const int error = errno;
        if (error == ENOENT && folderExists(fileName)) return fileError(fileName, FileCause::FileMissing, error);
        return systemError(fileName, error);
    }
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0) return systemError(fileName, errno);
    if (S_ISDIR(info.st_mode)) return fileError(fileName, FileCause::IsFolder);
    if (!S_ISREG(info.st_mode)) return fileError(fileName, FileCause::NotAFile);

    FileStart start(lines, lineEnds, limit);
    std::array<char, 16384> buffer{};
    while (!start.complete()) {
        const ssize_t got = ::read(fd.get(), buffer.data(), std::min(buffer.size(), start.room()));
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return dataError(fileName, errno);
        }
        if (got == 0) break;
        start.add(buffer.data(), static_cast<std::size_t>(got));
        if (start.tooLarge()) {
            FileError error = fileError(fileName, FileCause::TooLarge);
            error.limit = limit;
            return error;
        }
    }
    return start.take();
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

Result<std::string, FileError> readSystemFileStart(const std::string& fileName, std::size_t lines,
                                                   std::string_view lineEnds, std::size_t limit) {
    return readStart(AT_FDCWD, fileName, fileName, lines, lineEnds, limit);
}

}  // namespace

std::string systemErrorText(int error) {
    return error == 0 ? std::string("the system reported an error but not which") : std::strerror(error);
}

bool isFolder(const std::string& name) {
    struct stat info = {};
    return name.find('\0') == std::string::npos && ::stat(systemName(name).c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

std::optional<std::string> folderShownAs(const std::string& shown, const NameDecoder& decode) {
    if (isFolder(shown)) return shown;
    if (shown.find('\0') != std::string::npos) return std::nullopt;
    // The name is rebuilt part by part in the system's bytes.
    std::string found = shown.starts_with('/') ? "/" : "";
    std::size_t start = 0;
    while (start < shown.size()) {
        std::size_t end = shown.find('/', start);
        if (end == std::string::npos) end = shown.size();
        const std::string part = shown.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const std::string folder = found.empty() ? std::string(".") : found;
        std::string name = systemName(part);
        struct stat info = {};
        if (::lstat((found + name).c_str(), &info) != 0) {
            DIR* listing = ::opendir(folder.c_str());
            if (listing == nullptr) return std::nullopt;
            int matches = 0;
            while (const dirent* entry = ::readdir(listing)) {
                if (decode(entry->d_name) == part) {
                    name = entry->d_name;
                    ++matches;
                }
            }
            ::closedir(listing);
            if (matches != 1) return std::nullopt;
        }
        found += name + "/";
    }
    if (!shown.ends_with('/') && found.size() > 1) found.pop_back();
    struct stat info = {};
    if (::stat(found.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    // Back in the program's terms: text where the bytes are text of the locale, else the bytes.
    return textOfSystemName(found);
}

Result<void, FileError> replaceFileAtomically(const std::string& fileName, std::string_view bytes) {
    if (fileName.find('\0') != std::string::npos) return fileError(fileName, FileCause::InvalidName);
    Result<void, FileError> replaced = replaceSystemFile(systemName(fileName), bytes);
    if (!replaced) return named(replaced.error(), fileName);
    return replaced;
}

Result<std::string, FileError> readFileStart(const std::string& fileName, std::size_t lines, std::string_view lineEnds,
                                             std::size_t limit) {
    if (fileName.find('\0') != std::string::npos) return fileError(fileName, FileCause::InvalidName);
    Result<std::string, FileError> read = readSystemFileStart(systemName(fileName), lines, lineEnds, limit);
    if (!read) return named(read.error(), fileName);
    return read;
}

}  // namespace qx
