#pragma once

#include <cstddef>
#include <string>

#include "model/settings_record.h"

namespace qx {

// Why a configuration file could not be written or read. Each cause is one thing the user can
// act on; src/ui turns it into the sentence the user reads.
enum class FileCause {
    FolderMissing,  // the folder, or the drive that holds it, is not there
    FileMissing,    // reading: no such file in the folder
    FolderChanged,  // another program removed or replaced our file while we wrote it
    NoPermission,   // the folder or file may not be written or read
    ReadOnlyDisk,   // the disk or card is mounted read-only or write-protected
    ReadOnlyFile,   // the existing MMS.INI is marked read-only
    NotAFile,       // a pipe, device or socket stands where a file is wanted
    IsFolder,       // a folder stands where a file is wanted
    DiskFull,       // no room left for the bytes
    FolderFull,     // no room left for one more name in the folder (a FAT root folder, a link count)
    InvalidName,    // the name is too long or holds what no file name can
    CardFailed,     // the device could not be read or written: removed mid-way, or faulty
    CardGone,       // the card, drive or network share is no longer there
    Busy,           // another program holds the file or the device
    LinkLoop,       // the name leads through too many symbolic links
    TooLarge,       // reading: the lines needed take more bytes than such a file sensibly can
    TooFewLines,    // reading: fewer than the 25 lines
    ForeignFormat,  // reading: the file is not in the camera's format; detail says what it looks like
    BadCharacter,   // a field's character that the code page cannot hold, or bytes that are not text
    Other,          // anything else; systemError says what
};

// What the old file is like after a failed write. Once the replacement was under way, the
// folder is read back to find out, unless the card itself failed: then what it answers may come
// from the system's memory of it rather than from the card.
enum class OldFileFate {
    Untouched,  // the failure came before the replacement, so the old file (if any) is as it was
    Unknown,    // the replacement was under way: the card may hold the old file, the new one, or neither
    Kept,       // the replacement was under way, and the folder still holds an MMS.INI without the new settings
    Replaced,   // the replacement was under way, and the new file is in place all the same
    Gone,       // the replacement was under way, and the folder holds no MMS.INI any more
};

struct FileError {
    FileCause cause = FileCause::Other;
    std::string file;     // as the caller named it (UTF-8, or the bytes it was given)
    std::string folder;   // the folder that holds it, absolute when the name is relative
    int systemError = 0;  // errno, or GetLastError() on Windows; 0 when the system reported nothing
    OldFileFate oldFile = OldFileFate::Untouched;
    std::string leftover;           // a temporary file that could not be removed or was kept, or empty
    bool leftoverHoldsNew = false;  // the leftover was read back and holds the new settings whole

    // Reading: the 1-based line that failed, or for TooFewLines the number of lines found.
    std::size_t line = 0;
    std::size_t limit = 0;  // TooLarge: the bound in bytes

    // BadCharacter while writing: the field, the character (UTF-8) and the code page. A
    // character that is empty means the text itself is not valid UTF-8.
    SettingsField field = nullptr;
    std::string character;
    unsigned codePage = 0;
    std::string detail;  // the code page's own description of the failure
};

}  // namespace qx
