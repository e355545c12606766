// "qx410-ini show": a file that "generate" wrote is printed back value for value, as a listing
// under the window's labels and as JSON that a real parser reads.
#include <gtest/gtest.h>

#include "cli_run.h"
#include "model/config_file_reader.h"
#include "model/config_file_writer.h"
#include "model/settings_record.h"
#include "support/temp_dir.h"
#include "ui/settings/file_messages.h"

namespace qx {
namespace {

using test::ProgramRun;
using test::readBytes;
using test::runCli;
using test::TempDir;
using test::utf8;
using test::writeBytes;

// Every field different, with the blanks and "=" that a value may hold.
const std::vector<std::string> kEveryField{"generate",      "--manual",
                                           "--apn",         "my.apn",
                                           "--url",         "mms.example.net:8002/",
                                           "--ip",          "10.1.2.3",
                                           "--port",        "8080",
                                           "--phone",       "+49 30 1",
                                           "--phone",       "+49 30 2",
                                           "--phone",       "+49 30 3",
                                           "--phone",       "+49 30 4",
                                           "--phone",       "+49 30 5",
                                           "--email",       "a1@example.com",
                                           "--email",       "a2@example.com",
                                           "--email",       "a3@example.com",
                                           "--email",       "a4@example.com",
                                           "--email",       "a5@example.com",
                                           "--smtp-server", "smtp.example.com",
                                           "--smtp-port",   "587",
                                           "--sender",      "camera@example.com",
                                           "--password",    "p=w d "};

// The expected listing for kEveryField. Sections follow the window's labels, not the order of the
// arguments: the mail-server fields come before the five emails, and "Server Setting" appears
// twice. The trailing blank of the password is kept.
const char* const kEveryFieldListing =
    "GPRS Setting\n"
    "  APN       my.apn\n"
    "Server Setting\n"
    "  URL       mms.example.net:8002/\n"
    "  IP        10.1.2.3\n"
    "  Port      8080\n"
    "Phone Setting\n"
    "  Phone 1   +49 30 1\n"
    "  Phone 2   +49 30 2\n"
    "  Phone 3   +49 30 3\n"
    "  Phone 4   +49 30 4\n"
    "  Phone 5   +49 30 5\n"
    "Server Setting\n"
    "  Server    smtp.example.com\n"
    "  Port      587\n"
    "  Email     camera@example.com\n"
    "  Password  p=w d \n"
    "Email Setting\n"
    "  Email 1   a1@example.com\n"
    "  Email 2   a2@example.com\n"
    "  Email 3   a3@example.com\n"
    "  Email 4   a4@example.com\n"
    "  Email 5   a5@example.com\n";

// Appends the output folder, with its separator, as the last argument and returns the path of the
// MMS.INI it should hold. EXPECT rather than ASSERT lets a failed generate still return, and the
// read that follows then fails too.
std::string generated(const TempDir& folder, std::vector<std::string> arguments) {
    arguments.push_back(utf8(folder.path()) + kNativeSeparator);
    const ProgramRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return utf8(folder.path() / "MMS.INI");
}

// Each member of the parsed object as name=value, one per line, in the object's order.
std::string membersOf(const nlohmann::ordered_json& object) {
    // ordered_json keeps the members in the order read, so comparing these strings checks names,
    // values and order at once.
    std::string text;
    for (const auto& [name, value] : object.items()) text += name + "=" + test::textOrNone(value) + "\n";
    return text;
}

// Walks kSettingsFields through its member pointers, so the expected text has each binding's name
// in table order.
std::string membersOf(const SettingsRecord& record) {
    std::string text;
    for (const FieldBinding& binding : kSettingsFields)
        text += std::string(binding.name) + "=" + record.*binding.field + "\n";
    return text;
}

TEST(CliShow, PrintsEveryValueOfAGeneratedFileUnderItsLabel) {
    TempDir folder;
    const std::string file = generated(folder, kEveryField);
    const ProgramRun show = runCli({"show", file});
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_EQ(show.out, kEveryFieldListing);
    EXPECT_EQ(show.err, "");
}

// The JSON must have exactly the members of kSettingsFields, in that order, with the values of
// kEveryField.
TEST(CliShow, JsonOfAGeneratedFileParsesToEveryField) {
    TempDir folder;
    const std::string file = generated(folder, kEveryField);
    const ProgramRun show = runCli({"show", "--json", file});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    const nlohmann::ordered_json parsed = test::parsedJson(show.out);

    SettingsRecord expected;
    expected.URL = "mms.example.net:8002/";
    expected.APN = "my.apn";
    expected.IP = "10.1.2.3";
    expected.Port = "8080";
    expected.Phone1 = "+49 30 1";
    expected.Phone2 = "+49 30 2";
    expected.Phone3 = "+49 30 3";
    expected.Phone4 = "+49 30 4";
    expected.Phone5 = "+49 30 5";
    expected.Email1 = "a1@example.com";
    expected.Email2 = "a2@example.com";
    expected.Email3 = "a3@example.com";
    expected.Email4 = "a4@example.com";
    expected.Email5 = "a5@example.com";
    expected.Server = "smtp.example.com";
    expected.ePort = "587";
    expected.Sender = "camera@example.com";
    expected.Password = "p=w d ";
    EXPECT_EQ(membersOf(parsed), membersOf(expected));
}

// Values that JSON must escape, and characters beyond ASCII, survive the way through JSON.
TEST(CliShow, JsonCarriesQuotesBackslashesAndNonAsciiText) {
    TempDir folder;
    SettingsRecord record;
    // A quote and a backslash that JSON must escape, a non-ASCII letter and a tab, written
    // straight through the writer rather than through generate.
    record.APN = "a\"b\\c";
    record.Sender = "José";
    record.Password = "tab\there";
    const std::string file = utf8(folder.path() / "MMS.INI");
    {
        // Writing under the plain locale fixes the file's code page, whatever the test process's
        // own environment is.
        const test::ScopedEnvironment locale(test::localeSettings(test::kPlainLocale));
        ASSERT_TRUE(writeConfigurationFile(record, file).ok());
    }
    const ProgramRun show = runCli({"show", "--json", file});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    // Every output byte is below 0x80, yet the parsed value is "José", so non-ASCII characters
    // reach the output only as JSON escapes.
    for (unsigned char c : show.out) EXPECT_LT(c, 0x80) << "JSON output is ASCII";
    EXPECT_EQ(membersOf(test::parsedJson(show.out)), membersOf(record));
}

// A file on a card may hold terminal escape sequences: the listing shows them as code points,
// so they cannot recolour or retitle the terminal, while JSON carries the exact text.
TEST(CliShow, ListingShowsControlCharactersVisiblyAndJsonKeepsThem) {
    TempDir folder;
    std::string text;
    // Builds a file with every configuration line in order, all values empty except eAPN. Its
    // value holds ESC sequences, BEL, a bare LF and DEL, and the line still ends in CRLF.
    for (const ConfigurationLine& line : kConfigurationLines) {
        std::string value;
        if (line.key == "eAPN=") value = "\x1B[31mred\x1B]0;title\x07\n\x7F";
        text += std::string(line.key) + value + "\r\n";
    }
    const std::string file = utf8(folder.path() / "MMS.INI");
    writeBytes(file, text);
    const ProgramRun listing = runCli({"show", file});
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    // In the listing each control character becomes <U+XXXX>, while printable ASCII between them
    // stays as it is.
    EXPECT_NE(listing.out.find("  APN       <U+001B>[31mred<U+001B>]0;title<U+0007><U+000A><U+007F>\n"),
              std::string::npos)
        << listing.out;
    const ProgramRun json = runCli({"show", "--json", file});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(test::textOrNone(test::parsedJson(json.out).at("APN")), "\x1B[31mred\x1B]0;title\x07\n\x7F");

    // A message that quotes a name shows its control characters the same way.
    const ProgramRun missing = runCli({"show", utf8(folder.path() / "\x1B[2J.ini")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.find('\x1B'), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("<U+001B>[2J.ini"), std::string::npos) << missing.err;
}

TEST(CliShow, TheLaterOfTwoLinesOfAFieldDecides) {
    TempDir folder;
    std::string text;
    for (const ConfigurationLine& line : kConfigurationLines) {
        // Each line that binds a field gets its binding's name as its value, so a wrong mapping
        // shows as another field's name. Lines without a field stay empty.
        std::string value = line.field == nullptr ? "" : std::string(bindingOf(line.field).name);
        if (line.key == "eAPN=") value = "second apn";
        if (line.key == "Reciver3=") value = "second email";
        text += std::string(line.key) + value + "\r\n";
    }
    writeBytes(folder.path() / "MMS.INI", text);
    const ProgramRun show = runCli({"show", "--json", utf8(folder.path() / "MMS.INI")});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    const nlohmann::ordered_json parsed = test::parsedJson(show.out);
    // The values from the eAPN and Reciver3 lines are what the parsed APN and Email3 hold.
    EXPECT_EQ(test::textOrNone(parsed.at("APN")), "second apn");
    EXPECT_EQ(test::textOrNone(parsed.at("Email3")), "second email");
}

#ifndef _WIN32
// The listing goes out in the terminal's encoding: GB2312 bytes in a GB2312 terminal, and in a
// Latin-1 terminal the code point of a character that Latin-1 lacks.
struct EncodedShow {
    std::string name;
    std::string locale;
    unsigned fileCodePage;
    std::string sender;
    std::string expectedLine;
};

// Lets gtest print a case by its name alone.
void PrintTo(const EncodedShow& c, std::ostream* out) {
    *out << c.name;
}

class CliShowEncoding : public testing::TestWithParam<EncodedShow> {};

TEST_P(CliShowEncoding, WritesTheTerminalsEncoding) {
    const EncodedShow& c = GetParam();
    {
        // The locale's check runs inside its own scope, so the environment is restored before the
        // file is written and the program is run.
        const test::ScopedEnvironment locale(test::localeSettings(c.locale));
        if (!test::localeAvailable(c.locale)) GTEST_SKIP() << "the locale " << c.locale << " is not installed";
        ASSERT_EQ(test::modelCodePage(), c.fileCodePage);
    }
    TempDir folder;
    SettingsRecord record;
    record.Sender = c.sender;
    const std::string file = utf8(folder.path() / "MMS.INI");
    // The file is written in the case's code page, so show must decode it from that code page and
    // then encode it for the terminal's locale.
    ASSERT_TRUE(writeConfigurationFile(record, file, c.fileCodePage).ok());
    const ProgramRun show = runCli({"show", file}, c.locale);
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_NE(show.out.find("\n  Email     " + c.expectedLine + "\n"), std::string::npos) << show.out;
}

// Under zh_CN the two characters come out as their code page bytes, and under UTF-8 unchanged.
// Latin-1 holds é but not €, so € falls back to <U+20AC>.
INSTANTIATE_TEST_SUITE_P(Locales, CliShowEncoding,
                         testing::Values(EncodedShow{"Gb2312", "zh_CN", 936, "张三", "\xD5\xC5\xC8\xFD"},
                                         EncodedShow{"Utf8", "zh_CN.UTF-8", 936, "张三", "张三"},
                                         EncodedShow{"Latin1", "en_US.ISO-8859-1", 1252, "José 5€",
                                                     "Jos\xE9 5<U+20AC>"}),
                         [](const testing::TestParamInfo<EncodedShow>& param) { return param.param.name; });
#endif

// A file that cannot be read: the reader's own text, exit status 1, and no value printed.
TEST(CliShow, MissingOrShortFileIsAUserErrorWithTheReadersText) {
    TempDir folder;
    std::string shortFile;
    // The short file has every configuration line but the last, each with value x.
    for (std::size_t i = 0; i + 1 < kConfigurationLineCount; ++i)
        shortFile += std::string(kConfigurationLines[i].key) + "x\r\n";
    writeBytes(folder.path() / "short.ini", shortFile);
    writeBytes(folder.path() / "lf-only.ini", std::string("[MMS]\nURL=x\n"));
    // The explicit length of 16 keeps the embedded NULs, which the literal alone would cut off at
    // the first one. The file starts with the FF FE byte order mark.
    writeBytes(folder.path() / "utf16.ini", std::string("\xFF\xFE[\0M\0M\0S\0]\0\r\0\n\0", 16));
    for (const std::string name : {"missing.ini", "short.ini", "lf-only.ini", "utf16.ini"}) {
        const std::string file = utf8(folder.path() / name);
        // The expected text comes from the reader's own failure for the same file, so the test
        // follows the reader's wording rather than repeating it.
        const Result<ConfigurationValues, FileError> read = readCameraFile(file);
        ASSERT_FALSE(read.ok()) << name;
        for (const char* json : {"", "--json"}) {
            std::vector<std::string> arguments{"show", file};
            // The same file is run without and with --json, and both must leave stdout empty and
            // exit with 1.
            if (*json != '\0') arguments.insert(arguments.begin() + 1, json);
            const ProgramRun show = runCli(arguments);
            EXPECT_EQ(show.exitCode, 1) << name;
            EXPECT_EQ(show.out, "") << name;
            EXPECT_EQ(show.err, "qx410-ini: " + readFailureMessage(read.error()) + "\n") << name;
        }
    }
}

}  // namespace
}  // namespace qx
