#pragma once

// The POSIX file layer's errors: what an error number stands for to the user (FileCause), with
// the few places where a file system's answer means something else than its number says.

#include <cstddef>
#include <string>

#include "model/file_error.h"

namespace qx::posix {

// The cause that the system's error number stands for.
FileCause causeOf(int error);

// An error of this cause about the file, naming its folder.
FileError fileError(const std::string& fileName, FileCause cause, int error = 0);

// An error about the file for the cause that the error number stands for.
FileError systemError(const std::string& fileName, int error);

// An error from writing the bytes, flushing or closing: a name is no longer in question, so
// EINVAL and its kin there mean something else than a bad name.
FileError dataError(const std::string& fileName, int error);

// No room for a new name: with free space left on the disk, it is the folder that is full, as
// the root folder of a FAT card holds a fixed number of entries; without, the card is full.
FileError createError(const std::string& fileName, int error);

// An error from writing the new bytes, flushing or closing them: on a FUSE card a refusal with
// less room left than the bytes need is a full card.
FileError writeError(const std::string& fileName, int error, std::size_t bytes);

// The error as the user should read it: about the name they gave, not its bytes on the system.
FileError named(FileError error, const std::string& fileName);

}  // namespace qx::posix
