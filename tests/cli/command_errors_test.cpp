// Exit statuses and messages of qx410-ini: 0 for success and help, 1 for a user error with one
// line on standard error, 2 for a command line that is wrong.
#include <gtest/gtest.h>

#include "cli_run.h"
#include "model/code_page.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::linesOf;
using test::ProgramRun;
using test::runCli;

// One command line and what must follow it: the exit status, and the pieces that the single line
// on standard error must contain.
struct ErrorCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> saying;  // parts of the one line on standard error
};

// Joins the arguments with single spaces, only for failure messages; an argument that holds a
// space is not quoted.
std::string joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + argument;
    return text;
}

// Every error case must print nothing on standard output and exactly one line on standard error,
// starting with "qx410-ini: " and ending in a newline. The ASSERT stops at more than one line, so
// the substring checks look only at a single line. An ASSERT in a void helper returns from the
// helper only, so the caller's loop goes on with the next case.
void expectError(const ErrorCase& c, const std::string& locale = test::kPlainLocale) {
    const ProgramRun run = runCli(c.arguments, locale);
    const std::string what = joined(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.err;
    EXPECT_EQ(run.out, "") << what;
    ASSERT_EQ(linesOf(run.err).size(), 1u) << what << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with("qx410-ini: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    for (const std::string& part : c.saying)
        EXPECT_NE(run.err.find(part), std::string::npos) << what << "\n" << run.err;
}

// Status 1 covers values the program understood but cannot use: an unknown country or operator, a
// country without a default, a field with a line break, an unreadable password file, or a listed
// operator that has no preset. Country names are matched with case counted, so "germany" fails.
// Each message names the listing command that shows the valid names, with a multi-word country
// quoted inside that command.
TEST(CliErrors, UserErrorsNameWhatIsWrongAndHowToListTheValidNames) {
    const ErrorCase cases[] = {
        {{"generate", "--country", "Narnia", "."}, 1, {"\"Narnia\"", "\"qx410-ini countries --all\""}},
        {{"generate", "--country", "germany", "."}, 1, {"\"germany\"", "countries --all"}},  // case counts
        {{"generate", "--country", "Italy", "--operator", "Roger", "."},
         1,
         {"\"Italy\" offers no operator \"Roger\"", "\"qx410-ini operators Italy\""}},
        {{"generate", "--country", "United Kingdom", "--operator", "Nokia", "."},
         1,
         {"knows no operator \"Nokia\"", "\"qx410-ini operators \"United Kingdom\"\""}},
        {{"generate", "--country", "Germany", "."},
         1,
         {"\"Germany\" has no default operator", "--operator", "\"qx410-ini operators Germany\""}},
        {{"generate", "--country", "Russia", "."}, 1, {"\"Russia\" has no default operator"}},
        {{"generate", "--phone", "12\n34", "."}, 1, {"--phone", "line break"}},
        {{"generate", "--password-file", "no-such-password-file", "."}, 1, {"no-such-password-file"}},
        {{"operators", "Atlantis"}, 1, {"\"Atlantis\"", "countries --all"}},
        {{"preset", "Atlantis"}, 1, {"\"Atlantis\"", "countries --all"}},
        {{"preset", "Germany"}, 1, {"\"Germany\" has no default operator"}},
        {{"preset", "Italy", "Telus"}, 1, {"\"Italy\" offers no operator \"Telus\""}},
        // Offered by the list, but missing from the preset table: the window would write nothing.
        {{"preset", "Australia", "Three"}, 1, {"no preset for \"Three\" of \"Australia\""}},
    };
    for (const ErrorCase& c : cases) expectError(c);
}

// Status 2 covers a command line that is malformed: no subcommand, an unknown option, a missing
// positional argument, an option that needs or excludes another, or an extra argument. The message
// names what is wrong and, where there is one, the help of the subcommand. The loops give six
// phones and six emails, numbered 0 to 5, which is one over the limit of five.
TEST(CliErrors, UsageErrorsPointToTheCommandsHelp) {
    std::vector<std::string> sixPhones{"generate"};
    for (int i = 0; i < 6; ++i) sixPhones.insert(sixPhones.end(), {"--phone", std::to_string(i)});
    sixPhones.push_back(".");
    std::vector<std::string> sixEmails{"generate"};
    for (int i = 0; i < 6; ++i) sixEmails.insert(sixEmails.end(), {"--email", std::to_string(i)});
    sixEmails.push_back(".");
    const ErrorCase cases[] = {
        {{}, 2, {"\"qx410-ini --help\""}},
        {{"frobnicate"}, 2, {"frobnicate", "\"qx410-ini --help\""}},
        {{"generate"}, 2, {"PATH", "\"qx410-ini generate --help\""}},
        {{"generate", "--operator", "TIM", "."}, 2, {"--operator requires --country"}},
        {{"generate", "--manual", "--country", "Italy", "."}, 2, {"--country", "--manual"}},
        {{"generate", "--apn", "my.apn", "."}, 2, {"--apn requires --manual"}},
        {{"generate", "--password", "a", "--password-file", "-", "."}, 2, {"--password", "--password-file"}},
        {{"generate", "--bogus", "."}, 2, {"--bogus"}},
        {{"generate", ".", "extra"}, 2, {"extra"}},
        {sixPhones, 2, {"--phone", "five"}},
        {sixEmails, 2, {"--email", "five"}},
        {{"show"}, 2, {"FILE", "\"qx410-ini show --help\""}},
        {{"operators"}, 2, {"COUNTRY", "\"qx410-ini operators --help\""}},
        {{"countries", "--every"}, 2, {"--every", "\"qx410-ini countries --help\""}},
        {{"preset"}, 2, {"COUNTRY"}},
    };
    for (const ErrorCase& c : cases) expectError(c);
}

// "--name=" with nothing after "=" gives the option an empty value; it never takes the
// argument after it.
TEST(CliErrors, AnEmptyValueAfterTheEqualsSignIsTheValue) {
    // "--country=" followed by "--phone=1" fails on the country "" and does not take "--phone=1"
    // as its value. After "--sender=", "--bogus" is still seen as an unknown option, with status
    // 2. The last case gives --operator before --country, so that dependency does not hang on
    // order.
    const ErrorCase cases[] = {
        {{"generate", "--country=", "--phone=1", "."}, 1, {"knows no country \"\""}},
        {{"generate", "--country=Italy", "--operator=", "."}, 1, {"knows no operator \"\""}},
        {{"generate", "--password-file=", "--phone=1", "."}, 1, {"Cannot read \"\""}},
        {{"generate", "--sender=", "--bogus", "."}, 2, {"--bogus"}},
        {{"generate", "--operator=", "--country=Italy", "."}, 1, {"knows no operator \"\""}},
    };
    for (const ErrorCase& c : cases) expectError(c);
}

// Help counts as success: status 0, the usage line on standard output and nothing on standard
// error, for the top level and for every subcommand; "-h" is accepted as well as "--help". The
// generate help must name every option it takes and must mention "countries --all".
TEST(CliErrors, HelpOnEveryLevelGoesToStandardOutput) {
    const struct {
        std::vector<std::string> arguments;
        std::string usage;
    } cases[] = {
        {{"--help"}, "Usage: qx410-ini [OPTIONS] SUBCOMMAND"},
        {{"generate", "--help"}, "Usage: qx410-ini generate [OPTIONS] PATH"},
        {{"show", "-h"}, "Usage: qx410-ini show [OPTIONS] FILE"},
        {{"countries", "--help"}, "Usage: qx410-ini countries [OPTIONS]"},
        {{"operators", "--help"}, "Usage: qx410-ini operators [OPTIONS] COUNTRY"},
        {{"preset", "--help"}, "Usage: qx410-ini preset [OPTIONS] COUNTRY [OPERATOR]"},
        {{"presets", "--help"}, "Usage: qx410-ini presets [OPTIONS]"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << joined(c.arguments) << "\n" << run.err;
        EXPECT_NE(run.out.find(c.usage), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
    const ProgramRun generateHelp = runCli({"generate", "--help"});
    for (const char* option :
         {"--country", "--operator", "--manual", "--apn", "--url", "--ip", "--port", "--phone", "--email",
          "--smtp-server", "--smtp-port", "--sender", "--password", "--password-file", "--verbose"}) {
        EXPECT_NE(generateHelp.out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(generateHelp.out.find("countries --all"), std::string::npos) << "says which country names it takes";
}

// The expected output is taken from QX_PROJECT_VERSION, so this test follows the version without
// being edited.
TEST(CliErrors, VersionIsTheProjectsOne) {
    // The one version of the project, the one the package and the Windows zip carry.
    const ProgramRun run = runCli({"--version"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("qx410-ini ") + QX_PROJECT_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

// Germany has no default operator, so the command fails before it writes anything, and the folder
// must still be empty afterwards.
TEST(CliErrors, NothingIsWrittenAfterAUserError) {
    test::TempDir folder;
    const std::string path = folder.file("");
    const ErrorCase c{{"generate", "--country", "Germany", "--phone", "1", "--email", "e", path}, 1, {"Germany"}};
    expectError(c);
    EXPECT_EQ(test::listFolder(folder.path()), "");
}

#ifndef _WIN32
// Bytes that are not text of the terminal's encoding are refused for a field, naming the
// argument.
TEST(CliErrors, ArgumentsThatAreNotTextOfTheLocale) {
    // Under the plain locale, arguments are read as UTF-8, so a cut-off byte sequence is refused.
    // The arguments are counted from "generate" as 1, which makes the sender's value argument 3.
    expectError({{"generate", "--sender", "caf\xC3", "."}, 1, {"argument 3 is not UTF-8 text"}});
    {
        // The locale is set only while checking that the C library can load zh_CN, so the check
        // sees the test-built locales through LOCPATH. The environment is restored before the
        // second run, which runCli sets up for itself.
        const test::ScopedEnvironment locale(test::localeSettings("zh_CN"));
        if (!test::localeAvailable("zh_CN")) GTEST_SKIP() << "the locale zh_CN is not installed";
    }
    expectError(
        {{"generate", "--sender", "\xFF\xFF", "."}, 1, {"argument 3 is not text in the locale's encoding GB2312"}},
        "zh_CN");
}

// A file name is bytes: a folder whose name is not UTF-8 is written into, and a message shows
// such a name with its bytes escaped.
TEST(CliErrors, FolderNamesThatAreNotTextStillWork) {
    // The folder name holds bytes that are not UTF-8; generate must still write MMS.INI into it,
    // and show must read the file back. For a path that does not exist, the message shows the raw
    // byte escaped as "<0xFF>".
    test::TempDir dir;
    const std::string folder = dir.file("card\xFF\xFE");
    std::filesystem::create_directory(folder);
    const ProgramRun written = runCli({"generate", "--phone", "1", "--email", "a@b.c", folder + "/"});
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "Create configure file success.\n");
    EXPECT_EQ(test::listFolder(folder), "MMS.INI");
    const ProgramRun shown = runCli({"show", folder + "/MMS.INI"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;

    expectError({{"show", dir.file("gone\xFF/MMS.INI")}, 1, {"gone<0xFF>", "does not exist"}});
}
#endif

}  // namespace
}  // namespace qx
