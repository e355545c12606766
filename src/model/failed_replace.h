#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "model/file_error.h"
#include "model/result.h"

namespace qx {

// How a file layer reaches the folder of a replacement that failed part-way, by the names it
// uses there.
struct FolderAccess {
    // The file's first bytes, at most `limit` of them (a larger file is a TooLarge error).
    std::function<Result<std::string, FileError>(const std::string& name, std::size_t limit)> read;
    // Removes a file: true when it is gone, also when it was gone already.
    std::function<bool(const std::string& name)> remove;
    // Makes a new file of these bytes and flushes it to the disk: true when every step succeeded.
    std::function<bool(const std::string& name, std::string_view bytes)> create;
};

// After a replacement failed part-way (at the rename or the folder's flush), finds out by reading
// the folder back what it holds, and records that in `failure`: the old file kept, the new one in
// place, or no MMS.INI at all. The temporary file is removed only when MMS.INI is whole, old or
// new; otherwise it may hold the only copy of the new settings, so it stays and `failure` names it
// (`shownTemporary`, as the user should read its name) and says whether it holds them whole.
// When the card itself failed, nothing it answers is taken as the truth: the fate stays unknown.
// A card pulled part-way can go on answering from the system's memory of its folder, so what is
// read back only counts once a small file of our own could be written to it and flushed (and is
// removed again).
void settleFailedReplace(FileError& failure, const FolderAccess& folder, const std::string& target,
                         const std::string& temporary, const std::string& shownTemporary, std::string_view bytes);

}  // namespace qx
