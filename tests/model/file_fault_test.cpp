// Writing MMS.INI against real faults: a missing folder, a read-only file, a read-only disk
// and a full disk. Each must leave an old MMS.INI byte for byte as it was and no temporary
// file behind, and say what went wrong.
#include <gtest/gtest.h>

#include "model/config_file_writer.h"
#include "support/scoped_mount.h"
#include "support/temp_dir.h"
#include "ui/settings/file_messages.h"

#include "model/config_file_reader.h"
#include "model/file_system.h"
#include "model/temporary_file.h"

#ifndef _WIN32
#include <sys/stat.h>

#include <cstdlib>
#endif

namespace qx {
namespace {

using test::listFolder;
using test::readBytes;
using test::writeBytes;

const std::string kOldContent = "[MMS]\r\nURL=old\r\n";

SettingsRecord someRecord() {
    SettingsRecord record;
    record.APN = "mms";
    record.Phone1 = "0123456789";
    record.Email1 = std::string(3000, 'e') + "@example.com";  // large enough to need more than a page
    return record;
}

TEST(FileFaults, MissingFolder) {
    test::TempDir dir;
    const std::string target = dir.file("no-such-folder/MMS.INI");
    Result<void, FileError> written = writeConfigurationFile(someRecord(), target, 1252);
    ASSERT_FALSE(written);
    EXPECT_EQ(writeFailureMessage(written.error()),
              "Cannot write \"" + target + "\": the folder \"" + dir.file("no-such-folder") +
                  "\" does not exist or its drive is not ready. Check the Path and that the "
                  "card is inserted.");
    EXPECT_EQ(listFolder(dir.path()), "");
}

#ifndef _WIN32
TEST(FileFaults, ReadOnlyFileIsRefusedNotReplaced) {
    test::TempDir dir;
    const std::string target = dir.file("MMS.INI");
    writeBytes(target, kOldContent);
    ::chmod(target.c_str(), 0444);
    Result<void, FileError> written = writeConfigurationFile(someRecord(), target, 1252);
    ASSERT_FALSE(written);
    EXPECT_EQ(writeFailureMessage(written.error()),
              "Cannot write \"" + target +
                  "\": the file is read-only. Clear its read-only setting or choose "
                  "another folder.");
    EXPECT_EQ(readBytes(target), kOldContent);
    EXPECT_EQ(listFolder(dir.path()), "MMS.INI");
}

TEST(FileFaults, ImmutableFileIsRefused) {
    test::TempDir dir;
    const std::string target = dir.file("MMS.INI");
    writeBytes(target, kOldContent);
    if (std::system(("chattr +i '" + target + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "this file system does not take the immutable attribute";
    }
    Result<void, FileError> written = writeConfigurationFile(someRecord(), target, 1252);
    [[maybe_unused]] const int ignored = std::system(("chattr -i '" + target + "'").c_str());
    ASSERT_FALSE(written);
    EXPECT_NE(writeFailureMessage(written.error()).find("the file is read-only"), std::string::npos)
        << writeFailureMessage(written.error());
    EXPECT_EQ(readBytes(target), kOldContent);
    EXPECT_EQ(listFolder(dir.path()), "MMS.INI");
}

TEST(FileFaults, ReadOnlyDisk) {
    test::ScopedTmpfs disk(1 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string target = disk.file("MMS.INI");
    writeBytes(target, kOldContent);
    ASSERT_TRUE(disk.makeReadOnly());
    Result<void, FileError> written = writeConfigurationFile(someRecord(), target, 1252);
    ASSERT_FALSE(written);
    EXPECT_EQ(writeFailureMessage(written.error()),
              "Cannot write \"" + target + "\": the folder \"" + disk.path().string() +
                  "\" is on a read-only disk or card. Remove the write protection or "
                  "choose another folder.");
    EXPECT_EQ(readBytes(target), kOldContent);
    EXPECT_EQ(listFolder(disk.path()), "MMS.INI");
}

TEST(FileFaults, FullDisk) {
    test::ScopedTmpfs disk(std::size_t{64} * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string target = disk.file("MMS.INI");
    writeBytes(target, kOldContent);
    disk.fill();
    Result<void, FileError> written = writeConfigurationFile(someRecord(), target, 1252);
    ASSERT_FALSE(written);
    EXPECT_EQ(writeFailureMessage(written.error()),
              "Cannot write \"" + target + "\": the disk is full. Free some space on it and try again.");
    EXPECT_EQ(readBytes(target), kOldContent);
    EXPECT_EQ(listFolder(disk.path()), "MMS.INI filler");
}

// A folder that can take no further entry while the disk has room, as a FAT card's root folder
// with its fixed number of entries: here a tmpfs that has run out of inodes.
TEST(FileFaults, FolderThatHoldsNoMoreEntries) {
    test::ScopedTmpfs disk(1 << 20, "nr_inodes=3");
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string target = disk.file("MMS.INI");
    writeBytes(target, kOldContent);
    writeBytes(disk.file("PHOTO001.JPG"), "jpeg");
    Result<void, FileError> written = writeConfigurationFile(someRecord(), target, 1252);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().cause, FileCause::FolderFull);
    EXPECT_EQ(writeFailureMessage(written.error()),
              "Cannot write \"" + target + "\": the folder \"" + disk.path().string() +
                  "\" cannot hold another file (the top folder of a FAT card has room for a fixed number of entries "
                  "only). Delete some files from that folder, or choose a folder inside it.");
    EXPECT_EQ(readBytes(target), kOldContent);
    EXPECT_EQ(listFolder(disk.path()), "MMS.INI PHOTO001.JPG");
}
#endif

// Leftovers of interrupted writes go, and only those: a name of our own form that does not
// start like a configuration file is somebody else's and stays, and so does every file a person
// names, however much it looks like ours, through any number of writes.
TEST(FileFaults, GenerateRemovesOnlyOurLeftovers) {
    test::TempDir dir;
    writeBytes(dir.file("MMS.INI"), kOldContent);
    writeBytes(dir.file("QX~A1B.TMP"), "[MMS]\r\nURL=half");
    writeBytes(dir.file("QX~Z09.TMP"), "");
    writeBytes(dir.file("QX~XYZ.TMP"), "[MM");
    writeBytes(dir.file("QX~QQQ.TMP"), "holiday photo");
    writeBytes(dir.file("QX~ABCD.TMP"), "[MMS]\r\n");
    // A person's own copies: the names that earlier versions gave their temporary files.
    for (const char* copy : {"MMS~BAK", "MMS~001", "MMS~ABC", "MMS~"}) writeBytes(dir.file(copy), kOldContent);
    writeBytes(dir.file("MMS~Z09"), "");
    for (int write = 0; write < 3; ++write)
        ASSERT_TRUE(writeConfigurationFile(someRecord(), dir.file("MMS.INI"), 1252));
    EXPECT_EQ(listFolder(dir.path()), "MMS.INI MMS~ MMS~001 MMS~ABC MMS~BAK MMS~Z09 QX~ABCD.TMP QX~QQQ.TMP");
    EXPECT_EQ(readBytes(dir.file("QX~QQQ.TMP")), "holiday photo");
    EXPECT_EQ(readBytes(dir.file("MMS~BAK")), kOldContent);
}

// One short entry in a FAT folder: an 8.3 name in upper case, and a form that no copy of
// MMS.INI a person saves is likely to take.
TEST(FileFaults, TemporaryNamesAreOurOwnAndFitAnyFatCard) {
    for (const char* name : {"QX~000.TMP", "QX~ZZZ.TMP", "QX~K3F.TMP"}) EXPECT_TRUE(isTemporaryFileName(name)) << name;
    for (const char* name : {"MMS.INI", "MMS~K3F", "MMS~BAK", "QX~K3.TMP", "QX~K3FF.TMP", "QX~k3f.TMP", "qx~K3F.tmp",
                             "QX~K3F.TXT", "QX~K.F.TMP", "QX~K3F.TMP.BAK", "XQX~K3F.TMP"}) {
        EXPECT_FALSE(isTemporaryFileName(name)) << name;
    }
    for (int i = 0; i < 50; ++i) {
        const std::string name = temporaryFileName();
        EXPECT_TRUE(isTemporaryFileName(name)) << name;
        const std::size_t dot = name.find('.');
        EXPECT_LE(dot, 8u) << name;
        EXPECT_LE(name.size() - dot - 1, 3u) << name;
    }
}

// The reader takes the 25 lines it needs and no more: junk after them is never read, and a file
// whose lines never end is refused at the bound instead of filling the memory.
TEST(FileFaults, ReaderStopsAfterTheLinesItNeedsAndAtItsBound) {
    test::TempDir dir;
    std::string file;
    for (const ConfigurationLine& line : kConfigurationLines) file += std::string(line.key) + "x\r\n";
    writeBytes(dir.file("tail.int"), file + std::string(3 * kReadLimit, 'j'));
    Result<ConfigurationValues, FileError> values = readConfigurationFile(dir.file("tail.int"), 1252);
    ASSERT_TRUE(values) << readFailureMessage(values.error());
    EXPECT_EQ(values.value()[24], "x");

    writeBytes(dir.file("long.int"), "[MMS]\r\nURL=" + std::string(kReadLimit, 'u') + "\r\n");
    values = readConfigurationFile(dir.file("long.int"), 1252);
    ASSERT_FALSE(values);
    EXPECT_EQ(values.error().cause, FileCause::TooLarge);
    EXPECT_EQ(readFailureMessage(values.error()),
              "Cannot read \"" + dir.file("long.int") +
                  "\": the lines that are needed are longer than 1 MiB, so it is not a file written for the camera.");

    // Just under the bound is still a file.
    writeBytes(dir.file("big.int"), std::string(kReadLimit - file.size(), ' ') + file);
    EXPECT_TRUE(readConfigurationFile(dir.file("big.int"), 1252));
}

#ifndef _WIN32
// A pipe would block the reader until some writer appears, and a device never ends: both are
// refused at once.
TEST(FileFaults, ReaderRefusesPipesDevicesAndFoldersAtOnce) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("MMS.INT").c_str(), 0644), 0);
    struct Case {
        std::string file;
        FileCause cause;
        std::string message;
    };
    const Case cases[] = {
        {dir.file("MMS.INT"), FileCause::NotAFile,
         "it is not an ordinary file (a pipe or a device), so it is not read."},
        {"/dev/zero", FileCause::NotAFile, "it is not an ordinary file (a pipe or a device), so it is not read."},
        {dir.path().string(), FileCause::IsFolder, "it is a folder, not a file."},
    };
    for (const Case& c : cases) {
        Result<ConfigurationValues, FileError> values = readConfigurationFile(c.file, 1252);
        ASSERT_FALSE(values) << c.file;
        EXPECT_EQ(values.error().cause, c.cause) << c.file;
        EXPECT_EQ(readFailureMessage(values.error()), "Cannot read \"" + c.file + "\": " + c.message);
    }
}
#endif

}  // namespace
}  // namespace qx
