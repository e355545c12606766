/*
 * Maps between the country names of the operator catalogue and ISO 3166-1 alpha-2 codes through
 * one constant table, searched linearly in both directions. countryCode tries the table's names
 * first, ignoring case, and otherwise accepts any two letters as a code, upper-cased, without
 * checking it against the table. catalogueName goes the other way by exact comparison of the code.
 * Names are matched only as spelt in the table.
 */
#include "providers/country_codes.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qx::providers {
namespace {

// One row of the table: the name countryCode accepts and the code it returns for it.
struct CountryCode {
    std::string_view name;  // as the operator catalogue spells it
    std::string_view code;  // ISO 3166-1 alpha-2
};

// Every country of the operator catalogue. Yugoslavia's networks are Serbia's today.
constexpr std::array kCountryCodes{
    CountryCode{"Albania", "AL"},
    CountryCode{"Algeria", "DZ"},
    CountryCode{"Andorra", "AD"},
    CountryCode{"Anguilla", "AI"},
    CountryCode{"Antigua&Barbuda", "AG"},
    CountryCode{"Argentina", "AR"},
    CountryCode{"Arub", "AW"},
    CountryCode{"Australia", "AU"},
    CountryCode{"Austria", "AT"},
    CountryCode{"Azerbaijan", "AZ"},
    CountryCode{"Bahrain", "BH"},
    CountryCode{"Bangladesh", "BD"},
    CountryCode{"Barbados", "BB"},
    CountryCode{"Belgium", "BE"},
    CountryCode{"Bosnia&Herzegowina", "BA"},
    CountryCode{"Brazil", "BR"},
    CountryCode{"Brunei", "BN"},
    CountryCode{"Bulgaria", "BG"},
    CountryCode{"Cambodia", "KH"},
    CountryCode{"Canada", "CA"},
    CountryCode{"Cayman Islands", "KY"},
    CountryCode{"Chile", "CL"},
    CountryCode{"China", "CN"},
    CountryCode{"Croatia", "HR"},
    CountryCode{"Cyprus", "CY"},
    CountryCode{"Czech Republic", "CZ"},
    CountryCode{"Denmark", "DK"},
    CountryCode{"Dominica", "DM"},
    CountryCode{"Egypt", "EG"},
    CountryCode{"Estonia", "EE"},
    CountryCode{"Finland", "FI"},
    CountryCode{"France", "FR"},
    CountryCode{"Georgia", "GE"},
    CountryCode{"Germany", "DE"},
    CountryCode{"Greece", "GR"},
    CountryCode{"Grenada", "GD"},
    CountryCode{"Hong Kong(China)", "HK"},
    CountryCode{"Hungary", "HU"},
    CountryCode{"India", "IN"},
    CountryCode{"Indonesia", "ID"},
    CountryCode{"Ireland", "IE"},
    CountryCode{"Israel", "IL"},
    CountryCode{"Italy", "IT"},
    CountryCode{"Jamaica", "JM"},
    CountryCode{"Jordan", "JO"},
    CountryCode{"Kazakhstan", "KZ"},
    CountryCode{"Kuwait", "KW"},
    CountryCode{"Liechtenstein", "LI"},
    CountryCode{"Lithuania", "LT"},
    CountryCode{"Luxembourg", "LU"},
    CountryCode{"Macau(China)", "MO"},
    CountryCode{"Macedonia", "MK"},
    CountryCode{"Malaysia", "MY"},
    CountryCode{"Malta", "MT"},
    CountryCode{"Mexico", "MX"},
    CountryCode{"Moldova", "MD"},
    CountryCode{"Monaco", "MC"},
    CountryCode{"Montserrat", "MS"},
    CountryCode{"Morocco", "MA"},
    CountryCode{"Netherlands", "NL"},
    CountryCode{"New Zealand", "NZ"},
    CountryCode{"Nigeria", "NG"},
    CountryCode{"Norway", "NO"},
    CountryCode{"Oman", "OM"},
    CountryCode{"Pakistan", "PK"},
    CountryCode{"Panama", "PA"},
    CountryCode{"Paraguay", "PY"},
    CountryCode{"Philippines", "PH"},
    CountryCode{"Poland", "PL"},
    CountryCode{"Portugal", "PT"},
    CountryCode{"Qatar", "QA"},
    CountryCode{"Romania", "RO"},
    CountryCode{"Russia", "RU"},
    CountryCode{"Saint Kitts and Nevis", "KN"},
    CountryCode{"Saint Lucia", "LC"},
    CountryCode{"Sanit Vincent and the Grenadines", "VC"},
    CountryCode{"Saudi Arabia", "SA"},
    CountryCode{"Singapore", "SG"},
    CountryCode{"Slovakia", "SK"},
    CountryCode{"South Africa", "ZA"},
    CountryCode{"Spain", "ES"},
    CountryCode{"Sri Lanka", "LK"},
    CountryCode{"Sweden", "SE"},
    CountryCode{"Switzerland", "CH"},
    CountryCode{"Syria", "SY"},
    CountryCode{"Taiwan(China)", "TW"},
    CountryCode{"Thailand", "TH"},
    CountryCode{"Tunisia", "TN"},
    CountryCode{"Turkey", "TR"},
    CountryCode{"Turks and Caicos Islands", "TC"},
    CountryCode{"Ukraine", "UA"},
    CountryCode{"United Arab Emirates", "AE"},
    CountryCode{"United Kingdom", "GB"},
    CountryCode{"United States", "US"},
    CountryCode{"Uruguay", "UY"},
    CountryCode{"Uzbekistan", "UZ"},
    CountryCode{"Vietnam", "VN"},
    CountryCode{"Yemen", "YE"},
    CountryCode{"Yugoslavia", "RS"},
};

// Equal length and equal bytes after case folding. Each char is passed through unsigned char,
// because tolower is undefined for the negative values that bytes above 127 have as char. Under
// the C locale only ASCII letters fold, so other bytes must match exactly.
bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// No name in the table is two letters long, so names and codes never collide. For example,
// "germany" finds the row and gives "DE"; "de" matches no name, passes the two-letter test and
// also gives "DE"; "xx" gives "XX" though no row has it.
std::optional<std::string> countryCode(std::string_view given) {
    for (const CountryCode& country : kCountryCodes) {
        if (sameLetters(given, country.name)) return std::string(country.code);
    }
    // Exactly two letters; "", "D" and "D1" all give none.
    const bool isCode = given.size() == 2 && std::all_of(given.begin(), given.end(), [](char c) {
                            return std::isalpha(static_cast<unsigned char>(c)) != 0;
                        });
    if (!isCode) return std::nullopt;
    std::string code(given);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

// Exact comparison, so the code must already be upper case: "RS" gives "Yugoslavia", but "rs"
// gives none. The first row with the code wins.
std::optional<std::string_view> catalogueName(std::string_view code) {
    for (const CountryCode& country : kCountryCodes) {
        if (country.code == code) return country.name;
    }
    return std::nullopt;
}

}  // namespace qx::providers
