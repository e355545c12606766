/*
 * Checks the writer's output byte for byte and how that output reaches the disk.
 * formatConfigurationFile gives the file as text, encodeConfigurationFile converts it to a code
 * page and can fail, and writeConfigurationFile puts the result on disk. The reader is then used
 * to show that what is written reads back as the same record. The layout comes from
 * kConfigurationLines, where each line has a key and possibly a pointer to the SettingsRecord
 * field it writes. configurationFilePath is checked separately for how it derives the MMS.INI path
 * from another file's path.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/code_page.h"
#include "model/config_file_reader.h"
#include "model/config_file_writer.h"
#include "support/temp_dir.h"
#include "ui/settings/file_messages.h"

namespace qx {
namespace {

using test::readBytes;
using test::TempDir;

// Code page used wherever a test does not vary it.
constexpr unsigned kLatin = 1252;

TEST(ConfigFileWriter, WorkedExampleIsExactly250Bytes) {
    SettingsRecord record;
    record.APN = "internet";
    record.Port = "80";
    record.Phone1 = "0123456789";
    record.ePort = "25";
    // eAPN repeats APN even though only APN is set. The 250 bytes are the 220 of an empty record
    // plus 30 bytes of values: 8 for "internet" twice, 2 for "80", 10 for the phone number and 2
    // for "25".
    const std::string expected =
        "[MMS]\r\nURL=\r\nAPN=internet\r\nIP=\r\nPort=80\r\nPhone1=0123456789\r\nPhone2=\r\nPhone3=\r\n"
        "Phone4=\r\nPhone5=\r\nEmail1=\r\nEmail2=\r\nEmail3=\r\nEmail4=\r\nEmail5=\r\nServer=\r\nePort=25\r\n"
        "eAPN=internet\r\nSender=\r\nPassword=\r\nReciver1=\r\nReciver2=\r\nReciver3=\r\nReciver4=\r\n"
        "Reciver5=\r\n";
    // Checks the literal itself, so a mistyped expectation fails here rather than looking like a
    // writer fault.
    ASSERT_EQ(expected.size(), 250u);

    TempDir dir;
    ASSERT_TRUE(writeConfigurationFile(record, dir.file("MMS.INI"), kLatin));
    EXPECT_EQ(readBytes(dir.file("MMS.INI")), expected);
}

TEST(ConfigFileWriter, EmptyRecordIsTheKeysAloneIn220Bytes) {
    const std::string text = encodeConfigurationFile(SettingsRecord{}, kLatin).value();
    EXPECT_EQ(text.size(), 220u);
    EXPECT_EQ(text.substr(0, 13), std::string("\x5B\x4D\x4D\x53\x5D\x0D\x0A\x55\x52\x4C\x3D\x0D\x0A"));
    // The file ends with the last key and its CR LF, with nothing after it.
    EXPECT_EQ(text.substr(text.size() - 11), "Reciver5=\r\n");
    EXPECT_EQ(text.find('\xEF'), std::string::npos) << "no byte-order mark";
}

// A record that is all ASCII is written as it stands where the code page keeps ASCII; in every
// code page its bytes are those of converting each value on its own, and a code page that the
// system lacks is refused as for any other record.
TEST(ConfigFileWriter, AnAsciiRecordIsItsValuesConvertedInEachCodePage) {
    SettingsRecord record;
    record.APN = "mms.example";
    record.Phone1 = "+39 333 1234567";
    record.Password = "p=ss ~`|{}";
    // Each code page is paired with whether keepsAscii must report that it leaves ASCII bytes
    // unchanged.
    std::vector<std::pair<unsigned, bool>> codePages = {
        {1252, true}, {932, true}, {936, true}, {1258, true}, {kUtf8CodePage, true}};
#ifndef _WIN32
    codePages.emplace_back(500, false);  // EBCDIC: its own bytes for ASCII
#endif
    for (const auto& [codePage, keeps] : codePages) {
        EXPECT_EQ(keepsAscii(codePage), keeps) << codePage;
        std::string expected;
        for (const ConfigurationLine& line : kConfigurationLines) {
            expected += line.key;
            // The expected text is built line by line: the key as raw bytes, then the value
            // converted on its own when the line has a field, then CR LF. Keys and line ends stay
            // raw even in code page 500; only values go through the code page.
            if (line.field != nullptr) expected += toCodePage(record.*line.field, codePage).value();
            expected += "\r\n";
        }
        EXPECT_EQ(encodeConfigurationFile(record, codePage).value(), expected) << codePage;
    }
    EXPECT_FALSE(keepsAscii(1));
    const Result<std::string, FileError> missing = encodeConfigurationFile(record, 1);
    ASSERT_FALSE(missing);
    // The failure comes back as a BadCharacter error, with a detail that names the code page.
    EXPECT_EQ(missing.error().cause, FileCause::BadCharacter);
    EXPECT_EQ(missing.error().detail, "code page 1 is not available on this system");
}

TEST(ConfigFileWriter, ValuesAreWrittenUnchangedAndTheTwinLinesAgree) {
    SettingsRecord record;
    record.APN = "  mms.example = x ";
    record.Email3 = "a=b@example.com ";
    record.Password = "p=ss word";
    // Spaces and '=' inside values are written exactly as given. APN's value reappears on the eAPN
    // line, and Email3's on Reciver3.
    const std::string text = formatConfigurationFile(record);
    EXPECT_NE(text.find("\r\nAPN=  mms.example = x \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\neAPN=  mms.example = x \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nEmail3=a=b@example.com \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nReciver3=a=b@example.com \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nPassword=p=ss word\r\n"), std::string::npos);
}

TEST(ConfigFileWriter, ReplacesALongerFileWhole) {
    TempDir dir;
    // An existing 5000-byte file. The 220-byte result must not keep its tail, and the folder
    // listing must show that no temporary file is left beside it.
    test::writeBytes(dir.file("MMS.INI"), std::string(5000, 'o'));
    ASSERT_TRUE(writeConfigurationFile(SettingsRecord{}, dir.file("MMS.INI"), kLatin));
    EXPECT_EQ(readBytes(dir.file("MMS.INI")), formatConfigurationFile(SettingsRecord{}));
    EXPECT_EQ(test::listFolder(dir.path()), "MMS.INI");
}

TEST(ConfigFileWriter, RoundTripThroughTheReader) {
    SettingsRecord record;
    // These fields carry leading and trailing spaces, '=' signs, and accented letters that code
    // page 1252 holds. Every one must come back unchanged through the twin lines and the fixed
    // positions.
    record.URL = "http://mms.example.com:8002/";
    record.APN = " mms ";
    record.IP = "010.000.000.172 ";
    record.Port = "8080";
    record.Phone1 = "+39 333 1234567";
    record.Phone5 = "=5";
    record.Email1 = "andré@example.fr";
    record.Email5 = "x=y";
    record.Server = "smtp.exämple.de";
    record.ePort = "25";
    record.Sender = "café@example.com";
    record.Password = "  pa ss=  ";
    TempDir dir;
    ASSERT_TRUE(writeConfigurationFile(record, dir.file("MMS.INT"), kLatin));
    Result<ConfigurationValues, FileError> values = readConfigurationFile(dir.file("MMS.INT"), kLatin);
    ASSERT_TRUE(values) << readFailureMessage(values.error());
    EXPECT_EQ(recordFromValues(values.value()), record);
}

#ifndef _WIN32
TEST(ConfigFileWriter, NewFileGetsTheUsualPermissions) {
    TempDir dir;
    ASSERT_TRUE(writeConfigurationFile(SettingsRecord{}, dir.file("MMS.INI"), kLatin));
    // The new file must get 0666 minus the process umask. umask can only be read by setting it, so
    // it is set to 0 and restored at once. With a mask of 022, for example, the expected mode is
    // 0644.
    const auto perms = std::filesystem::status(dir.file("MMS.INI")).permissions();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<unsigned>(perms), 0666u & ~static_cast<unsigned>(mask));
}
#endif

// One derivation: the input path, the separator in use, and the MMS.INI path expected from them.
struct PathCase {
    const char* path;
    char separator;
    const char* expected;
};

class ConfigurationFilePath : public testing::TestWithParam<PathCase> {};

TEST_P(ConfigurationFilePath, KeepsTheFolderPartUpToTheLastSeparator) {
    EXPECT_EQ(configurationFilePath(GetParam().path, GetParam().separator), GetParam().expected);
}

// Only the given separator counts. A path without it, or with only the other kind of slash, gives
// the bare name. A path with no trailing separator loses its last part, so "/media/card" yields
// "/media/MMS.INI". UNC paths and non-ASCII names are kept whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationFilePath,
    testing::Values(PathCase{"D:\\cam\\NET.CFG", '\\', "D:\\cam\\MMS.INI"},
                    PathCase{"D:\\cam\\", '\\', "D:\\cam\\MMS.INI"}, PathCase{"D:\\cam", '\\', "D:\\MMS.INI"},
                    PathCase{"", '\\', "MMS.INI"}, PathCase{"NET.CFG", '\\', "MMS.INI"},
                    PathCase{"D:cam", '\\', "MMS.INI"}, PathCase{"D:/cam/NET.CFG", '\\', "MMS.INI"},
                    PathCase{"\\\\host\\share\\cam\\NET.CFG", '\\', "\\\\host\\share\\cam\\MMS.INI"},
                    PathCase{"/media/card/NET.CFG", '/', "/media/card/MMS.INI"},
                    PathCase{"/media/card/", '/', "/media/card/MMS.INI"},
                    PathCase{"/media/card", '/', "/media/MMS.INI"}, PathCase{"/NET.CFG", '/', "/MMS.INI"},
                    PathCase{"", '/', "MMS.INI"}, PathCase{"card\\NET.CFG", '/', "MMS.INI"},
                    PathCase{"/media/ca rd/中文/NET.CFG", '/', "/media/ca rd/中文/MMS.INI"}),
    [](const testing::TestParamInfo<PathCase>& param) { return "Case" + std::to_string(param.index); });

TEST(ConfigurationFilePathLong, PathsLongerThan32767CharactersWork) {
    const std::string folder(40000, 'a');
    // The result is the whole 40000-character folder, then the separator and the name, with
    // nothing cut.
    EXPECT_EQ(configurationFilePath(folder + "\\NET.CFG", '\\'), folder + "\\MMS.INI");
}

}  // namespace
}  // namespace qx
