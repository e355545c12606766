/*
 * Checks how the configuration file is parsed and how unreadable files are reported. Most tests
 * build a well-formed file with layoutFile, change one part of it, and pass it to
 * parseConfigurationFile with a code page. The result is either the per-line values, indexed from
 * zero by line, or a FileError whose cause and line count are checked. readConfigurationFile and
 * readCameraFile take a path instead, and readFailureMessage turns their errors into the text the
 * user sees. foreignFormat is checked on its own for the verdict that goes into the message when a
 * file is not in the camera's format.
 */
#include <gtest/gtest.h>

#include <optional>

#include "model/config_file_reader.h"
#include "model/config_file_writer.h"
#include "support/temp_dir.h"
#include "ui/settings/file_messages.h"

namespace qx {
namespace {

// Code page given to every parse here unless a test names another, as the 936 below does.
constexpr unsigned kLatin = 1252;

// 25 lines in the layout, each "key" + "v<line>", ended by `end`.
std::string layoutFile(const std::string& end) {
    std::string text;
    for (std::size_t i = 0; i < kConfigurationLineCount; ++i) {
        text += std::string(kConfigurationLines[i].key) + (i == 0 ? "" : "v" + std::to_string(i + 1)) + end;
    }
    return text;
}

TEST(ConfigFileReader, CrOnlyAndCrLfLineEndsReadAlike) {
    const ConfigurationValues crlf = parseConfigurationFile(layoutFile("\r\n"), kLatin).value();
    const ConfigurationValues cr = parseConfigurationFile(layoutFile("\r"), kLatin).value();
    // A lone CR ends a line just as CR LF does, so both files split into the same 25 values.
    EXPECT_EQ(cr, crlf);
    EXPECT_EQ(crlf[1], "v2");
    EXPECT_EQ(crlf[24], "v25");
}

TEST(ConfigFileReader, LastLineMayEndAtTheEndOfTheFile) {
    std::string text = layoutFile("\r\n");
    text.resize(text.size() - 2);
    EXPECT_EQ(parseConfigurationFile(text, kLatin).value()[24], "v25");
}

TEST(ConfigFileReader, LfOnlyFileIsOneLineAndTooShort) {
    // LF alone is not a line end for the parser, so all 25 entries run together as one line and
    // the count stops at 1.
    Result<ConfigurationValues, FileError> values = parseConfigurationFile(layoutFile("\n"), kLatin);
    ASSERT_FALSE(values);
    EXPECT_EQ(values.error().cause, FileCause::TooFewLines);
    EXPECT_EQ(values.error().line, 1u);
}

TEST(ConfigFileReader, LoneLfStaysInTheValue) {
    std::string text = layoutFile("\r\n");
    text.replace(text.find("v2"), 2, "a\nb");
    EXPECT_EQ(parseConfigurationFile(text, kLatin).value()[1], "a\nb");
}

TEST(ConfigFileReader, LinesAfterThe25thAreIgnored) {
    const std::string text = layoutFile("\r\n") + "junk\r\n\xFF\xFF\r\n";
    EXPECT_TRUE(parseConfigurationFile(text, kLatin));
}

TEST(ConfigFileReader, ValuesAreCutAtFixedPositionsWhateverTheKeys) {
    std::string text;
    const char* lines[] = {"whatever", "IP=10.0.0.1", "", "I", "Port=80 = x ", "12345678"};
    for (const char* line : lines) text += std::string(line) + "\r\n";
    // Nineteen empty lines bring the file up to the 25 lines the parser needs.
    for (int i = 6; i < 25; ++i) text += "\r\n";
    const ConfigurationValues values = parseConfigurationFile(text, kLatin).value();
    EXPECT_EQ(values[1], "0.0.0.1") << "line 2 counts from character 5";
    EXPECT_EQ(values[2], "") << "an empty line empties its field";
    EXPECT_EQ(values[3], "") << "a line shorter than its position";
    EXPECT_EQ(values[4], "80 = x ");
    EXPECT_EQ(values[5], "8");
}

TEST(ConfigFileReader, TheLaterTwinLineDecides) {
    std::string text = layoutFile("\r\n");
    text.replace(text.find("eAPN=v18"), 8, "eAPN=late");
    text.replace(text.find("Reciver2=v22"), 12, "Reciver2=second");
    const SettingsRecord record = recordFromValues(parseConfigurationFile(text, kLatin).value());
    EXPECT_EQ(record.APN, "late");
    EXPECT_EQ(record.Email2, "second");
    EXPECT_EQ(record.Email1, "v21");
}

TEST(ConfigFileReader, CharacterPositionsCountCharactersNotBytes) {
    std::string text = layoutFile("\r\n");
    // "ä" is one byte in 1252 and one character: the URL still starts at character 5.
    text.replace(text.find("URL=v2"), 6, "\xE4RL=x\xE9");
    EXPECT_EQ(parseConfigurationFile(text, kLatin).value()[1], "xé");
    std::string chinese = layoutFile("\r\n");
    // Two double-byte characters in the first four of line 2: the value is still from character 5.
    chinese.replace(chinese.find("URL=v2"), 6, "\xD6\xD0\xCE\xC4==\xD6\xD0\xCE\xC4");
    // The same position rule holds in code page 936, where these characters take two bytes each.
    // Values come back converted out of the code page, so the expected values are written as
    // ordinary text.
    EXPECT_EQ(parseConfigurationFile(chinese, 936).value()[1], "中文");
}

TEST(ConfigFileReader, A24LineFileGivesNoValue) {
    std::string text = layoutFile("\r\n");
    // Cutting at the start of "Reciver5=" removes the 25th line whole and leaves 24 lines, each
    // ended by CR LF. The error reports that count.
    text.resize(text.rfind("Reciver5="));
    Result<ConfigurationValues, FileError> values = parseConfigurationFile(text, kLatin);
    ASSERT_FALSE(values);
    EXPECT_EQ(values.error().cause, FileCause::TooFewLines);
    EXPECT_EQ(values.error().line, 24u);
}

TEST(ConfigFileReader, MissingFileNamesItAndItsFolder) {
    test::TempDir dir;
    // The file is written as MMS.INI but read as MMS.INT, so the folder exists while the file does
    // not. The message names both.
    test::writeBytes(dir.file("MMS.INI"), layoutFile("\r\n"));
    Result<ConfigurationValues, FileError> values = readConfigurationFile(dir.file("MMS.INT"), kLatin);
    ASSERT_FALSE(values);
    EXPECT_EQ(readFailureMessage(values.error()), "Cannot read \"" + dir.file("MMS.INT") +
                                                      "\": the file does not exist in the folder \"" +
                                                      dir.path().string() + "\".");
}

TEST(ConfigFileReader, ShortFileErrorNamesTheFile) {
    test::TempDir dir;
    // A file of two CR LF lines is too short, and the message gives the count found against the 25
    // required.
    test::writeBytes(dir.file("MMS.INT"), "[MMS]\r\nURL=x\r\n");
    Result<ConfigurationValues, FileError> values = readConfigurationFile(dir.file("MMS.INT"), kLatin);
    ASSERT_FALSE(values);
    EXPECT_EQ(readFailureMessage(values.error()),
              "Cannot read \"" + dir.file("MMS.INT") + "\": it has 2 lines, but a configuration file has 25.");
}

// A file in another format is named for what it looks like; the camera's own, however odd its
// values, is read by position.
TEST(ConfigFileReader, FileInAnotherFormatIsNamedForWhatItLooksLike) {
    using namespace std::string_literals;
    // own is the camera's format. utf16 puts a NUL after each of its bytes, which is how UTF-16
    // little-endian encodes ASCII text.
    const std::string own = layoutFile("\r\n");
    std::string utf16;
    for (const char c : own) utf16 += std::string(1, c) + '\0';
    // The "s" suffix keeps the embedded NULs of the big-endian case, which a plain literal would
    // cut at the first NUL.
    const struct {
        std::string bytes;
        std::optional<std::string> looks;
    } cases[] = {
        {own, std::nullopt},
        {layoutFile("\r"), std::nullopt},
        {"[MMS]\r", std::nullopt},
        {"\xFF\xFE" + utf16,
         "it is UTF-16 text (it begins with a byte-order mark), while the camera reads one or two "
         "bytes per character in the code page that \"Generate\" writes"},
        {"\xFE\xFF\0[\0M"s,
         "it is UTF-16 text (it begins with a byte-order mark), while the camera reads one or two "
         "bytes per character in the code page that \"Generate\" writes"},
        {utf16, "it holds NUL bytes, as UTF-16 text or a file that is not text does"},
        {"\xEF\xBB\xBF" + own,
         "it begins with a UTF-8 byte-order mark, which the camera would take as part of its "
         "first line"},
        {"[MMS]\nURL=x\n", "its lines end in LF alone, while the camera's lines end in CR LF"},
        {"[mms]\r\n", "its first line is not \"[MMS]\", the line that the camera's file begins with"},
        {"[MMS] \r\n", "its first line is not \"[MMS]\", the line that the camera's file begins with"},
        {"", "its first line is not \"[MMS]\", the line that the camera's file begins with"},
    };
    // The verdicts fix the order of the checks. A byte-order mark is reported before the NULs that
    // follow it, the UTF-8 mark before the first line it spoils, and LF-only endings before a
    // first line that, left unsplit, runs on. "[MMS]\r" alone passes, while case and a trailing
    // space both count.
    for (const auto& c : cases) EXPECT_EQ(foreignFormat(c.bytes), c.looks) << testing::PrintToString(c.bytes);

    test::TempDir dir;
    test::writeBytes(dir.file("MMS.INI"), "\xFF\xFE" + utf16);
    // readCameraFile takes no code page. It refuses a foreign file, with the verdict placed after
    // "it is not in the camera's format:". Once the same path holds the camera's own layout, it
    // reads without error.
    Result<ConfigurationValues, FileError> values = readCameraFile(dir.file("MMS.INI"));
    ASSERT_FALSE(values);
    EXPECT_EQ(readFailureMessage(values.error()),
              "Cannot read \"" + dir.file("MMS.INI") +
                  "\": it is not in the camera's format: it is UTF-16 text (it "
                  "begins with a byte-order mark), while the camera reads one or two bytes per character in the code "
                  "page that \"Generate\" writes.");
    test::writeBytes(dir.file("MMS.INI"), own);
    EXPECT_TRUE(readCameraFile(dir.file("MMS.INI")));
}

}  // namespace
}  // namespace qx
