// The Windows ANSI code page of each POSIX locale, for systems other than Windows: MMS.INI is
// to hold the same bytes as a Windows system of the user's locale would write.
#include <array>
#include <cstdlib>
#include <string_view>

#include "model/code_page.h"

namespace qx {
namespace {

struct LocaleCodePage {
    std::string_view language;   // ISO 639 code, or "C" and "POSIX"
    std::string_view territory;  // empty: every territory the table does not name
    std::string_view modifier;   // empty: every modifier the table does not name
    unsigned codePage;
};

// Where Wine's GetACP() is not what Windows answers, and why; the first list that holds a locale
// wins. Wine builds a Windows locale name from the POSIX one without adding a script, so a
// language that Windows writes in more than one script ("az-Latn-AZ", "sr-Cyrl-RS") is not found
// and Wine falls back to en-US and 1252. Windows knows these locales; the script is the one glibc
// uses for the locale. scripts/check-code-pages reads this list: keep one locale a line.
// clang-format off
constexpr std::array<LocaleCodePage, 6> kWindowsDifferences{{
    {"az", "AZ", "", 1254},  // az-Latn-AZ, Azerbaijani in Latin script
    {"bs", "BA", "", 1250},  // bs-Latn-BA, Bosnian in Latin script
    {"pa", "PK", "", 1256},  // pa-Arab-PK, Punjabi in Shahmukhi (Arabic) script
    {"sr", "ME", "", 1251},  // sr-Cyrl-ME, Serbian in Cyrillic script (glibc's sr_ME is Cyrillic)
    {"sr", "RS", "", 1251},  // sr-Cyrl-RS, Serbian in Cyrillic script
    {"uz", "UZ", "", 1254},  // uz-Latn-UZ, Uzbek in Latin script
}};
// clang-format on

// What Wine 8's GetACP() answers under each locale of glibc's list of supported locales (the
// SUPPORTED file of the locales package; Wine 10's for those that glibc 2.41 added), and under
// zh_MO, which glibc lacks. Wine takes a
// locale's default ANSI code page from Windows' own locale data. A locale that Windows gives no
// legacy code page gets UTF-8 (65001); one that Windows has no locale number for (such as de_BE,
// el_CY or ru_UA) cannot be chosen as a Windows system's locale, and Wine falls back to en-US
// and 1252 for it. scripts/check-code-pages compares this table with Wine; its last full run is
// src/model/code_page_locale.wine.txt.
constexpr LocaleCodePage kLocaleCodePages[]{
    {"C", "", "", 1252},
    {"POSIX", "", "", 1252},
    {"aa", "", "", 1252},
    {"af", "", "", 1252},
    {"agr", "", "", 1252},
    {"ak", "", "", 1252},
    {"am", "", "", 65001},
    {"an", "", "", 1252},
    {"anp", "", "", 1252},
    {"ar", "", "", 1256},
    {"ar", "IN", "", 1252},
    {"ar", "SD", "", 1252},
    {"ar", "SS", "", 1252},
    {"as", "", "", 65001},
    {"ast", "", "", 1252},
    {"ayc", "", "", 1252},
    {"az", "", "", 1252},
    {"be", "", "", 1251},
    {"be", "BY", "latin", 1252},
    {"bem", "", "", 1252},
    {"ber", "", "", 1252},
    {"bg", "", "", 1251},
    {"bhb", "", "", 1252},
    {"bho", "", "", 1252},
    {"bi", "", "", 1252},
    {"bn", "", "", 65001},
    {"bo", "", "", 65001},
    {"bo", "IN", "", 1252},
    {"br", "", "", 1252},
    {"brx", "", "", 1252},
    {"bs", "", "", 1252},
    {"byn", "", "", 1252},
    {"ca", "", "", 1252},
    {"ce", "", "", 1252},
    {"chr", "", "", 65001},
    {"ckb", "", "", 1256},
    {"cmn", "", "", 1252},
    {"crh", "", "", 1252},
    {"cs", "", "", 1250},
    {"csb", "", "", 1252},
    {"cv", "", "", 1252},
    {"cy", "", "", 1252},
    {"da", "", "", 1252},
    {"de", "", "", 1252},
    {"doi", "", "", 1252},
    {"dsb", "", "", 1252},
    {"dv", "", "", 65001},
    {"dz", "", "", 65001},
    {"el", "", "", 1253},
    {"el", "CY", "", 1252},
    {"en", "", "", 1252},
    {"eo", "", "", 1252},
    {"es", "", "", 1252},
    {"et", "", "", 1257},
    {"eu", "", "", 1252},
    {"fa", "", "", 1256},
    {"ff", "", "", 1252},
    {"fi", "", "", 1252},
    {"fil", "", "", 1252},
    {"fo", "", "", 1252},
    {"fr", "", "", 1252},
    {"fur", "", "", 1252},
    {"fy", "", "", 1252},
    {"ga", "", "", 1252},
    {"gbm", "", "", 1252},
    {"gd", "", "", 1252},
    {"gez", "", "", 1252},
    {"gl", "", "", 1252},
    {"gu", "", "", 65001},
    {"gv", "", "", 1252},
    {"ha", "", "", 1252},
    {"hak", "", "", 1252},
    {"he", "", "", 1255},
    {"hi", "", "", 65001},
    {"hif", "", "", 1252},
    {"hne", "", "", 1252},
    {"hr", "", "", 1250},
    {"hsb", "", "", 1252},
    {"ht", "", "", 1252},
    {"hu", "", "", 1250},
    {"hy", "", "", 65001},
    {"ia", "", "", 1252},
    {"id", "", "", 1252},
    {"ig", "", "", 1252},
    {"ik", "", "", 1252},
    {"is", "", "", 1252},
    {"it", "", "", 1252},
    {"iu", "", "", 1252},
    {"ja", "", "", 932},
    {"ka", "", "", 65001},
    {"kab", "", "", 1252},
    {"kk", "", "", 65001},
    {"kl", "", "", 1252},
    {"km", "", "", 65001},
    {"kn", "", "", 65001},
    {"ko", "", "", 949},
    {"kok", "", "", 65001},
    {"ks", "", "", 1252},
    {"ks", "IN", "devanagari", 65001},
    {"ku", "", "", 1252},
    {"kv", "", "", 1252},
    {"kw", "", "", 1252},
    {"ky", "", "", 1251},
    {"lb", "", "", 1252},
    {"lg", "", "", 1252},
    {"li", "", "", 1252},
    {"lij", "", "", 1252},
    {"ln", "", "", 1252},
    {"lo", "", "", 65001},
    {"lt", "", "", 1257},
    {"ltg", "", "", 1252},
    {"lv", "", "", 1257},
    {"lzh", "", "", 1252},
    {"mag", "", "", 1252},
    {"mai", "", "", 1252},
    {"mdf", "", "", 1252},
    {"mfe", "", "", 1252},
    {"mg", "", "", 1252},
    {"mhr", "", "", 1252},
    {"mi", "", "", 65001},
    {"miq", "", "", 1252},
    {"mjw", "", "", 1252},
    {"mk", "", "", 1251},
    {"ml", "", "", 65001},
    {"mn", "", "", 1251},
    {"mni", "", "", 65001},
    {"mnw", "", "", 1252},
    {"mr", "", "", 65001},
    {"ms", "", "", 1252},
    {"mt", "", "", 65001},
    {"my", "", "", 65001},
    {"nan", "", "", 1252},
    {"nb", "", "", 1252},
    {"nds", "", "", 1252},
    {"ne", "", "", 65001},
    {"nhn", "", "", 1252},
    {"niu", "", "", 1252},
    {"nl", "", "", 1252},
    {"nn", "", "", 1252},
    {"nr", "", "", 1252},
    {"nso", "", "", 1252},
    {"oc", "", "", 1252},
    {"om", "", "", 65001},
    {"om", "KE", "", 1252},
    {"or", "", "", 65001},
    {"os", "", "", 1252},
    {"pa", "", "", 65001},
    {"pa", "PK", "", 1252},
    {"pap", "", "", 1252},
    {"pl", "", "", 1250},
    {"ps", "", "", 65001},
    {"pt", "", "", 1252},
    {"quz", "", "", 1252},
    {"raj", "", "", 1252},
    {"rif", "", "", 1252},
    {"ro", "", "", 1250},
    {"ru", "", "", 1251},
    {"ru", "UA", "", 1252},
    {"rw", "", "", 1252},
    {"sa", "", "", 65001},
    {"sah", "", "", 1251},
    {"sat", "", "", 1252},
    {"sc", "", "", 1252},
    {"scn", "", "", 1252},
    {"sd", "", "", 1252},
    {"sd", "IN", "devanagari", 65001},
    {"se", "", "", 1252},
    {"sgs", "", "", 1252},
    {"shn", "", "", 1252},
    {"shs", "", "", 1252},
    {"si", "", "", 65001},
    {"sid", "", "", 1252},
    {"sk", "", "", 1250},
    {"sl", "", "", 1250},
    {"sm", "", "", 1252},
    {"so", "", "", 1252},
    {"so", "SO", "", 65001},
    {"sq", "", "", 1250},
    {"sq", "MK", "", 1252},
    {"sr", "", "", 1252},
    {"sr", "RS", "latin", 1250},
    {"ss", "", "", 1252},
    {"ssy", "", "", 1252},
    {"st", "", "", 65001},
    {"su", "", "", 1252},
    {"sv", "", "", 1252},
    {"sw", "", "", 1252},
    {"syr", "", "", 65001},
    {"szl", "", "", 1252},
    {"ta", "", "", 65001},
    {"tcy", "", "", 1252},
    {"te", "", "", 65001},
    {"tg", "", "", 1251},
    {"th", "", "", 874},
    {"the", "", "", 1252},
    {"ti", "", "", 65001},
    {"tig", "", "", 1252},
    {"tk", "", "", 1250},
    {"tl", "", "", 1252},
    {"tn", "", "", 1252},
    {"to", "", "", 1252},
    {"tok", "", "", 1252},
    {"tpi", "", "", 1252},
    {"tr", "", "", 1254},
    {"tr", "CY", "", 1252},
    {"ts", "", "", 65001},
    {"tt", "", "", 1251},
    {"ug", "", "", 1256},
    {"uk", "", "", 1251},
    {"unm", "", "", 1252},
    {"ur", "", "", 1256},
    {"uz", "", "", 1252},
    {"uz", "UZ", "cyrillic", 1251},
    {"ve", "", "", 65001},
    {"vi", "", "", 1258},
    {"wa", "", "", 1252},
    {"wae", "", "", 1252},
    {"wal", "", "", 1252},
    {"wo", "", "", 1252},
    {"xh", "", "", 1252},
    {"yi", "", "", 1252},
    {"yo", "", "", 1252},
    {"yue", "", "", 1252},
    {"yuw", "", "", 1252},
    {"zgh", "", "", 1252},
    {"zh", "", "", 936},
    {"zh", "HK", "", 950},
    {"zh", "MO", "", 950},
    {"zh", "TW", "", 950},
    {"zu", "", "", 1252},
};

constexpr unsigned kWesternEuropean = 1252;

const LocaleCodePage* find(std::string_view language, std::string_view territory, std::string_view modifier) {
    const auto matches = [&](const LocaleCodePage& entry) {
        return entry.language == language && entry.territory == territory && entry.modifier == modifier;
    };
    for (const LocaleCodePage& entry : kWindowsDifferences) {
        if (matches(entry)) return &entry;
    }
    for (const LocaleCodePage& entry : kLocaleCodePages) {
        if (matches(entry)) return &entry;
    }
    return nullptr;
}

}  // namespace

std::optional<unsigned> listedCodePage(std::string_view name) {
    // language[_territory][.codeset][@modifier]; the codeset does not change the Windows locale.
    std::string_view modifier;
    if (const std::size_t at = name.find('@'); at != std::string_view::npos) {
        modifier = name.substr(at + 1);
        name = name.substr(0, at);
    }
    name = name.substr(0, name.find('.'));
    const std::size_t underscore = name.find('_');
    const std::string_view language = name.substr(0, underscore);
    const std::string_view territory =
        underscore == std::string_view::npos ? std::string_view{} : name.substr(underscore + 1);
    if (language.empty()) return std::nullopt;
    // The most specific entry wins; a modifier the table does not name (such as @euro) changes
    // nothing, and a territory it does not name takes the language's code page.
    for (const LocaleCodePage* entry :
         {find(language, territory, modifier), find(language, territory, {}), find(language, {}, {})}) {
        if (entry != nullptr) return entry->codePage;
    }
    return std::nullopt;
}

unsigned codePageForLocale(std::string_view name) {
    return listedCodePage(name).value_or(kWesternEuropean);
}

std::optional<LocaleVariable> userLocale() {
    // The same precedence as setlocale(LC_CTYPE, ""): the first variable that is set and non-empty.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return LocaleVariable{variable, value};
    }
    return std::nullopt;
}

#ifndef _WIN32
unsigned activeCodePage() {
    const std::optional<LocaleVariable> locale = userLocale();
    return locale ? codePageForLocale(locale->value) : kWesternEuropean;
}
#endif

}  // namespace qx
