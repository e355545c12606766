// The two lookups: whole-text, exact, case-sensitive matching, country-wide presets that ignore the
// operator, answers that point into the stored tables, and the cases the settings window meets.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/operator_catalogue.h"
#include "preset_rows.h"

namespace qx {
namespace {

using test::labelOf;

// One row of the country lookup table: the text handed to findCountry and whether a stored entry
// is expected to answer it.
struct CountryCase {
    std::string_view text;
    bool found;

    // Prints the text between brackets so that leading or trailing spaces stay visible in gtest's
    // parameter names and failure output.
    friend std::ostream& operator<<(std::ostream& out, const CountryCase& c) { return out << "[" << c.text << "]"; }
};

class FindCountryMatching : public ::testing::TestWithParam<CountryCase> {};

// Checks that findCountry answers only the exact, whole, case-sensitive text, and that a hit is a
// pointer into the stored table rather than a copy.
TEST_P(FindCountryMatching, MatchesTheWholeTextExactly) {
    const CountryCase& c = GetParam();
    const CountryOperators* entry = findCountry(c.text);
    if (!c.found) {
        // gtest builds the streamed message only when the expectation fails, so entry->country is
        // read only when entry is non-null.
        EXPECT_EQ(entry, nullptr) << "[" << c.text << "] matched " << entry->country;
        return;
    }
    ASSERT_NE(entry, nullptr) << "[" << c.text << "]";
    // A hit must return the entry whose stored country equals the query character for character,
    // not merely a similar one.
    EXPECT_EQ(entry->country, c.text);
    const auto lists = OperatorCatalogue::operatorLists();
    // The pointer must lie within the span returned by operatorLists(), proving the answer refers
    // to the stored table itself.
    EXPECT_TRUE(entry >= lists.data() && entry < lists.data() + lists.size()) << "not an entry of the stored table";
}

// Cases include case changes, leading and trailing spaces, prefixes, an extra letter, empty and
// blank text. Stored spellings such as "Hong Kong(China)" and "Antigua&Barbuda" match only exactly
// as stored.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindCountryMatching,
    ::testing::Values(CountryCase{"Germany", true}, CountryCase{"germany", false}, CountryCase{"GERMANY", false},
                      CountryCase{"Germany ", false}, CountryCase{" Germany", false}, CountryCase{"Germ", false},
                      CountryCase{"Germanyy", false}, CountryCase{"", false}, CountryCase{" ", false},
                      CountryCase{"Hong Kong(China)", true}, CountryCase{"Hong Kong (China)", false},
                      CountryCase{"Antigua&Barbuda", true}, CountryCase{"Antigua & Barbuda", false},
                      CountryCase{"Sanit Vincent and the Grenadines", true},
                      CountryCase{"Saint Vincent and the Grenadines", false}, CountryCase{"Moldova", true},
                      CountryCase{"Moldva", false}, CountryCase{"Yugoslavia", true}, CountryCase{"Albania", true}));

// One row of the preset lookup table: a country text, an operator text and the label that labelOf
// should give for findPreset's answer.
struct PresetCase {
    std::string_view country;
    std::string_view operatorName;
    std::string_view expected;  // "country / key" of the stored preset, "*" for country-wide, or "none"

