/*
 * Tests conversion between UTF-8 text and numbered code pages in both directions with toCodePage
 * and fromCodePage, and how the configuration writer reports a character that its code page cannot
 * hold. It also tests how a POSIX locale name, or the LC_ALL, LC_CTYPE and LANG variables, choose
 * a code page. Each conversion returns a Result, and a failure's message names the character, its
 * code point and the code page. The tests under #ifndef _WIN32 depend on how iconv behaves. One
 * test compares listedCodePage against a recorded run file, and it is built only when that file's
 * path is defined.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "model/code_page.h"
#include "model/config_file_writer.h"
#include "support/temp_dir.h"
#include "ui/settings/file_messages.h"

namespace qx {
namespace {

TEST(CodePage, WesternEuropeanEAcuteIsE9) {
    // A single-byte round trip: é converts to one byte in 1252 and back.
    EXPECT_EQ(toCodePage("é", 1252).value(), "\xE9");
    EXPECT_EQ(fromCodePage("\xE9", 1252).value(), "é");
}

TEST(CodePage, ChineseIsWrittenAsGbk) {
    // The ASCII part passes through around the converted Chinese characters.
    EXPECT_EQ(toCodePage("中文 mms", 936).value(), "\xD6\xD0\xCE\xC4 mms");
    EXPECT_EQ(fromCodePage("\xD6\xD0\xCE\xC4", 936).value(), "中文");
}

TEST(CodePage, UnmappableCharacterIsAnError) {
    Result<std::string> bytes = toCodePage("a中b", 1252);
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error().message, "the character \"中\" (U+4E2D) is not in code page 1252");
    // A lone 0xFF byte is not UTF-8, and conversion fails rather than copying it.
    EXPECT_FALSE(toCodePage("\xFF", 1252)) << "invalid UTF-8 is refused, not passed through";
    EXPECT_FALSE(toCodePage("Ω", 1252)) << "no best-fit look-alike";
}

// Found by the code-page fuzzer: code page 932 took "¬" and wrote the bytes of "￢".
TEST(CodePage, LookAlikeIsAnErrorNotASubstitute) {
    Result<std::string> bytes = toCodePage("e¬p", 932);
    // If conversion wrongly succeeds, the failure message reads the bytes back through 932 to show
    // which look-alike was written.
    ASSERT_FALSE(bytes) << "written as bytes that read back as " << fromCodePage(bytes.value(), 932).value();
    EXPECT_EQ(bytes.error().message, "the character \"¬\" (U+00AC) is not in code page 932");
    EXPECT_EQ(toCodePage("¥100", 932).error().message, "the character \"¥\" (U+00A5) is not in code page 932");
    // The fullwidth yen sign is in 932 while the plain ¥ is not, so only exact characters are
    // accepted.
    EXPECT_EQ(toCodePage("カメラ", 932).value(), "\x83\x4A\x83\x81\x83\x89");
    EXPECT_EQ(toCodePage("￥", 932).value(), "\x81\x8F");
}

TEST(CodePage, AccentAfterItsLetterIsWrittenAsItIs) {
    // A combining acute after a is kept as its own byte and not joined into one precomposed
    // letter.
    EXPECT_EQ(toCodePage("a\u0301", 1258).value(), "a\xEC");
}

#ifndef _WIN32
// iconv writes a letter that code page 1258 lacks as its base letter and accents, and reads
// them back joined: such a letter is in the code page although its bytes are two characters.
TEST(CodePage, VietnameseLetterWithTwoAccentsIsWrittenAsBaseAndAccent) {
    EXPECT_EQ(toCodePage("Vi\u1EC7t", 1258).value(), "Vi\xEA\xF2t");
    EXPECT_EQ(fromCodePage("Vi\xEA\xF2t", 1258).value(), "Vi\u1EC7t");
}
#endif

#ifndef _WIN32
// Text that is all ASCII is taken as its own bytes without converting it; beside one character
// that needs the converter, the converter must give every ASCII character as itself too, in
// each ANSI code page and both ways, or the shortcut would write other bytes than it.
TEST(CodePage, AsciiBesideAnotherCharacterIsItselfInEveryAnsiCodePage) {
    struct Case {
        unsigned codePage;
        std::string character;
        std::string bytes;
    };
    const Case cases[] = {
        {874, "ก", "\xA1"},      {932, "カ", "\x83\x4A"}, {936, "中", "\xD6\xD0"},   {949, "가", "\xB0\xA1"},
        {950, "中", "\xA4\xA4"}, {1250, "ł", "\xB3"},     {1251, "Ж", "\xC6"},       {1252, "é", "\xE9"},
        {1253, "Ω", "\xD9"},     {1254, "ş", "\xFE"},     {1255, "א", "\xE0"},       {1256, "ع", "\xDA"},
        {1257, "ą", "\xE0"},     {1258, "đ", "\xF0"},     {kUtf8CodePage, "€", "€"},
    };
    std::string ascii;
    // All 128 ASCII values, NUL included, which std::string holds; so the converter must also pass
    // NUL through.
    for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
    for (const Case& c : cases) {
        EXPECT_EQ(toCodePage(ascii, c.codePage).value(), ascii) << c.codePage;
        EXPECT_EQ(fromCodePage(ascii, c.codePage).value(), ascii) << c.codePage;
        // The non-ASCII character goes on both sides of the ASCII run, so the converter's handling
        // of ASCII is checked before and after a converted character.
        EXPECT_EQ(toCodePage(ascii + c.character, c.codePage).value(), ascii + c.bytes) << c.codePage;
        EXPECT_EQ(toCodePage(c.character + ascii, c.codePage).value(), c.bytes + ascii) << c.codePage;
        EXPECT_EQ(fromCodePage(ascii + c.bytes, c.codePage).value(), ascii + c.character) << c.codePage;
        EXPECT_EQ(fromCodePage(c.bytes + ascii, c.codePage).value(), c.character + ascii) << c.codePage;
    }
    // Not every code page that iconv knows keeps ASCII: EBCDIC's 500 has its own bytes for it.
    EXPECT_EQ(toCodePage("A1", 500).value(), "\xC1\xF1");
    EXPECT_EQ(fromCodePage("\xC1\xF1", 500).value(), "A1");
    // A code page that the system lacks is refused for ASCII as for any text.
    EXPECT_EQ(toCodePage("mms", 1).error().message, "code page 1 is not available on this system");
    EXPECT_EQ(fromCodePage("mms", 1).error().message, "code page 1 is not available on this system");
}
#endif

TEST(CodePage, UnmappableCharacterNamesTheFieldAndWritesNothing) {
    SettingsRecord record;
    record.Email1 = "a@example.com";
    record.Password = "密码";
    test::TempDir dir;
    // Writing with 1252 fails: the error carries the cause, a member pointer to the field, the
    // first character it cannot hold and the code page.
    Result<void, FileError> written = writeConfigurationFile(record, dir.file("MMS.INI"), 1252);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().cause, FileCause::BadCharacter);
    EXPECT_EQ(written.error().field, &SettingsRecord::Password);
    EXPECT_EQ(written.error().character, "密");
    EXPECT_EQ(written.error().codePage, 1252u);
    EXPECT_EQ(writeFailureMessage(written.error()),
              "The field \"Password\" of the mail server cannot be written: the character \"密\" (U+5BC6) is not in "
              "code page 1252. Remove or replace that character and try again.");
    // The failed write leaves the folder empty.
    EXPECT_EQ(test::listFolder(dir.path()), "");
    record.Password.clear();
    // ü fits in 1252, so the error names 例, the first character that cannot be written, not the
    // first non-ASCII one.
    record.Email3 = "ü@例.com";
    written = writeConfigurationFile(record, dir.file("MMS.INI"), 1252);
    EXPECT_EQ(written.error().field, &SettingsRecord::Email3);
    EXPECT_EQ(written.error().character, "例") << "the first character that the code page cannot hold";
    EXPECT_NE(writeFailureMessage(written.error()).find("\"Email 3\""), std::string::npos);
}

struct LocaleCase {
    const char* locale;
    unsigned codePage;
};

class LocaleCodePage : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleCodePage, FollowsTheLanguageOfTheLocale) {
    // codePageForLocale always gives a code page. Names it does not know, "C", "POSIX" and the
    // empty string give 1252.
    EXPECT_EQ(codePageForLocale(GetParam().locale), GetParam().codePage) << GetParam().locale;
}

// The codeset never matters; the modifier does where it names another script.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleCodePage,
    testing::Values(LocaleCase{"zh_CN.UTF-8", 936}, LocaleCase{"zh_SG", 936}, LocaleCase{"zh_TW.UTF-8", 950},
                    LocaleCase{"zh_HK.Big5-HKSCS", 950}, LocaleCase{"zh_MO.UTF-8", 950}, LocaleCase{"ja_JP.UTF-8", 932},
                    LocaleCase{"ko_KR.EUC-KR", 949}, LocaleCase{"ru_RU.KOI8-R", 1251}, LocaleCase{"ru_UA.UTF-8", 1252},
                    LocaleCase{"uk_UA", 1251}, LocaleCase{"sr_RS", 1251}, LocaleCase{"sr_RS@latin", 1250},
                    LocaleCase{"sr_RS.UTF-8@latin", 1250}, LocaleCase{"uz_UZ.UTF-8", 1254},
                    LocaleCase{"uz_UZ@cyrillic", 1251}, LocaleCase{"be_BY", 1251}, LocaleCase{"be_BY@latin", 1252},
                    LocaleCase{"tt_RU", 1251}, LocaleCase{"tt_RU@iqtelif", 1251}, LocaleCase{"kk_KZ.UTF-8", 65001},
                    LocaleCase{"hi_IN", 65001}, LocaleCase{"ks_IN", 1252}, LocaleCase{"ks_IN@devanagari", 65001},
                    LocaleCase{"pl_PL.UTF-8", 1250}, LocaleCase{"bs_BA", 1250}, LocaleCase{"el_GR@euro", 1253},
                    LocaleCase{"el_CY", 1252}, LocaleCase{"tr_TR.UTF-8", 1254}, LocaleCase{"az_AZ", 1254},
                    LocaleCase{"he_IL", 1255}, LocaleCase{"ar_EG", 1256}, LocaleCase{"ar_SS", 1252},
                    LocaleCase{"pa_PK", 1256}, LocaleCase{"pa_IN", 65001}, LocaleCase{"ckb_IQ", 1256},
                    LocaleCase{"lt_LT", 1257}, LocaleCase{"vi_VN", 1258}, LocaleCase{"th_TH.UTF-8", 874},
                    LocaleCase{"de_DE.UTF-8@euro", 1252}, LocaleCase{"de_AT", 1252}, LocaleCase{"en_US", 1252},
                    LocaleCase{"C", 1252}, LocaleCase{"POSIX", 1252}, LocaleCase{"C.UTF-8", 1252}, LocaleCase{"", 1252},
                    LocaleCase{"xx_YY.UTF-8", 1252}, LocaleCase{"_RU", 1252}),
    [](const testing::TestParamInfo<LocaleCase>& param) { return "Case" + std::to_string(param.index); });

TEST(CodePage, OnlyLocalesTheTableKnowsAreListed) {
    // listedCodePage returns nullopt where codePageForLocale falls back to 1252, so a caller can
    // tell a known locale from the default.
    EXPECT_EQ(listedCodePage("de_DE.UTF-8"), 1252u);
    EXPECT_EQ(listedCodePage("ru_BY"), 1251u) << "a territory the table does not name takes its language's";
    EXPECT_EQ(listedCodePage("xx_YY.UTF-8"), std::nullopt);
    EXPECT_EQ(listedCodePage(""), std::nullopt);
}

#ifdef QX_CODE_PAGE_WINE_RUN
// src/model/code_page_locale.wine.txt is the table's last run against Wine over every locale of
// the C library (scripts/check-code-pages). The table must still give what that run recorded,
// each answer Wine's or a documented Windows difference, and no supported locale may be missing
// from the run.
TEST(CodePage, TableGivesWhatItsRunAgainstWineRecordedForEverySupportedLocale) {
    std::ifstream run(QX_CODE_PAGE_WINE_RUN);
    ASSERT_TRUE(run) << "cannot read " << QX_CODE_PAGE_WINE_RUN;
    std::set<std::string> recorded;
    std::string line;
    // Each line reads: locale, code page recorded, table's code page, optional note. Blank lines
    // and lines starting with # are skipped.
    while (std::getline(run, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        std::string locale;
        unsigned wine = 0;
        unsigned table = 0;
        std::string note;
        fields >> locale >> wine >> table;
        ASSERT_TRUE(fields) << "not a locale's line: " << line;
        // The note is the rest of the line after the blanks that follow the table's value. Only a
        // note starting "Windows differs: " allows the two code pages to disagree.
        std::getline(fields >> std::ws, note);
        recorded.insert(locale);
        EXPECT_EQ(listedCodePage(locale), table) << locale << ": the table changed after its run against Wine";
        EXPECT_TRUE(wine == table || note.starts_with("Windows differs: ")) << line;
    }

    // language_territory[.codeset][@modifier] and its charmap, a locale a line.
    std::ifstream supported("/usr/share/i18n/SUPPORTED");
    ASSERT_TRUE(supported) << "glibc's list of supported locales is missing: scripts/install-deps test";
    std::size_t supportedLocales = 0;
    while (std::getline(supported, line)) {
        // For "sr_RS.UTF-8@latin UTF-8" the name is "sr_RS.UTF-8@latin", at is 11, end is min(5,
        // 11) = 5, and the result is "sr_RS@latin". A name with neither '.' nor '@' has end npos
        // and is kept whole.
        std::string name = line.substr(0, line.find(' '));
        const std::size_t at = name.find('@');
        const std::string modifier = at == std::string::npos ? "" : name.substr(at);
        const std::size_t end = std::min(name.find('.'), at);
        if (end != std::string::npos) name.erase(end);
        name += modifier;
        ++supportedLocales;
        EXPECT_TRUE(recorded.contains(name)) << name << " is supported by glibc but missing from the run against Wine";
    }
    // Guards against an empty list passing every check without reading a single locale.
    EXPECT_GT(supportedLocales, 0u);
}
#endif

// A locale that Windows gives no legacy code page writes UTF-8, which holds every character.
TEST(CodePage, Utf8CodePageHoldsEveryCharacter) {
    EXPECT_EQ(toCodePage("Қазақ 中文 €", kUtf8CodePage).value(), "Қазақ 中文 €");
    EXPECT_EQ(fromCodePage("\xD2\x9A\xC3\xA9", kUtf8CodePage).value(), "Қé");
    // A truncated two-byte sequence is refused even by UTF-8, which holds every character.
    EXPECT_FALSE(toCodePage("\xC3", kUtf8CodePage)) << "invalid UTF-8 is refused, not passed through";
    // A sequence cut off at the end of the input fails to read back, and the message names 65001.
    Result<std::string> broken = fromCodePage("ab\xE4\xB8", kUtf8CodePage);
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().message.find("code page 65001"), std::string::npos) << broken.error().message;
}

#ifndef _WIN32
TEST(CodePage, ActiveCodePageFollowsLcAllThenLcCtypeThenLang) {
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    // Saves the three variables, and the loop at the end puts them back or unsets them. Failed
    // EXPECTs do not stop the test, so the restore always runs.
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_CTYPE", "ja_JP.UTF-8", 1);
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    // An empty LC_ALL counts as unset, so LC_CTYPE decides, and Japanese gives 932.
    EXPECT_EQ(activeCodePage(), 932u);
    ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
    // A non-empty LC_ALL overrides LC_CTYPE.
    EXPECT_EQ(activeCodePage(), 936u);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    // With both unset, LANG decides, and Russian gives 1251.
    EXPECT_EQ(activeCodePage(), 1251u);
    for (const Saved& s : saved) {
        if (s.value)
            ::setenv(s.name.c_str(), s.value->c_str(), 1);
        else
            ::unsetenv(s.name.c_str());
    }
}
#endif

}  // namespace
}  // namespace qx
