// What a failed replacement reports and keeps: the folder is read back after the failure, the
// temporary file goes only when MMS.INI is whole, and the message says what the card holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "model/failed_replace.h"
#include "model/file_system.h"
#include "support/scoped_mount.h"
#include "support/temp_dir.h"
#include "ui/settings/file_messages.h"

namespace qx {
namespace {

using test::listFolder;
using test::readBytes;
using test::writeBytes;

// Two different contents for MMS.INI: kOld as it was before the write, and kNew as the write meant
// to leave it.
const std::string kOld = "[MMS]\r\nURL=old\r\n";
const std::string kNew = "[MMS]\r\nURL=new\r\nAPN=mms\r\n";

// The folder as a file layer reaches it, through the reader that the program itself uses.
FolderAccess realFolder() {
    // Each callback works on the real disk. read goes through readFileStart with the caller's size
    // limit, and remove reports success without throwing. create refuses a name that already
    // exists and reports whether the bytes were written and the stream closed cleanly.
    return {
        .read = [](const std::string& name, std::size_t limit) { return readFileStart(name, 1, "", limit); },
        .remove =
            [](const std::string& name) {
                std::error_code error;
                std::filesystem::remove(name, error);
                return !error;
            },
        .create =
            [](const std::string& name, std::string_view bytes) {
                if (std::filesystem::exists(name)) return false;
                std::ofstream out(name, std::ios::binary);
                out << bytes;
                out.close();
                return out.good();
            },
    };
}

// Only the cause is set before settling. settleFailedReplace then fills in oldFile, leftover and
// leftoverHoldsNew, and may change the cause, as the cases below show. kNew is passed as the
// content the write was meant to leave; a temporary file cut short to kHalf does not count as
// holding it.
FileError settled(FileCause cause, const std::string& target, const std::string& temporary) {
    FileError failure;
    failure.cause = cause;
    settleFailedReplace(failure, realFolder(), target, temporary, temporary, kNew);
    return failure;
}

// One scenario: the cause that settling starts from, what the folder holds, and what settling must
// report and leave behind.
struct FailedReplace {
    const char* name;
    FileCause cause;                    // what the failing call was taken for
    std::optional<std::string> target;  // MMS.INI after the failure, if any
    // The temporary file as it is before settling, if there is one.
    std::optional<std::string> temporary;
    OldFileFate fate;
    // The cause after settling. Among these cases it differs from cause only in
    // OldFileGoneSettingsKept.
    FileCause reportedCause;
    // Whether failure.leftover must name the temporary file. When this is false, leftover must be
    // empty.
    bool temporaryStays;
    bool holdsNew;
    // The names left in the folder as listFolder writes them: separated by spaces, and empty for
    // an empty folder.
    std::string listing;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const FailedReplace& c, std::ostream* out) {
    *out << c.name;
}

class FailedReplaceTest : public testing::TestWithParam<FailedReplace> {};

TEST_P(FailedReplaceTest, FindsWhatTheFolderHoldsAndKeepsTheOnlyCopy) {
    const FailedReplace& c = GetParam();
    test::TempDir dir;
    const std::string target = dir.file("MMS.INI");
    const std::string temporary = dir.file("QX~K3F.TMP");
    // Only the files a case names are created, so an absent optional leaves that file missing.
    if (c.target) writeBytes(target, *c.target);
    if (c.temporary) writeBytes(temporary, *c.temporary);
    const FileError failure = settled(c.cause, target, temporary);

    EXPECT_EQ(failure.oldFile, c.fate);
    EXPECT_EQ(failure.cause, c.reportedCause);
    EXPECT_EQ(failure.leftover, c.temporaryStays ? temporary : "");
    EXPECT_EQ(failure.leftoverHoldsNew, c.holdsNew);
    EXPECT_EQ(listFolder(dir.path()), c.listing);
    if (c.target) {
        EXPECT_EQ(readBytes(target), *c.target) << "MMS.INI is only read";
    }
}

// The first 9 bytes of kNew: a temporary file cut off during writing. It must stay, but it must
// not be taken as holding the new settings.
const std::string kHalf = kNew.substr(0, 9);

// In the first three cases MMS.INI is present and the temporary file is removed. LongerOldFileKept
// shows that a file which only begins with kNew still counts as the old one. NewFileInPlace has no
// temporary file and MMS.INI equals kNew, so the fate is Replaced. Once MMS.INI is gone, the
// temporary file is kept and reported as the leftover.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedReplaceTest,
    testing::Values(FailedReplace{.name = "OldFileKept",
                                  .cause = FileCause::NoPermission,
                                  .target = kOld,
                                  .temporary = kNew,
                                  .fate = OldFileFate::Kept,
                                  .reportedCause = FileCause::NoPermission,
                                  .temporaryStays = false,
                                  .holdsNew = false,
                                  .listing = "MMS.INI"},
                    FailedReplace{.name = "LongerOldFileKept",
                                  .cause = FileCause::Busy,
                                  .target = kNew + "more",
                                  .temporary = kNew,
                                  .fate = OldFileFate::Kept,
                                  .reportedCause = FileCause::Busy,
                                  .temporaryStays = false,
                                  .holdsNew = false,
                                  .listing = "MMS.INI"},
                    FailedReplace{.name = "NewFileInPlace",
                                  .cause = FileCause::Other,
                                  .target = kNew,
                                  .temporary = std::nullopt,
                                  .fate = OldFileFate::Replaced,
                                  .reportedCause = FileCause::Other,
                                  .temporaryStays = false,
                                  .holdsNew = false,
                                  .listing = "MMS.INI"},
                    // A refused rename with the old file gone is a card that stopped working, not a
                    // permission that was missing: the same folder let the temporary file be made.
                    FailedReplace{.name = "OldFileGoneSettingsKept",
                                  .cause = FileCause::NoPermission,
                                  .target = std::nullopt,
                                  .temporary = kNew,
                                  .fate = OldFileFate::Gone,
                                  .reportedCause = FileCause::CardFailed,
                                  .temporaryStays = true,
                                  .holdsNew = true,
                                  .listing = "QX~K3F.TMP"},
                    FailedReplace{.name = "OldFileGoneTemporaryCutShort",
                                  .cause = FileCause::Other,
                                  .target = std::nullopt,
                                  .temporary = kHalf,
                                  .fate = OldFileFate::Gone,
                                  .reportedCause = FileCause::Other,
                                  .temporaryStays = true,
                                  .holdsNew = false,
                                  .listing = "QX~K3F.TMP"},
                    FailedReplace{.name = "NothingLeft",
                                  .cause = FileCause::Other,
                                  .target = std::nullopt,
                                  .temporary = std::nullopt,
                                  .fate = OldFileFate::Gone,
                                  .reportedCause = FileCause::Other,
                                  .temporaryStays = false,
                                  .holdsNew = false,
                                  .listing = ""},
                    // What a failed card answers may come from the system's memory of it: nothing is taken
                    // from it, and nothing is removed.
                    FailedReplace{.name = "CardFailed",
                                  .cause = FileCause::CardFailed,
                                  .target = kOld,
                                  .temporary = kNew,
                                  .fate = OldFileFate::Unknown,
                                  .reportedCause = FileCause::CardFailed,
                                  .temporaryStays = true,
                                  .holdsNew = false,
                                  .listing = "MMS.INI QX~K3F.TMP"},
                    FailedReplace{.name = "CardGone",
                                  .cause = FileCause::CardGone,
                                  .target = std::nullopt,
                                  .temporary = kNew,
                                  .fate = OldFileFate::Unknown,
                                  .reportedCause = FileCause::CardGone,
                                  .temporaryStays = true,
                                  .holdsNew = false,
                                  .listing = "QX~K3F.TMP"}),
    [](const testing::TestParamInfo<FailedReplace>& param) { return std::string(param.param.name); });

#ifndef _WIN32
// A card that takes no write now may answer from the system's memory of it: the look is not
// trusted, and nothing is removed from it.
TEST(FailedReplace, CardThatTakesNoWriteLeavesTheOutcomeOpen) {
    // A tmpfs mount of 1 << 20 bytes (1 MiB) acts as the card. Where the mount cannot be made, the
    // test is skipped and gives the reason.
    test::ScopedTmpfs card(1 << 20);
    if (!card.mounted()) GTEST_SKIP() << card.why();
    writeBytes(card.file("QX~K3F.TMP"), kNew);
    // The mount is made read-only after the temporary file is written, so removing it or creating
    // MMS.INI fails from here on.
    ASSERT_TRUE(card.makeReadOnly());
    // MMS.INI is absent and the temporary file holds kNew, yet the result is Unknown rather than
    // Gone with the settings kept, as in OldFileGoneSettingsKept. The refused permission is
    // reported as a failed card, and the temporary file stays.
    const FileError failure = settled(FileCause::NoPermission, card.file("MMS.INI"), card.file("QX~K3F.TMP"));
    EXPECT_EQ(failure.oldFile, OldFileFate::Unknown);
    EXPECT_EQ(failure.cause, FileCause::CardFailed);
    EXPECT_EQ(failure.leftover, card.file("QX~K3F.TMP"));
    EXPECT_FALSE(failure.leftoverHoldsNew);
    EXPECT_EQ(listFolder(card.path()), "QX~K3F.TMP");
}
#endif

// Each outcome reads as what the card holds, and the advice fits it.
TEST(FailedReplaceMessage, SaysWhatTheCardHolds) {
    // One expected message for a given fate, cause, leftover and leftoverHoldsNew.
    struct Case {
        OldFileFate fate;
        FileCause cause;
        std::string leftover;
        bool holdsNew;
        std::string message;
    };
    // The opening sentence follows the fate: the old file still in place, the new one in place, no
    // file, or possibly not the new one. With holdsNew set, the text says the temporary file works
    // once renamed to MMS.INI. Without it, the file is only mentioned as one the next Generate
    // removes. An empty leftover adds neither sentence.
    const Case cases[] = {
        {OldFileFate::Kept, FileCause::Busy, "", false,
         "Cannot write \"E:/MMS.INI\": another program holds the file open. The old file is still in place. Close it "
         "and try again."},
        {OldFileFate::Replaced, FileCause::DiskFull, "", false,
         "The new \"E:/MMS.INI\" is in place, but the system reported a failure as it was put there: the disk is "
         "full. Press \"Generate\" again to be sure that the card keeps it."},
        {OldFileFate::Gone, FileCause::CardFailed, "E:/QX~K3F.TMP", true,
         "The card now holds no \"E:/MMS.INI\": the card could not be written; it may have been removed or be "
         "faulty. The new settings are kept in \"E:/QX~K3F.TMP\" (renamed to MMS.INI it serves as it is). Check the "
         "card, put it back in and press \"Generate\" again."},
        {OldFileFate::Gone, FileCause::CardFailed, "E:/QX~K3F.TMP", false,
         "The card now holds no \"E:/MMS.INI\": the card could not be written; it may have been removed or be "
         "faulty. Check the card, put it back in and press \"Generate\" again. A temporary file \"E:/QX~K3F.TMP\" may "
         "be left in the folder; the next \"Generate\" removes it."},
        {OldFileFate::Unknown, FileCause::CardGone, "E:/QX~K3F.TMP", false,
         "The card may not hold the new \"E:/MMS.INI\": the card or drive that holds the folder \"E:\" is no longer "
         "there. It may still hold the old file, the new one, or neither. Put the card back in and press "
         "\"Generate\" again. A temporary file \"E:/QX~K3F.TMP\" may be left in the folder; the next \"Generate\" "
         "removes it."},
    };
    // file and folder supply the quoted names. Among these cases, folder appears only in the
    // CardGone text, which names the folder whose card or drive is gone.
    for (const Case& c : cases) {
        FileError error;
        error.file = "E:/MMS.INI";
        error.folder = "E:";
        error.cause = c.cause;
        error.oldFile = c.fate;
        error.leftover = c.leftover;
        error.leftoverHoldsNew = c.holdsNew;
        EXPECT_EQ(writeFailureMessage(error), c.message);
    }
}

}  // namespace
}  // namespace qx