    // Brackets around both texts keep padding visible in test names and failure messages.
    friend std::ostream& operator<<(std::ostream& out, const PresetCase& c) {
        return out << "[" << c.country << "] [" << c.operatorName << "]";
    }
};

class FindPresetMatching : public ::testing::TestWithParam<PresetCase> {};

// Compares labels rather than pointers, so a failure shows which stored preset was found instead
// of an address.
TEST_P(FindPresetMatching, FindsTheStoredPresetOfTheExactKeys) {
    const PresetCase& c = GetParam();
    EXPECT_EQ(labelOf(findPreset(c.country, c.operatorName)), c.expected)
        << "[" << c.country << "] [" << c.operatorName << "]";
}

// Examples: ("Croatia", "Vodafone") gives "Croatia / *" because a country-wide preset ignores the
// operator. ("Germany", "") gives "none" because Germany keys its presets by operator. ("Jamaica",
// "Cable and Wireless") misses only because of one capital letter.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindPresetMatching,
    ::testing::Values(
        PresetCase{"Germany", "T-Mobile", "Germany / T-Mobile"}, PresetCase{"Germany", "t-mobile", "none"},
        PresetCase{"Germany", "T-MOBILE", "none"}, PresetCase{"Germany", "T-Mobile ", "none"},
        PresetCase{"Germany", " T-Mobile", "none"}, PresetCase{"Germany", "T-Mob", "none"},
        PresetCase{"Germany", "", "none"}, PresetCase{"germany", "T-Mobile", "none"},
        PresetCase{"Germany ", "T-Mobile", "none"}, PresetCase{"Germ", "T-Mobile", "none"},
        PresetCase{"Croat", "", "none"}, PresetCase{"Croatiaa", "VIPNet", "none"}, PresetCase{" Croatia", "", "none"},
        PresetCase{"", "T-Mobile", "none"}, PresetCase{"", "", "none"},
        PresetCase{"Germany", "T -Mobile(Prepaid)", "Germany / T -Mobile(Prepaid)"},
        PresetCase{"Germany", "T-Mobile(Prepaid)", "none"}, PresetCase{"Germany", "O2(Vertrag)", "none"},
        PresetCase{"Germany", "O2", "Germany / O2"}, PresetCase{"Germany", "O2(Prepaid)", "Germany / O2(Prepaid)"},
        PresetCase{"Croatia", "VIPNet", "Croatia / *"}, PresetCase{"Croatia", "", "Croatia / *"},
        PresetCase{"Croatia", "Vodafone", "Croatia / *"}, PresetCase{"croatia", "VIPNet", "none"},
        PresetCase{"Moldva", "MoldCell", "Moldva / *"}, PresetCase{"Moldova", "MoldCell", "none"},
        PresetCase{"Saint Vincent and the Grenadines", "", "Saint Vincent and the Grenadines / *"},
        PresetCase{"Sanit Vincent and the Grenadines", "Cable and wireless", "none"},
        PresetCase{"Jamaica", "Cable and wireless", "Jamaica / Cable and wireless"},
        PresetCase{"Jamaica", "Cable and Wireless", "none"},
        PresetCase{"Antigua&Barbuda", "Cable and Wireless", "Antigua&Barbuda / Cable and Wireless"},
        PresetCase{"Antigua&Barbuda", "Cable and wireless", "none"}, PresetCase{"Jamaica", "Digicel", "none"},
        PresetCase{"Estonia", "Tele 2", "Estonia / Tele 2"}, PresetCase{"Estonia", "TELE2", "none"},
        PresetCase{"Russia", "TELE2", "Russia / TELE2"}, PresetCase{"Russia", "Tele2", "none"},
        PresetCase{"Sweden", "Tele2", "Sweden / Tele2"}, PresetCase{"Sweden", "Tele 2", "none"},
        PresetCase{"France", "SFR (forfait bloqu\xC3\xA9)", "France / SFR (forfait bloqu\xC3\xA9)"},
        PresetCase{"France", "SFR (forfait bloque)", "none"},
        PresetCase{"Morocco", "MarcoTelecom", "Morocco / MarcoTelecom"}, PresetCase{"Morocco", "MarocTelecom", "none"},
        PresetCase{"Thailand", "DTAC", "Thailand / DTAC"}, PresetCase{"Thailand", "DATC", "none"},
        PresetCase{"Hong Kong(China)", "Sunday", "Hong Kong(China) / Sunday"},
        PresetCase{"Uzbekistan", "Unitel", "Uzbekistan / Unitel"}, PresetCase{"Uzbekistan", "", "none"},
        PresetCase{"Australia", "Three", "none"}, PresetCase{"Russia", "YOTA", "Russia / YOTA"}));

