/*
 * Reads the start of a file and replaces a whole file on Windows, and turns Win32 error codes into
 * FileError values that name the file, its folder and a FileCause. A replacement first deletes
 * leftovers of earlier cut-short writes, then writes the bytes to a new temporary file beside the
 * target, flushes and closes it, and moves it over the target. A failed move goes to
 * settleFailedReplace, which is given whole-name read, remove and create operations built by
 * folderAccess. An earlier failure only deletes the temporary.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "model/failed_replace.h"
#include "model/file_start.h"
#include "model/file_system.h"
#include "model/handle_win32.h"
#include "model/temporary_file.h"
#include "model/wide_text.h"

namespace qx {
namespace {

// The folder shown in a message: "D:\cards\MMS.INI" gives "D:\cards", "D:\MMS.INI" gives "D:\". A
// bare name gives the current directory.
std::string folderOf(const std::string& fileName) {
    const std::size_t separator = fileName.find_last_of("\\/");
    if (separator == std::string::npos) {
        wchar_t buffer[MAX_PATH];
        const DWORD length = GetCurrentDirectoryW(MAX_PATH, buffer);
        // A length of MAX_PATH or more is the buffer size that GetCurrentDirectoryW would need, so
        // nothing usable was written; "." stands in then, as it does for a failed call.
        return length > 0 && length < MAX_PATH ? narrow(std::wstring_view(buffer, length)) : std::string(".");
    }
    // A drive's root ("D:\", "\") keeps its separator; any other folder is named without one, as
    // the user sees it in Explorer's address bar.
    const bool root = separator == 0 || (separator == 2 && fileName[1] == ':');
    return fileName.substr(0, root ? separator + 1 : separator);
}

std::string systemMessage(DWORD error) {
    wchar_t* allocated = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&allocated), 0, nullptr);
    const LocalMemory<wchar_t> buffer(allocated);
    // Without system text the number alone is given, as "error 5".
    std::string text = length > 0 ? narrow(std::wstring_view(buffer.get(), length)) : "error " + std::to_string(error);
    // Trailing line ends, spaces and periods are cut, so "Access is denied.\r\n" becomes "Access
    // is denied".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

// Any code not listed falls to FileCause::Other.
FileCause causeOf(DWORD error) {
    switch (error) {
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_NOT_READY:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_DRIVE:
            return FileCause::FolderMissing;
        case ERROR_ACCESS_DENIED:
            return FileCause::NoPermission;
        case ERROR_WRITE_PROTECT:
            return FileCause::ReadOnlyDisk;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_BUSY:
            return FileCause::Busy;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileCause::DiskFull;
        case ERROR_CANNOT_MAKE:
            return FileCause::FolderFull;
        case ERROR_INVALID_NAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
            return FileCause::InvalidName;
        case ERROR_CRC:
        case ERROR_IO_DEVICE:
        case ERROR_GEN_FAILURE:
        case ERROR_SECTOR_NOT_FOUND:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
            return FileCause::CardFailed;
        case ERROR_DEV_NOT_EXIST:
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_NO_MEDIA_IN_DRIVE:
        case ERROR_MEDIA_CHANGED:
        case ERROR_NETNAME_DELETED:
            return FileCause::CardGone;
        case ERROR_CANT_RESOLVE_FILENAME:
            return FileCause::LinkLoop;
        default:
            return FileCause::Other;
    }
}

// The error stays 0 for causes found by this file's own checks rather than reported by a system
// call.
FileError fileError(const std::string& fileName, FileCause cause, DWORD error = 0) {
    FileError result;
    result.cause = cause;
    result.file = fileName;
    result.folder = folderOf(fileName);
    result.systemError = static_cast<int>(error);
    return result;
}

FileError systemError(const std::string& fileName, DWORD error) {
    return fileError(fileName, causeOf(error), error);
}

// The folder part of a name as the system takes it: empty for a bare name.
std::wstring folderPrefix(const std::wstring& target) {
    const std::size_t separator = target.find_last_of(L"\\/");
    if (separator != std::wstring::npos) return target.substr(0, separator + 1);
    // "D:MMS.INI" is relative to drive D's current folder.
    if (target.size() >= 2 && target[1] == L':') return target.substr(0, 2);
    return {};
}

// Opened with read sharing only, so a file that another program holds open for writing fails to
// open and counts as not ours. So does a non-disk file or a failed read. A short file is judged on
// the bytes it has.
bool holdsOurStart(const std::wstring& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    char start[kOurFileStart.size()] = {};
    DWORD got = 0;
    const bool read = GetFileType(file) == FILE_TYPE_DISK && ReadFile(file, start, sizeof start, &got, nullptr);
    return read && beginsLikeOurFile(std::string_view(start, got));
}

// Removes what earlier writes into this folder left when they were cut short.
void removeLeftovers(const std::wstring& target) {
    const std::wstring prefix = folderPrefix(target);
    WIN32_FIND_DATAW found{};
    // The pattern matches short names too; the long name decides.
    const FindHandle search(
        FindFirstFileW((prefix + widen(kTemporaryPrefix) + L"*" + widen(kTemporaryExtension)).c_str(), &found));
    if (!search.valid()) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // The pattern also matches 8.3 short names of unrelated files; only a long name that
        // passes isTemporaryFileName goes on.
        if (!isTemporaryFileName(narrow(found.cFileName))) continue;
        const std::wstring path = prefix + found.cFileName;
        // A failed delete is ignored, and the replacement goes on.
        if (holdsOurStart(path)) DeleteFileW(path.c_str());
    } while (FindNextFileW(search, &found));
}

// The folder of a replacement as the look after a failure reaches it, by whole names. A file is
// read whole, up to the limit: no line end is sought.
FolderAccess folderAccess() {
    // The remove operation also succeeds when the file is already gone. Create succeeds only for a
    // new file whose bytes were all written, flushed and closed.
    return {
        .read = [](const std::string& name, std::size_t limit) { return readFileStart(name, 1, "", limit); },
        .remove =
            [](const std::string& name) {
                return DeleteFileW(widen(name).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
            },
        .create =
            [](const std::string& name, std::string_view bytes) {
                UniqueHandle file(CreateFileW(widen(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
                DWORD written = 0;
                return file.valid() &&
                       WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size() && FlushFileBuffers(file) && file.close();
            },
    };
}

}  // namespace

std::string systemErrorText(int error) {
    return systemMessage(static_cast<DWORD>(error));
}

bool isFolder(const std::string& name) {
    const DWORD attributes = GetFileAttributesW(widen(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The shown name is returned unchanged when it is an existing folder, and none is returned
// otherwise.
std::optional<std::string> folderShownAs(const std::string& shown, const NameDecoder&) {
    if (!isFolder(shown)) return std::nullopt;
    return shown;
}

Result<void, FileError> replaceFileAtomically(const std::string& fileName, std::string_view bytes) {
    const std::wstring target = widen(fileName);
    // Leftovers go before the checks below, so they are cleared even when this replacement is
    // refused.
    removeLeftovers(target);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fileError(fileName, FileCause::IsFolder);
        // A missing target passes both checks; the move then creates it.
        if (attributes & FILE_ATTRIBUTE_READONLY) return fileError(fileName, FileCause::ReadOnlyFile);
    }

    std::wstring temporary;
    UniqueHandle file;
    // Only a name collision tries another temporary name, up to 64 times. Any other create error
    // returns at once with the target's name.
    for (unsigned attempt = 0; attempt < 64 && !file.valid(); ++attempt) {
        temporary = folderPrefix(target) + widen(temporaryFileName());
        file = UniqueHandle(
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid() && GetLastError() != ERROR_FILE_EXISTS) return systemError(fileName, GetLastError());
    }
    if (!file.valid()) return fileError(fileName, FileCause::FolderFull, ERROR_FILE_EXISTS);

    DWORD error = 0;
    std::string_view rest = bytes;
    while (error == 0 && !rest.empty()) {
        DWORD written = 0;
        // At most 1 MiB (1048576 bytes) per call keeps the count within a DWORD. Three MiB of
        // bytes take three full writes, and a partial write only drops what was written.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 20));
        if (!WriteFile(file, rest.data(), chunk, &written, nullptr)) {
            error = GetLastError();
        } else {
            rest.remove_prefix(written);
        }
    }
    if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
    // The handle is closed even after an error, so the temporary can be moved or deleted. An error
    // from the close is kept only if none came before.
    if (!file.close() && error == 0) error = GetLastError();
    // Set once the temporary holds every byte, flushed and closed.
    bool replacing = false;
    if (error == 0) {
        replacing = true;
        // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk.
        if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            error = GetLastError();
            // The temporary file beside the target was just written, so the folder is writable: a
            // refused replacement means that another program has MMS.INI open.
            if (error == ERROR_ACCESS_DENIED) error = ERROR_SHARING_VIOLATION;
        }
    }
    if (error != 0) {
        FileError failure = systemError(fileName, error);
        if (replacing) {
            // Our temporary file went away before the move: another program (a second
            // "Generate"?) removed it.
            if (error == ERROR_FILE_NOT_FOUND) failure.cause = FileCause::FolderChanged;
            // Here the temporary is complete, so it is not simply deleted as in the branch below.
            // settleFailedReplace also gets the bytes.
            settleFailedReplace(failure, folderAccess(), fileName, narrow(temporary), narrow(temporary), bytes);
        } else if (!DeleteFileW(temporary.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
            failure.leftover = narrow(temporary);
        }
        return failure;
    }
    return {};
}

Result<std::string, FileError> readFileStart(const std::string& fileName, std::size_t lines, std::string_view lineEnds,
                                             std::size_t limit) {
    const std::wstring name = widen(fileName);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // Checked first because CreateFileW without FILE_FLAG_BACKUP_SEMANTICS refuses a folder with
    // ERROR_ACCESS_DENIED, which would read as NoPermission.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return fileError(fileName, FileCause::IsFolder);
    }
    // Write sharing lets a file that another program holds open for writing still be read.
    const UniqueHandle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        // Only a missing file becomes FileMissing; a missing path stays FolderMissing through
        // causeOf.
        if (error == ERROR_FILE_NOT_FOUND) return fileError(fileName, FileCause::FileMissing, error);
        return systemError(fileName, error);
    }
    // Device names such as "CON" and pipes open but are not disk files.
    if (GetFileType(file) != FILE_TYPE_DISK) return fileError(fileName, FileCause::NotAFile);
    FileStart start(lines, lineEnds, limit);
    char buffer[16384];
    while (!start.complete()) {
        DWORD got = 0;
        // No read asks for more than FileStart still has room for, nor more than the 16384-byte
        // buffer.
        const DWORD room = static_cast<DWORD>(std::min<std::size_t>(sizeof buffer, start.room()));
        if (!ReadFile(file, buffer, room, &got, nullptr)) {
            const DWORD error = GetLastError();
            return systemError(fileName, error);
        }
        // Zero bytes with success is the end of the file, which ends the loop before FileStart is
        // complete.
        if (got == 0) break;
        start.add(buffer, got);
        if (start.tooLarge()) {
            FileError error = fileError(fileName, FileCause::TooLarge);
            // The limit goes with the error, so the message can state it.
            error.limit = limit;
            return error;
        }
    }
    return start.take();
}

}  // namespace qx
