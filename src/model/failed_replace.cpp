#include "model/failed_replace.h"

#include "model/temporary_file.h"

namespace qx {
namespace {

enum class Content { Unreadable, Missing, Other, Written };

Content contentOf(const FolderAccess& folder, const std::string& name, std::string_view bytes) {
    // One byte more than was written tells a longer file from ours.
    const Result<std::string, FileError> read = folder.read(name, bytes.size() + 1);
    if (read) return read.value() == bytes ? Content::Written : Content::Other;
    switch (read.error().cause) {
        case FileCause::FileMissing:
            return Content::Missing;
        case FileCause::TooLarge:
        case FileCause::Busy:  // held open by another program, so it is there
            return Content::Other;
        default:
            return Content::Unreadable;
    }
}

bool cardFailed(FileCause cause) {
    return cause == FileCause::CardFailed || cause == FileCause::CardGone;
}

// Whether the card takes a write now: a file of our own form beside the temporary file, written,
// flushed and removed. Should the removal fail, it begins as our files do, so the next write
// removes it.
bool cardAnswers(const FolderAccess& folder, const std::string& temporary) {
    const std::string probe = temporary.substr(0, temporary.size() - kTemporaryNameLength) + temporaryFileName();
    return probe != temporary && folder.create(probe, kOurFileStart) && folder.remove(probe);
}

}  // namespace

void settleFailedReplace(FileError& failure, const FolderAccess& folder, const std::string& target,
                         const std::string& temporary, const std::string& shownTemporary, std::string_view bytes) {
    failure.oldFile = OldFileFate::Unknown;
    if (!cardFailed(failure.cause) && cardAnswers(folder, temporary)) {
        switch (contentOf(folder, target, bytes)) {
            case Content::Written:
                failure.oldFile = OldFileFate::Replaced;
                break;
            case Content::Other:
                failure.oldFile = OldFileFate::Kept;
                break;
            case Content::Missing:
                failure.oldFile = OldFileFate::Gone;
                break;
            case Content::Unreadable:
                break;
        }
    }
    // A folder that let us create the temporary file and then refuses to rename it, without the
    // old file kept whole, is a card that stopped working: a pulled FAT card says EPERM there.
    if (failure.cause == FileCause::NoPermission && failure.oldFile != OldFileFate::Kept) {
        failure.cause = FileCause::CardFailed;
    }
    if (failure.oldFile == OldFileFate::Kept || failure.oldFile == OldFileFate::Replaced) {
        if (!folder.remove(temporary)) failure.leftover = shownTemporary;
        return;
    }
    if (failure.oldFile == OldFileFate::Gone) {
        const Content kept = contentOf(folder, temporary, bytes);
        if (kept == Content::Missing) return;
        failure.leftoverHoldsNew = kept == Content::Written;
    }
    failure.leftover = shownTemporary;
}

}  // namespace qx