// Round trip: each stored country name must lead back to its own entry. A duplicate name earlier
// in the table would make this fail.
TEST(CatalogueLookup, EveryStoredCountryFindsItsOwnEntry) {
    for (const CountryOperators& entry : OperatorCatalogue::operatorLists()) {
        EXPECT_EQ(findCountry(entry.country), &entry) << entry.country;
    }
}

// Round trip over the preset table. Each country-wide preset and each per-operator pair must be
// reached by its own stored keys, at its own address.
TEST(CatalogueLookup, EveryStoredKeyFindsItsOwnPreset) {
    for (const CountryPresets& entry : OperatorCatalogue::presetTable()) {
        if (entry.isCountryWide()) {
            // countryWide is dereferenced only after isCountryWide() is true. &* takes the address
            // of the value held inside it.
            EXPECT_EQ(findPreset(entry.country, ""), &*entry.countryWide) << entry.country;
        }
        for (const OperatorPresetPair& pair : entry.perOperator) {
            // Expects the address of the pair's own preset, so a duplicate key earlier in the same
            // country would fail here.
            EXPECT_EQ(findPreset(entry.country, pair.operatorName), &pair.preset)
                << entry.country << " / " << pair.operatorName;
        }
    }
}

// Builds one pool of operator texts, blank, foreign and every name offered by any list. The pool
// is tried against each country-wide entry, which must return its preset for all of them.
TEST(CatalogueLookup, CountryWidePresetIgnoresTheOperatorText) {
    std::vector<std::string> operatorTexts = {"", " ", "?", "operator of no country", "T-Mobile", "Vodafone"};
    for (const CountryOperators& entry : OperatorCatalogue::operatorLists()) {
        // Adds each country's listed operators to the pool, so names that belong to other
        // countries are tried as well.
        operatorTexts.insert(operatorTexts.end(), entry.operators.begin(), entry.operators.end());
    }
    std::size_t countryWide = 0;
    for (const CountryPresets& entry : OperatorCatalogue::presetTable()) {
        if (!entry.isCountryWide()) {
            continue;
        }
        ++countryWide;
        for (const std::string& text : operatorTexts) {
            // ASSERT stops at the first mismatch, keeping a faulty entry from flooding the output
            // with one failure per pool text.
            ASSERT_EQ(findPreset(entry.country, text), &*entry.countryWide) << entry.country << " [" << text << "]";
        }
    }
    // Pins the number of country-wide entries, so adding or removing one must be reflected here.
    EXPECT_EQ(countryWide, 38u);
}

// For countries keyed by operator, texts that match no key must give null. No per-operator entry
// falls back to a default.
TEST(CatalogueLookup, PerOperatorCountryWithoutTheOperatorFindsNothing) {
    for (const CountryPresets& entry : OperatorCatalogue::presetTable()) {
        if (entry.isCountryWide()) {
            continue;
        }
        // Empty, blank and unrelated operator texts all must miss.
        for (const std::string_view text : {"", " ", "operator of no country"}) {
            EXPECT_EQ(findPreset(entry.country, text), nullptr) << entry.country << " [" << text << "]";
        }
        // A key of one country does not reach into another country's entry.
        const std::string_view firstKey = entry.perOperator.front().operatorName;
        // Shows that a valid key is matched only within its own country's entry.
        EXPECT_EQ(findPreset("no such country", firstKey), nullptr) << firstKey;
    }
}

