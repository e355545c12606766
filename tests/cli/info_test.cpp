// "qx410-ini info": the code page that MMS.INI is written in, and where it comes from.
#include <gtest/gtest.h>

#include "cli_run.h"
#include "model/code_page.h"

namespace qx {
namespace {

using test::ProgramRun;

#ifdef _WIN32
TEST(CliInfo, NamesTheSystemsAnsiCodePage) {
    const ProgramRun run = test::runCli({"info"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const unsigned codePage = activeCodePage();
    EXPECT_EQ(run.out, "Code page  " + std::to_string(codePage) + (codePage == kUtf8CodePage ? " (UTF-8)" : "") +
                           ", the system's ANSI code page\n");
}
#else
struct InfoCase {
    std::optional<std::string> lcAll, lcCtype, lang;
    std::string expected;
};

// The locale variables are read as setlocale reads them: LC_ALL, then LC_CTYPE, then LANG.
TEST(CliInfo, NamesTheCodePageAndTheLocaleItComesFrom) {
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
    for (const InfoCase& c : cases) {
        const ProgramRun run = test::runProgram(test::cliProgram(), {"info"},
                                                {{"LC_ALL", c.lcAll}, {"LC_CTYPE", c.lcCtype}, {"LANG", c.lang}});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, "");
    }
}
#endif

}  // namespace
}  // namespace qx
