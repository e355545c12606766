// "qx410-ini info": the code page that MMS.INI is written in, and where it comes from.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "cli_run.h"
#include "model/code_page.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::ProgramRun;

// A small provider database of a known day, and the line that "info" gives for it.
struct Database {
    // dir is declared before file, so its directory exists when the file initializer calls
    // dir.path().
    test::TempDir dir;
    std::string file = test::utf8(dir.path() / "serviceproviders.xml");

    Database() {
        // One country holding two providers matches the "1 country, 2 operators" in line().
        test::writeBytes(std::filesystem::path(std::u8string(file.begin(), file.end())),
                         "<serviceproviders format=\"2.0\"><country code=\"de\"><provider><name>V</name></provider>"
                         "<provider><name>W</name></provider></country></serviceproviders>");
        using namespace std::chrono;
        // The time is noon UTC on 2023-04-16, so any conversion to a zone less than twelve hours
        // away still gives that day.
        std::filesystem::last_write_time(
            std::filesystem::path(std::u8string(file.begin(), file.end())),
            file_clock::from_sys(sys_seconds{sys_days{year{2023} / April / 16}} + seconds{12 * 3600}));
    }

    // Every test expects this to be the final line of "info" output.
    std::string line() const {
        return "Providers  " + file + ", format 2.0: 1 country, 2 operators; the file is of 2023-04-16\n";
    }
};

TEST(CliInfo, NamesTheProviderDatabaseOrSaysItIsNotThere) {
    const Database database;
    const ProgramRun run = test::runCli({"info", "--providers-file", database.file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with(database.line())) << run.out;

    // none.xml is never created in the temporary directory, and a missing database still gives
    // exit code 0.
    const std::string missing = test::utf8(database.dir.path() / "none.xml");
    const ProgramRun none = test::runCli({"info", "--providers-file", missing});
    EXPECT_EQ(none.exitCode, 0) << none.err;
    EXPECT_TRUE(none.out.ends_with("Providers  " + missing +
                                   ": not there (install mobile-broadband-provider-info, or name a copy with "
                                   "--providers-file)\n"))
        << none.out;
}

#ifdef _WIN32
TEST(CliInfo, NamesTheSystemsAnsiCodePage) {
    const Database database;
    const ProgramRun run = test::runCli({"info", "--providers-file", database.file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The " (UTF-8)" suffix appears only when the active code page equals kUtf8CodePage, and no
    // Locale line is printed on Windows.
    const unsigned codePage = activeCodePage();
    EXPECT_EQ(run.out, "Code page  " + std::to_string(codePage) + (codePage == kUtf8CodePage ? " (UTF-8)" : "") +
                           ", the system's ANSI code page\n" + database.line());
}
#else
// An empty optional removes the variable from the child's environment, while an empty string sets
// it to empty.
struct InfoCase {
    std::optional<std::string> lcAll, lcCtype, lang;
    std::string expected;
};

// The locale variables are read as setlocale reads them: LC_ALL, then LC_CTYPE, then LANG.
TEST(CliInfo, NamesTheCodePageAndTheLocaleItComesFrom) {
    // LC_ALL beats both others in case one; an empty LC_ALL is skipped in case two, so LANG
    // decides; LC_CTYPE beats LANG in case three; an unknown locale falls back to 1252 but is
    // still named; and with none set, no Locale line appears.
    const std::vector<InfoCase> cases{
        {"zh_MO.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8",
         "Code page  950, the Windows ANSI code page of the locale\nLocale     zh_MO.UTF-8 (LC_ALL)\n"},
        {"", std::nullopt, "sr_RS.UTF-8@latin",
         "Code page  1250, the Windows ANSI code page of the locale\nLocale     sr_RS.UTF-8@latin (LANG)\n"},
        {std::nullopt, "kk_KZ.UTF-8", "ja_JP.UTF-8",
         "Code page  65001 (UTF-8), the Windows ANSI code page of the locale\nLocale     kk_KZ.UTF-8 (LC_CTYPE)\n"},
        {std::nullopt, std::nullopt, "xx_YY.UTF-8",
         "Code page  1252, the fallback: no Windows code page is known for the locale\n"
         "Locale     xx_YY.UTF-8 (LANG)\n"},
        {std::nullopt, std::nullopt, std::nullopt,
         "Code page  1252, the fallback: none of LC_ALL, LC_CTYPE and LANG names a locale\n"},
    };
    const Database database;
    for (const InfoCase& c : cases) {
        // Each variable is overridden, never inherited from the test's own environment.
        const ProgramRun run = test::runProgram(test::cliProgram(), {"info", "--providers-file", database.file},
                                                {{"LC_ALL", c.lcAll}, {"LC_CTYPE", c.lcCtype}, {"LANG", c.lang}});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.expected + database.line());
        // No case, not even a fallback, writes anything to standard error.
        EXPECT_EQ(run.err, "");
    }
}
#endif

}  // namespace
}  // namespace qx