// The operator lists offer names that the preset table lacks, and the preset table holds keys that
// no list offers; each lookup answers from its own table only.
TEST(CatalogueLookup, EachLookupAnswersFromItsOwnTable) {
    // Each row records whether the country's operator list offers the name and whether findPreset
    // finds a preset for the pair. The two flags differ in every row.
    struct Case {
        std::string_view country;
        std::string_view operatorName;
        bool listOffers;
        bool presetFound;
    };
    const Case cases[] = {
        {"Australia", "Three", true, false},
        {"Germany", "O2(Vertrag)", true, false},
        {"Germany", "T-Mobile(Prepaid)", true, false},
        {"Morocco", "MarocTelecom", true, false},
        {"Thailand", "DATC", true, false},
        {"Moldova", "MoldCell", true, false},
        {"Montserrat", "Cable and wireless", true, false},
        {"Sanit Vincent and the Grenadines", "Cable and wireless", true, false},
        {"Germany", "O2", false, true},
        {"Germany", "T -Mobile(Prepaid)", false, true},
        {"Hong Kong(China)", "Sunday", false, true},
        {"Morocco", "MarcoTelecom", false, true},
        {"Russia", "YOTA", false, true},
        {"Thailand", "DTAC", false, true},
        {"Uzbekistan", "Unitel", false, true},
    };
    for (const Case& c : cases) {
        const CountryOperators* list = findCountry(c.country);
        ASSERT_NE(list, nullptr) << c.country;
        // Exact std::find over the list, the same whole-text comparison that the lookups are
        // expected to use.
        const bool offered =
            std::find(list->operators.begin(), list->operators.end(), c.operatorName) != list->operators.end();
        EXPECT_EQ(offered, c.listOffers) << c.country << " / " << c.operatorName;
        EXPECT_EQ(findPreset(c.country, c.operatorName) != nullptr, c.presetFound)
            << c.country << " / " << c.operatorName;
    }
    // These two countries exist only in the preset table. findCountry misses them, while
    // findPreset still answers with an empty operator, which only a country-wide entry does.
    for (const std::string_view presetOnly : {"Moldva", "Saint Vincent and the Grenadines"}) {
        EXPECT_EQ(findCountry(presetOnly), nullptr) << presetOnly;
        EXPECT_NE(findPreset(presetOnly, ""), nullptr) << presetOnly;
    }
}

// ---------------------------------------------------------------------------------------------
// What choosing a country from the settings window leads to: its list, its default operator, and
// the preset looked up for that default.

const OperatorPreset* presetOfDefault(std::string_view country) {
    // A country that is absent from the operator lists has no default, so no preset is looked up.
    const CountryOperators* entry = findCountry(country);
    if (entry == nullptr) {
        return nullptr;
    }
    // With no default operator the empty text is passed. It finds a preset only when the country
    // has a country-wide entry.
    return findPreset(country, entry->defaultOperator.value_or(""));
}

// Every country in the selector must exist in the operator lists. All except the two named
// countries must reach a preset through their default operator.
TEST(CatalogueLookup, EverySelectorCountryButGermanyAndRussiaYieldsAPresetForItsDefault) {
    for (const std::string_view country : OperatorCatalogue::countrySelectorItems()) {
        const CountryOperators* entry = findCountry(country);
        ASSERT_NE(entry, nullptr) << country;
        // These two have no default operator. The empty text then finds nothing, because their
        // presets are keyed by operator.
        if (country == "Germany" || country == "Russia") {
            EXPECT_FALSE(entry->defaultOperator.has_value()) << country;
            EXPECT_EQ(presetOfDefault(country), nullptr) << country;
        } else {
            EXPECT_NE(presetOfDefault(country), nullptr) << country;
        }
    }
}

TEST(CatalogueLookup, CanadaDefaultsToRogerAndItsPreset) {
    const CountryOperators* canada = findCountry("Canada");
    ASSERT_NE(canada, nullptr);
    // The stored default is compared as stated, spelling included. It is also the key that finds
    // the preset on the next line.
    EXPECT_EQ(canada->defaultOperator, std::optional<std::string_view>("Roger"));
    EXPECT_EQ(labelOf(presetOfDefault("Canada")), "Canada / Roger");
    // Checks only the scheme prefix of the URL, not the rest of it.
    EXPECT_EQ(presetOfDefault("Canada")->url.substr(0, 7), "http://");
}

