// "qx410-ini generate" against the settings window itself: for each case the same inputs are
// made once by the real program and once in this process's headless window, and the two files
// must be the same bytes, with the same messages.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "catalogue/operator_catalogue.h"
#include "cli_run.h"
#include "model/code_page.h"
#include "model/config_file_writer.h"
#include "support/scoped_mount.h"
#include "support/temp_dir.h"
#include "support/headless_run.h"
#include "ui/settings/preset_steps.h"

namespace qx {
namespace {

using test::EnvironmentSetting;
using test::HeadlessRun;
using test::listFolder;
using test::pick;
using test::ProgramRun;
using test::readBytes;
using test::runCli;
using test::TempDir;
using test::utf8;
using test::writeBytes;

// How PATH names the folder to write into.
enum class PathForm {
    Folder,               // the folder alone: the window's user would pick it with "..."
    FolderWithSeparator,  // typed into the Path field as it is
    FileInFolder,         // a file name, whose folder the window's rule takes
};

// One parameterised case: the command line to run, the window steps that must give the same file,
// and the environment that both runs share.
struct GenerateCase {
    std::string name;
    std::vector<std::string> options;      // what follows "generate", PATH aside
    std::function<void(Form5&)> inWindow;  // the same inputs made in the settings window
    std::size_t warnings = 0;              // messages before the success text
    std::string expectedBytes;             // bytes that the file must hold
    PathForm path = PathForm::FolderWithSeparator;
    // Passed to localeSettings for both the child process and the headless window, so both run
    // under the same LC_ALL.
    std::string locale = test::kPlainLocale;
    unsigned codePage = 0;          // the ANSI code page the case needs; 0: any
    unsigned argumentCodePage = 0;  // arguments and input given in this code page (POSIX)
    std::string input = {};         // standard input, in UTF-8
    bool localeDefined = true;      // false: the C library has no such locale, as on a user's system
};

// Lets GoogleTest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const GenerateCase& c, std::ostream* out) {
    *out << c.name;
}

// The six mail values, in the order typeMail types them, so appending them to the options fills
// the same fields on both sides.
const std::vector<std::string> kMailOptions{"--phone",       "0123456789",         "--email",     "cam@example.com",
                                            "--smtp-server", "smtp.example.com",   "--smtp-port", "25",
                                            "--sender",      "camera@example.com", "--password",  "s3cret"};

// Each call matches one option of kMailOptions: Text7 phone, Text12 email, Text20 SMTP server,
// Text21 SMTP port, Text19 sender, Text18 password.
void typeMail(Form5& window) {
    window.textEdited(Form5Control::Text7, "0123456789");
    window.textEdited(Form5Control::Text12, "cam@example.com");
    window.textEdited(Form5Control::Text20, "smtp.example.com");
    window.textEdited(Form5Control::Text21, "25");
    window.textEdited(Form5Control::Text19, "camera@example.com");
    window.textEdited(Form5Control::Text18, "s3cret");
}

std::vector<std::string> withMail(std::vector<std::string> options) {
    options.insert(options.end(), kMailOptions.begin(), kMailOptions.end());
    return options;
}

// The expected bytes have CR LF on both sides of the APN line, so a match cannot be the tail of a
// longer line. Without a preset the function returns "no preset", which the file would have to
// contain word for word for the case to pass.
std::string apnLine(std::string_view country, std::string_view operatorName) {
    const OperatorPreset* preset = findPreset(country, operatorName);
    return preset == nullptr ? std::string("no preset") : "\r\nAPN=" + std::string(preset->apn) + "\r\n";
}

// The MMS lines of MMS.INI as an operator's preset fills them.
std::string mmsLines(std::string_view country, std::string_view operatorName) {
    // The four MMS lines, in the order the file is expected to hold them (URL, APN, IP, Port),
    // each ending in CR LF.
    const OperatorPreset* preset = findPreset(country, operatorName);
    if (preset == nullptr) return "no preset";
    return "URL=" + std::string(preset->url) + "\r\nAPN=" + std::string(preset->apn) +
           "\r\nIP=" + std::string(preset->ip) + "\r\nPort=" + std::string(preset->port) + "\r\n";
}

// Picks a country in the settings window. One that the "Country" list does not offer gets the
// same step as a picked one: typed into the selector, with the selector's step run on it.
void pickCountry(Form5& window, const std::string& country) {
    // pickItem returns false when the list lacks the country. The text must then be accepted as
    // typed, and the selector's step is run on it directly through the test access.
    if (window.pickItem(Form5Control::Combo3, country)) return;
    ASSERT_TRUE(window.textEdited(Form5Control::Combo3, country));
    window.unreachableForTests().selectorStep(Form5Control::Combo3);
}

// The TEST_P below runs each case once as a command and once in the window. The case's name
// becomes the test's name, so names must be unique and made only of letters, digits and
// underscores.
std::vector<GenerateCase> generateCases() {
    return {
        {.name = "AutoWithTheDefaultOperator",
         .options = withMail({"--country", "Canada"}),
         .inWindow =
             [](Form5& w) {
                 // Picking Canada alone applies its default operator, Roger, whose APN the file
                 // must show.
                 pick(w, Form5Control::Combo3, "Canada");
                 typeMail(w);
             },
         .expectedBytes = apnLine("Canada", "Roger")},
        {.name = "AutoWithAChosenOperator",
         .options = withMail({"--country", "United Kingdom", "--operator", "Vodafone"}),
         .inWindow =
             [](Form5& w) {
                 pick(w, Form5Control::Combo3, "United Kingdom");
                 pick(w, Form5Control::Combo4, "Vodafone");
                 typeMail(w);
             },
         .expectedBytes = apnLine("United Kingdom", "Vodafone")},
        {.name = "AutoWithACountryWidePreset",
         .options = withMail({"--country", "Ireland"}),
         .inWindow =
             [](Form5& w) {
                 // Ireland's preset is country-wide; apnLine finds it through Vodafone, the
                 // operator in Ireland's list.
                 pick(w, Form5Control::Combo3, "Ireland");
                 typeMail(w);
             },
         .expectedBytes = apnLine("Ireland", "Vodafone")},
        // Belgium is in the catalogue but not in the window's "Country" list, which a user cannot
        // pick from: its preset is typed in Manual mode, and the file is the one it would give.
        {.name = "AutoWithACountryOutsideTheWindowsList",
         .options = withMail({"--country", "Belgium", "--operator", "Proximus"}),
         .inWindow =
             [](Form5& w) {
                 // The list must not offer Belgium, or this would be an ordinary pick. Instead,
                 // the preset's values are typed into the Manual fields: Text1 APN, Text4 URL,
                 // Text5 IP and Text6 port.
                 EXPECT_FALSE(w.pickItem(Form5Control::Combo3, "Belgium"));
                 const OperatorPreset& preset = *findPreset("Belgium", "Proximus");
                 pick(w, Form5Control::Combo2, "Manual");
                 w.textEdited(Form5Control::Text1, std::string(preset.apn));
                 w.textEdited(Form5Control::Text4, std::string(preset.url));
                 w.textEdited(Form5Control::Text5, std::string(preset.ip));
                 w.textEdited(Form5Control::Text6, std::string(preset.port));
                 typeMail(w);
             },
         .expectedBytes = apnLine("Belgium", "Proximus")},
        // An operator that the list offers but the preset table lacks changes no field: the fields
        // keep the preset that picking the country applied, its default operator's.
        {.name = "AutoWithAnOperatorWithoutPresetKeepsTheDefaultOperatorsValues",
         .options = withMail({"--country", "Australia", "--operator", "Three"}),
         .inWindow =
             [](Form5& w) {
                 // Picking Australia applies its default operator, Optus. Three has no preset, so
                 // the expected MMS lines stay those of Optus.
                 pick(w, Form5Control::Combo3, "Australia");
                 pick(w, Form5Control::Combo4, "Three");
                 typeMail(w);
             },
         .expectedBytes = mmsLines("Australia", "Optus")},
        {.name = "CountryOutsideTheWindowsListWithAnOperatorWithoutPreset",
         .options = withMail({"--country", "Morocco", "--operator", "MarocTelecom"}),
         .inWindow =
             [](Form5& w) {
                 // Morocco is outside the window's list, so it goes through pickCountry's typed
                 // path. The expected lines are those of its default operator, IAM, as the verbose
                 // note in the test below spells out.
                 pickCountry(w, "Morocco");
                 pick(w, Form5Control::Combo4, "MarocTelecom");
                 typeMail(w);
             },
         .expectedBytes = "URL=mms:8002/\r\nAPN=Mmsiam\r\nIP=10.16.35.50\r\nPort=80\r\n"},
        {.name = "CountryOutsideTheWindowsListWithAnotherOperatorWithoutPreset",
         .options = withMail({"--country=Thailand", "--operator=DATC"}),
         .inWindow =
             [](Form5& w) {
                 // These options use the "--name=value" spelling, which covers that form on the
                 // path that goes through pickCountry.
                 pickCountry(w, "Thailand");
                 pick(w, Form5Control::Combo4, "DATC");
                 typeMail(w);
             },
         .expectedBytes = mmsLines("Thailand", "AIS")},
        // "--name=" with nothing after "=" is an empty value and never takes the next argument.
        {.name = "EmptyPhoneAfterTheEqualsSign",
         .options = {"--phone=", "--email=a"},
         .inWindow = [](Form5& w) { w.textEdited(Form5Control::Text12, "a"); },
         .warnings = 1,
         .expectedBytes = "Phone1=\r\nPhone2=\r\n"},
        {.name = "EmptyEmailAfterTheEqualsSignBeforeThePath",
         .options = {"--phone=1", "--email="},
         .inWindow = [](Form5& w) { w.textEdited(Form5Control::Text7, "1"); },
         .warnings = 1,
         .expectedBytes = "Phone1=1\r\n"},
        {.name = "EmptyMailAccountValuesAfterTheEqualsSign",
         .options = {"--phone=1", "--email=e",
                     "--smtp-server=", "--smtp-port=", "--sender=", "--password=", "--phone=2"},
         .inWindow =
             [](Form5& w) {
                 // The later --phone=2 becomes the second phone (Phone2=2). That could not happen
                 // if one of the empty "--x=" options had taken it as its value.
                 w.textEdited(Form5Control::Text7, "1");
                 w.textEdited(Form5Control::Text8, "2");
                 w.textEdited(Form5Control::Text12, "e");
             },
         .expectedBytes = "Phone2=2\r\n"},
        {.name = "EmptyManualValuesAfterTheEqualsSign",
         .options = {"--manual", "--apn=", "--url=mms.example.net", "--ip=", "--port=8080", "--phone=1", "--email=e"},
         .inWindow =
             [](Form5& w) {
                 // "--apn=" and "--ip=" are empty, and the window leaves Text1 and Text5
                 // untouched, so the file holds "APN=" and "IP=" with nothing after them.
                 pick(w, Form5Control::Combo2, "Manual");
                 w.textEdited(Form5Control::Text4, "mms.example.net");
                 w.textEdited(Form5Control::Text6, "8080");
                 w.textEdited(Form5Control::Text7, "1");
                 w.textEdited(Form5Control::Text12, "e");
             },
         .expectedBytes = "URL=mms.example.net\r\nAPN=\r\nIP=\r\nPort=8080\r\n"},
        {.name = "Manual",
         .options = withMail(
             {"--manual", "--apn", "my.apn", "--url", "mms.example.net:8002/", "--ip", "10.1.2.3", "--port", "8080"}),
         .inWindow =
             [](Form5& w) {
                 pick(w, Form5Control::Combo2, "Manual");
                 w.textEdited(Form5Control::Text1, "my.apn");
                 w.textEdited(Form5Control::Text4, "mms.example.net:8002/");
                 w.textEdited(Form5Control::Text5, "10.1.2.3");
                 w.textEdited(Form5Control::Text6, "8080");
                 typeMail(w);
             },
         .expectedBytes = "URL=mms.example.net:8002/\r\nAPN=my.apn\r\nIP=10.1.2.3\r\nPort=8080\r\n"},
        {.name = "BothWarnings",
         .options = {"--smtp-server", "smtp.example.com"},
         .inWindow = [](Form5& w) { w.textEdited(Form5Control::Text20, "smtp.example.com"); },
         .warnings = 2,
         .expectedBytes = "Phone1=\r\n"},
        {.name = "PhoneWarningOnly",
         .options = {"--email", "cam@example.com"},
         .inWindow = [](Form5& w) { w.textEdited(Form5Control::Text12, "cam@example.com"); },
         .warnings = 1,
         .expectedBytes = "Reciver1=cam@example.com\r\n"},
        {.name = "FivePhonesAndFiveEmailsInOrder",
         .options = {"--phone", "p1", "--email", "e1", "--phone", "p2", "--phone", "p3", "--email", "e2",
                     "--phone", "p4", "--phone", "p5", "--email", "e3", "--email", "e4", "--email", "e5"},
         .inWindow =
             [](Form5& w) {
                 using enum Form5Control;
                 // The i-th --phone fills the i-th phone field and the i-th --email the i-th email
                 // field, however the two options are interleaved on the command line.
                 constexpr Form5Control phones[] = {Text7, Text8, Text9, Text10, Text11};
                 constexpr Form5Control emails[] = {Text12, Text13, Text14, Text15, Text16};
                 for (int i = 0; i < 5; ++i) {
                     w.textEdited(phones[i], "p" + std::to_string(i + 1));
                     w.textEdited(emails[i], "e" + std::to_string(i + 1));
                 }
             },
         .expectedBytes =
             "Phone4=p4\r\nPhone5=p5\r\nEmail1=e1\r\nEmail2=e2\r\nEmail3=e3\r\nEmail4=e4\r\nEmail5=e5\r\n"},
        {.name = "PathAsAFolderWithoutSeparator",
         .options = withMail({"--country", "Italy"}),
         .inWindow =
             [](Form5& w) {
                 // With PathForm::Folder, generateInWindow answers the folder browser instead of
                 // typing the path.
                 pick(w, Form5Control::Combo3, "Italy");
                 typeMail(w);
             },
         .expectedBytes = apnLine("Italy", "TIM"),
         .path = PathForm::Folder},
        {.name = "PathAsAFileName",
         .options = withMail({"--country", "Italy"}),
         .inWindow =
             [](Form5& w) {
                 // PATH names the file camera.cfg; only its folder is used, and the file written
                 // is still MMS.INI.
                 pick(w, Form5Control::Combo3, "Italy");
                 typeMail(w);
             },
         .expectedBytes = apnLine("Italy", "TIM"),
         .path = PathForm::FileInFolder},
        {.name = "PasswordFromStandardInput",
         .options = {"--phone", "1", "--email", "e", "--password-file", "-"},
         .inWindow =
             [](Form5& w) {
                 // Only the first line of standard input is the password: CR LF is dropped, while
                 // the space and "=" are kept as they are.
                 w.textEdited(Form5Control::Text7, "1");
                 w.textEdited(Form5Control::Text12, "e");
                 w.textEdited(Form5Control::Text18, "pass word=1");
             },
         .expectedBytes = "Password=pass word=1\r\n",
         .input = "pass word=1\r\nnot the password\r\n"},
        // 中文 is D6 D0 CE C4 and 张三 D5 C5 C8 FD in code page 936.
        {.name = "ChineseUnderAChineseUtf8Locale",
         .options = {"--country", "China", "--phone", "1", "--email", "张三@例子.中国", "--password", "中文"},
         .inWindow =
             [](Form5& w) {
                 pick(w, Form5Control::Combo3, "China");
                 w.textEdited(Form5Control::Text7, "1");
                 w.textEdited(Form5Control::Text12, "张三@例子.中国");
                 w.textEdited(Form5Control::Text18, "中文");
             },
         .expectedBytes = "Password=\xD6\xD0\xCE\xC4\r\nReciver1=\xD5\xC5\xC8\xFD@",
         .locale = "zh_CN.UTF-8",
         .codePage = 936},
        // A Macao user types Chinese: Windows writes Big5, where 中文 is A4 A4 A4 E5. glibc defines
        // no zh_MO locale, so the arguments arrive as the terminal's UTF-8.
        {.name = "ChineseUnderAMacaoLocale",
         .options = {"--manual", "--apn", "中文", "--phone", "1", "--email", "e"},
         .inWindow =
             [](Form5& w) {
                 // zh_MO.UTF-8 is still passed as LC_ALL, but localeDefined is false, so the
                 // availability check is skipped; the model must still report code page 950.
                 pick(w, Form5Control::Combo2, "Manual");
                 w.textEdited(Form5Control::Text1, "中文");
                 w.textEdited(Form5Control::Text7, "1");
                 w.textEdited(Form5Control::Text12, "e");
             },
         .expectedBytes = "\r\nAPN=\xA4\xA4\xA4\xE5\r\n",
         .locale = "zh_MO.UTF-8",
         .codePage = 950,
         .localeDefined = false},
        // Serbian in Latin script is code page 1250, where Đ is D0; Cyrillic Serbian is 1251.
        {.name = "SerbianLatinLocale",
         .options = {"--manual", "--apn", "Đ", "--phone", "1", "--email", "e"},
         .inWindow =
             [](Form5& w) {
                 pick(w, Form5Control::Combo2, "Manual");
                 w.textEdited(Form5Control::Text1, "Đ");
                 w.textEdited(Form5Control::Text7, "1");
                 w.textEdited(Form5Control::Text12, "e");
             },
         .expectedBytes = "\r\nAPN=\xD0\r\n",
         .locale = "sr_RS.UTF-8@latin",
         .codePage = 1250},
        // Windows gives Kazakh no legacy code page: the file is UTF-8, whatever the script.
        {.name = "KazakhLocaleWritesUtf8",
         .options = {"--manual", "--apn", "Қазақ", "--phone", "1", "--email", "e", "--password", "中文€"},
         .inWindow =
             [](Form5& w) {
                 pick(w, Form5Control::Combo2, "Manual");
                 w.textEdited(Form5Control::Text1, "Қазақ");
                 w.textEdited(Form5Control::Text7, "1");
                 w.textEdited(Form5Control::Text12, "e");
                 w.textEdited(Form5Control::Text18, "中文€");
             },
         .expectedBytes = "\r\nAPN=\xD2\x9A\xD0\xB0\xD0\xB7\xD0\xB0\xD2\x9B\r\n",
         .locale = "kk_KZ.UTF-8",
         .codePage = 65001},
#ifndef _WIN32
        // A GB2312 terminal: the arguments and the password on standard input arrive as GB2312 bytes.
        {.name = "ChineseUnderAGb2312Locale",
         .options = {"--country", "China", "--phone", "1", "--email", "张三", "--password-file", "-"},
         .inWindow =
             [](Form5& w) {
                 // For the child, inCodePage turns the options and standard input into code page
                 // 936, while the window gets the case's UTF-8 texts; both files must still match.
                 pick(w, Form5Control::Combo3, "China");
                 w.textEdited(Form5Control::Text7, "1");
                 w.textEdited(Form5Control::Text12, "张三");
                 w.textEdited(Form5Control::Text18, "中文");
             },
         .expectedBytes = "Password=\xD6\xD0\xCE\xC4\r\nReciver1=\xD5\xC5\xC8\xFD\r\n",
         .locale = "zh_CN",
         .codePage = 936,
         .argumentCodePage = 936,
         .input = "中文\n"},
#endif
    };
}

// FolderWithSeparator appends kNativeSeparator, and FileInFolder appends a file name under the
// folder. The final return is reached only for a value outside the enum.
std::string pathText(PathForm form, const std::filesystem::path& folder) {
    switch (form) {
        case PathForm::Folder:
            return utf8(folder);
        case PathForm::FolderWithSeparator:
            return utf8(folder) + kNativeSeparator;
        case PathForm::FileInFolder:
            return utf8(folder / "camera.cfg");
    }
    return {};
}

// Code page 0 leaves the text as UTF-8. Text that cannot be converted becomes a marker string in
// its place, so the run differs visibly instead of aborting.
std::string inCodePage(const std::string& text, unsigned codePage) {
    if (codePage == 0) return text;
    Result<std::string> bytes = toCodePage(text, codePage);
    return bytes ? bytes.value() : "(not in code page " + std::to_string(codePage) + ")";
}

struct WindowOutcome {
    std::vector<std::string> messages;
    std::string file;
};

// The ScopedEnvironment lives until the function returns, so the window's write also happens under
// the case's locale. The Folder form answers the folder browser and clicks Command4; the other
// forms type the path into Text17. Command2 writes the file, and the messages shown are returned
// together with the bytes of MMS.INI.
WindowOutcome generateInWindow(const GenerateCase& c, const std::filesystem::path& folder) {
    const test::ScopedEnvironment locale(test::localeSettings(c.locale));
    HeadlessRun run;
    Form5& window = run.openSettings();
    c.inWindow(window);
    if (c.path == PathForm::Folder) {
        run.platform.answerFolderBrowser(utf8(folder));
        window.clicked(Form5Control::Command4);
    } else {
        window.textEdited(Form5Control::Text17, pathText(c.path, folder));
    }
    window.clicked(Form5Control::Command2);
    return {run.platform.messages, readBytes(folder / "MMS.INI")};
}

// Every message but the last becomes a "qx410-ini: warning:" line. Writing the bound as i + 1 <
// size keeps an empty vector from underflowing: with size 0 the loop does not run.
std::string warningLines(const std::vector<std::string>& messages) {
    std::string text;
    for (std::size_t i = 0; i + 1 < messages.size(); ++i) text += "qx410-ini: warning: " + messages[i] + "\n";
    return text;
}

class CliGenerate : public testing::TestWithParam<GenerateCase> {};

// For a case with a code page, the locale is set only while probing. The model must report the
// needed page, and a locale the C library should have must load; otherwise the case is skipped.
// The command and the window then write into separate folders.
TEST_P(CliGenerate, WritesTheWindowsFileAndSaysWhatTheWindowSays) {
    const GenerateCase& c = GetParam();
    if (c.codePage != 0) {
        const test::ScopedEnvironment locale(test::localeSettings(c.locale));
        if (test::modelCodePage() != c.codePage) {
            GTEST_SKIP() << "needs code page " << c.codePage << ", this run has " << test::modelCodePage();
        }
        if (c.localeDefined && !test::localeAvailable(c.locale)) {
            GTEST_SKIP() << "the locale " << c.locale << " is not installed";
        }
    }
    TempDir cliFolder;
    TempDir windowFolder;
    std::vector<std::string> arguments{"generate"};
    // Only the child's options and input are converted to argumentCodePage; the window gets the
    // UTF-8 text.
    for (const std::string& option : c.options) arguments.push_back(inCodePage(option, c.argumentCodePage));
    arguments.push_back(pathText(c.path, cliFolder.path()));
    const ProgramRun cli = runCli(arguments, c.locale, inCodePage(c.input, c.argumentCodePage));
    const WindowOutcome window = generateInWindow(c, windowFolder.path());

    // ASSERT, because the checks below use back(). The window shows the warnings and then the
    // success text; the command must print the last message on standard output and the others as
    // warning lines.
    ASSERT_EQ(window.messages.size(), c.warnings + 1);
    EXPECT_EQ(window.messages.back(), "Create configure file success.");
    EXPECT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_EQ(cli.out, window.messages.back() + "\n");
    EXPECT_EQ(cli.err, warningLines(window.messages));
    // The window's file must hold the case's bytes, so the case covers what it names. Then the
    // command's file must be identical to it, and the command must leave nothing else in its
    // folder.
    EXPECT_NE(window.file.find(c.expectedBytes), std::string::npos) << "the window's file lacks what the case is about";
    EXPECT_EQ(readBytes(cliFolder.path() / "MMS.INI"), window.file);
    EXPECT_EQ(listFolder(cliFolder.path()), "MMS.INI");
}

// Each test takes the case's name, and PrintTo above shows the same name on failure.
INSTANTIATE_TEST_SUITE_P(Cases, CliGenerate, testing::ValuesIn(generateCases()),
                         [](const testing::TestParamInfo<GenerateCase>& param) { return param.param.name; });

// Picks of an operator without a preset, where the window shows no message: generate says
// nothing more either, and with --verbose one note of what the MMS fields really hold.
TEST(CliGenerate, OperatorWithoutPresetIsNotedOnlyWhenAskedAndTruly) {
    // The MMS block of a file whose fields no preset filled.
    const std::string empty = "URL=\r\nAPN=\r\nIP=\r\nPort=\r\n";
    const std::string stayEmpty = "so the MMS fields stay empty";
    const struct {
        std::string country;
        std::optional<std::string> operatorName;
        std::string mmsLines;  // in the file
        std::string note;      // with --verbose
    } cases[] = {
        {"Australia", "Three", "URL=mmsc.optus.com.au:8002/\r\nAPN=mms\r\nIP=61.88.190.10\r\nPort=8070\r\n",
         "the catalogue has no preset for \"Three\" of \"Australia\", so the MMS fields keep what picking "
         "\"Australia\" wrote, the preset of its default operator \"Optus\": URL=mmsc.optus.com.au:8002/, APN=mms, "
         "IP=61.88.190.10, Port=8070"},
        {"Germany", "O2(Vertrag)", empty,
         "the catalogue has no preset for \"O2(Vertrag)\" of \"Germany\", " + stayEmpty},
        {"Germany", "T-Mobile(Prepaid)", empty,
         "the catalogue has no preset for \"T-Mobile(Prepaid)\" of \"Germany\", " + stayEmpty},
        {"Morocco", "MarocTelecom", "URL=mms:8002/\r\nAPN=Mmsiam\r\nIP=10.16.35.50\r\nPort=80\r\n",
         "the catalogue has no preset for \"MarocTelecom\" of \"Morocco\", so the MMS fields keep what picking "
         "\"Morocco\" wrote, the preset of its default operator \"IAM\": URL=mms:8002/, APN=Mmsiam, IP=10.16.35.50, "
         "Port=80"},
        {"Thailand", "DATC", "URL=mms.mobilelife.co.th\r\nAPN=multimedia\r\nIP=203.170.229.34\r\nPort=80\r\n",
         "the catalogue has no preset for \"DATC\" of \"Thailand\", so the MMS fields keep what picking "
         "\"Thailand\" wrote, the preset of its default operator \"AIS\": URL=mms.mobilelife.co.th, APN=multimedia, "
         "IP=203.170.229.34, Port=80"},
        {"Moldova", std::nullopt, empty, "the catalogue has no preset for \"MoldCell\" of \"Moldova\", " + stayEmpty},
        {"Moldova", "MoldCell", empty, "the catalogue has no preset for \"MoldCell\" of \"Moldova\", " + stayEmpty},
        {"Montserrat", std::nullopt, empty,
         "the catalogue has no preset for \"Cable and wireless\" of \"Montserrat\", " + stayEmpty},
        {"Montserrat", "Cable and wireless", empty,
         "the catalogue has no preset for \"Cable and wireless\" of \"Montserrat\", " + stayEmpty},
        {"Sanit Vincent and the Grenadines", std::nullopt, empty,
         "the catalogue has no preset for \"Cable and wireless\" of \"Sanit Vincent and the Grenadines\", " +
             stayEmpty},
        {"Sanit Vincent and the Grenadines", "Cable and wireless", empty,
         "the catalogue has no preset for \"Cable and wireless\" of \"Sanit Vincent and the Grenadines\", " +
             stayEmpty},
    };
    // The window runs first, in its own scope, so the locale variables are restored before the
    // command runs. Its only message must be the success text, and its file must hold the case's
    // MMS lines after a CR LF.
    for (const auto& c : cases) {
        const std::string what = c.country + " / " + c.operatorName.value_or("(default)");
        TempDir windowFolder;
        WindowOutcome window;
        {
            const test::ScopedEnvironment locale(test::localeSettings(test::kPlainLocale));
            HeadlessRun run;
            Form5& w = run.openSettings();
            pickCountry(w, c.country);
            if (c.operatorName) pick(w, Form5Control::Combo4, *c.operatorName);
            typeMail(w);
            w.textEdited(Form5Control::Text17, utf8(windowFolder.path()) + kNativeSeparator);
            w.clicked(Form5Control::Command2);
            window = {run.platform.messages, readBytes(windowFolder.path() / "MMS.INI")};
        }
        ASSERT_EQ(window.messages, std::vector<std::string>{"Create configure file success."}) << what;
        ASSERT_NE(window.file.find("\r\n" + c.mmsLines), std::string::npos) << what << "\n" << window.file;

        std::vector<std::string> options{"--country", c.country};
        if (c.operatorName) options.insert(options.end(), {"--operator", *c.operatorName});
        // Each case runs twice. Without --verbose, standard error stays empty; with it, there is
        // exactly one note line. Both files must equal the window's, so the option changes only
        // the messages.
        for (const bool verbose : {false, true}) {
            TempDir cliFolder;
            std::vector<std::string> arguments{"generate"};
            for (const std::string& option : withMail(options)) arguments.push_back(option);
            if (verbose) arguments.push_back("--verbose");
            arguments.push_back(utf8(cliFolder.path()) + kNativeSeparator);
            const ProgramRun cli = runCli(arguments);
            EXPECT_EQ(cli.exitCode, 0) << what << "\n" << cli.err;
            EXPECT_EQ(cli.out, "Create configure file success.\n") << what;
            EXPECT_EQ(cli.err, verbose ? "qx410-ini: note: " + c.note + "\n" : std::string()) << what;
            EXPECT_EQ(readBytes(cliFolder.path() / "MMS.INI"), window.file) << what;
        }
    }
}

// Only the file's first line is the password, with its newline dropped; the second line is
// ignored.
TEST(CliGenerate, PasswordFromAFileIsItsFirstLine) {
    TempDir folder;
    writeBytes(folder.path() / "password.txt", "top secret\nsecond line\n");
    const ProgramRun cli = runCli({"generate", "--phone", "1", "--email", "e", "--password-file",
                                   utf8(folder.path() / "password.txt"), utf8(folder.path()) + kNativeSeparator});
    EXPECT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_NE(readBytes(folder.path() / "MMS.INI").find("\r\nPassword=top secret\r\n"), std::string::npos);
}

// Faults of the write itself: the window's own error text, exit status 1, and nothing written.
void expectTheWindowsError(const std::string& sender, const std::string& path) {
    // The command runs first, then the window with the same inputs. The window must show a single
    // message that is not the success text, and the command must print that exact message as its
    // error, with status 1 and nothing on standard output.
    const ProgramRun cli =
        runCli({"generate", "--phone", "0123456789", "--email", "cam@example.com", "--sender", sender, path});

    const test::ScopedEnvironment locale(test::localeSettings(test::kPlainLocale));
    HeadlessRun run;
    Form5& window = run.openSettings();
    window.textEdited(Form5Control::Text7, "0123456789");
    window.textEdited(Form5Control::Text12, "cam@example.com");
    window.textEdited(Form5Control::Text19, sender);
    window.textEdited(Form5Control::Text17, path);
    window.clicked(Form5Control::Command2);
    ASSERT_EQ(run.platform.messages.size(), 1u);
    ASSERT_NE(run.platform.messages.back(), "Create configure file success.");

    EXPECT_EQ(cli.exitCode, 1);
    EXPECT_EQ(cli.out, "");
    EXPECT_EQ(cli.err, "qx410-ini: " + run.platform.messages.back() + "\n");
}

TEST(CliGenerateFaults, MissingFolder) {
    TempDir folder;
    expectTheWindowsError("camera@example.com", utf8(folder.path() / "no-such-folder") + kNativeSeparator);
    EXPECT_EQ(listFolder(folder.path()), "");
}

// The sender holds Chinese characters, which code page 1252 lacks; the test runs only when the
// model uses 1252 under the plain locale.
TEST(CliGenerateFaults, CharacterTheCodePageLacks) {
    const test::ScopedEnvironment locale(test::localeSettings(test::kPlainLocale));
    if (test::modelCodePage() != 1252) GTEST_SKIP() << "needs code page 1252";
    TempDir folder;
    expectTheWindowsError("张三@example.com", utf8(folder.path()) + kNativeSeparator);
    EXPECT_EQ(listFolder(folder.path()), "");
}

#ifndef _WIN32
TEST(CliGenerateFaults, ReadOnlyDiskLeavesNoFile) {
    // 1 << 20 is a 1048576-byte tmpfs, and the test is skipped where it cannot be mounted. It is
    // made read-only before the write, and afterwards the folder must list nothing.
    test::ScopedTmpfs disk(1 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.makeReadOnly());
    expectTheWindowsError("camera@example.com", utf8(disk.path()) + "/");
    EXPECT_EQ(listFolder(disk.path()), "");
}

TEST(CliGenerateFaults, FullDiskKeepsTheOldFileWhole) {
    // 64 << 10 is a 65536-byte tmpfs. An old MMS.INI is written and the disk is then filled. The
    // failed write must leave the old file byte for byte, with nothing beside it but the filler
    // file.
    test::ScopedTmpfs disk(64 << 10);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string old = "[MMS]\r\nURL=old\r\n";
    writeBytes(disk.file("MMS.INI"), old);
    disk.fill();
    expectTheWindowsError("camera@example.com", utf8(disk.path()) + "/");
    EXPECT_EQ(readBytes(disk.file("MMS.INI")), old);
    EXPECT_EQ(listFolder(disk.path()), "MMS.INI filler");
}
#endif

}  // namespace
}  // namespace qx