TEST(CatalogueLookup, SlovakiaDefaultsToTMobileOnPort8080) {
    EXPECT_EQ(findCountry("Slovakia")->defaultOperator, std::optional<std::string_view>("T-Mobile"));
    ASSERT_EQ(labelOf(presetOfDefault("Slovakia")), "Slovakia / T-Mobile");
    // Ports are stored and compared as text, not numbers.
    EXPECT_EQ(presetOfDefault("Slovakia")->port, "8080");
}

TEST(CatalogueLookup, AustraliaDefaultsToOptusOnPort8070) {
    ASSERT_EQ(labelOf(presetOfDefault("Australia")), "Australia / Optus");
    EXPECT_EQ(presetOfDefault("Australia")->port, "8070");
}

// For these countries, the default operator leads straight to the country-wide entry.
TEST(CatalogueLookup, SingleOperatorCountriesWriteTheirCountryWidePresetAtOnce) {
    for (const std::string_view country : {"Croatia", "Ireland", "Lithuania", "New Zealand"}) {
        // "*" in a label marks the country-wide preset.
        EXPECT_EQ(labelOf(presetOfDefault(country)), std::string(country) + " / *");
    }
}

TEST(CatalogueLookup, GermanTMobileHasAnAccountAndPort8008AndO2PrepaidPort8080) {
    const OperatorPreset* tMobile = findPreset("Germany", "T-Mobile");
    ASSERT_NE(tMobile, nullptr);
    EXPECT_EQ(tMobile->port, "8008");
    ASSERT_TRUE(tMobile->account.has_value());
    ASSERT_TRUE(tMobile->password.has_value());
    // Only the lengths are checked, so the stored credentials never appear in test output.
    EXPECT_EQ(tMobile->account->size(), 2u);
    EXPECT_EQ(tMobile->password->size(), 7u);

    const OperatorPreset* o2Prepaid = findPreset("Germany", "O2(Prepaid)");
    ASSERT_NE(o2Prepaid, nullptr);
    EXPECT_EQ(o2Prepaid->port, "8080");
    // No account value at all, which differs from holding an empty one.
    EXPECT_FALSE(o2Prepaid->account.has_value());
}

TEST(CatalogueLookup, RussianMegafonClearsAccountAndPassword) {
    const OperatorPreset* megafon = findPreset("Russia", "Megafon");
    ASSERT_NE(megafon, nullptr);
    // An optional holding an empty string, rather than no value, is what the test name calls
    // clearing account and password.
    EXPECT_EQ(megafon->account, std::optional<std::string_view>(""));
    EXPECT_EQ(megafon->password, std::optional<std::string_view>(""));
}

// Bulgaria, Chile and the United States store their pairs in another order than their lists.
TEST(CatalogueLookup, PairOrderDifferentFromTheListChangesNoResult) {
    for (const std::string_view country : {"Bulgaria", "Chile", "United States"}) {
        const CountryOperators* list = findCountry(country);
        ASSERT_NE(list, nullptr) << country;
        std::vector<std::string_view> keys;
        // Gathers the per-operator keys of this country in stored order, from every matching
        // preset entry.
        for (const CountryPresets& entry : OperatorCatalogue::presetTable()) {
            if (entry.country == country) {
                for (const OperatorPresetPair& pair : entry.perOperator) {
                    keys.push_back(pair.operatorName);
                }
            }
        }
        // Confirms that the stored pair order really differs from the list order, so the loop
        // below tests something.
        EXPECT_NE(keys, std::vector<std::string_view>(list->operators.begin(), list->operators.end())) << country;
        for (const std::string_view name : list->operators) {
            // Despite the different order, each listed operator must find its own preset by exact
            // key.
            EXPECT_EQ(labelOf(findPreset(country, name)), std::string(country) + " / " + std::string(name));
        }
    }
}

}  // namespace
}  // namespace qx
