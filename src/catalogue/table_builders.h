/*
 * Two builders share one method: count first to size a std::array, fill a flat array in row order,
 * then cut it into per-entry spans by walking the rows again in that same order. For operator
 * lists the calls run totalNameCount, splitNames, then buildOperatorLists. For presets they run
 * entryCount and pairCount, then collectPairs, then groupPresets. The per-entry spans point into
 * the flat array passed in, so that array must outlive the result; in practice both are
 * namespace-scope constexpr objects.
 */
#pragma once

// Compile-time assembly of the catalogue's tables from rows written one line per country
// (operator lists) or one line per preset (preset table). The builders also check the rows, so a
// mistake in the data stops the build instead of surfacing as a wrong lookup.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "catalogue/operator_catalogue.h"

namespace qx::catalogue_tables {

// Thrown only during constant evaluation, where it turns a faulty row into a compile error.
struct InvalidTable {
    // Seen only as part of the compiler's diagnostic when a throw happens during constant
    // evaluation.
    const char* reason;
};

// ---------------------------------------------------------------------------------------------
// Operator lists

inline constexpr char kNameSeparator = '|';

struct OperatorListRow {
    std::string_view country;
    std::string_view names;  // display order, kNameSeparator between two names
    // Left empty when the country has no default; such a row skips the default check in
    // buildOperatorLists.
    std::optional<std::string_view> defaultOperator;
};

// Separators plus one, so "a|b|c" gives 3. An empty string still counts 1, and splitNames then
// rejects it as an empty name.
constexpr std::size_t nameCount(std::string_view names) {
    std::size_t count = 1;
    for (const char c : names) {
        if (c == kNameSeparator) {
            ++count;
        }
    }
    return count;
}

// Its result must be passed as splitNames' NameCount: both count the same separators, so the flat
// array is filled exactly.
template <std::size_t RowCount>
constexpr std::size_t totalNameCount(const OperatorListRow (&rows)[RowCount]) {
    std::size_t count = 0;
    for (const OperatorListRow& row : rows) {
        count += nameCount(row.names);
    }
    return count;
}

// For the last name find returns npos, and substr(0, npos) takes the whole rest. A leading,
// doubled or trailing separator, as in "a||b" or "a|", yields an empty name and throws.
template <std::size_t NameCount, std::size_t RowCount>
constexpr std::array<std::string_view, NameCount> splitNames(const OperatorListRow (&rows)[RowCount]) {
    std::array<std::string_view, NameCount> names{};
    std::size_t next = 0;
    for (const OperatorListRow& row : rows) {
        std::string_view rest = row.names;
        for (;;) {
            const std::size_t end = rest.find(kNameSeparator);
            const std::string_view name = rest.substr(0, end);
            if (name.empty()) {
                throw InvalidTable{"empty operator name"};
            }
            names[next++] = name;
            if (end == std::string_view::npos) {
                break;
            }
            // Drops the name and its separator together, so the next find starts at the following
            // name.
            rest.remove_prefix(end + 1);
        }
    }
    return names;
}

// Plain linear comparison; an empty span gives false.
constexpr bool contains(std::span<const std::string_view> names, std::string_view name) {
    for (const std::string_view candidate : names) {
        if (candidate == name) {
            return true;
        }
    }
    return false;
}

// first is the offset of row i's names in the flat array. It advances by nameCount of each row,
// the same count splitNames used, so each span covers exactly that row's names.
template <std::size_t RowCount, std::size_t NameCount>
constexpr std::array<CountryOperators, RowCount> buildOperatorLists(
    const OperatorListRow (&rows)[RowCount], const std::array<std::string_view, NameCount>& names) {
    std::array<CountryOperators, RowCount> lists{};
    std::size_t first = 0;
    for (std::size_t i = 0; i < RowCount; ++i) {
        const std::span<const std::string_view> operators(names.data() + first, nameCount(rows[i].names));
        for (std::size_t j = 0; j < operators.size(); ++j) {
            // Compares each name only with the names before it, so "a|b|a" throws when j reaches
            // the second "a".
            if (contains(operators.first(j), operators[j])) {
                throw InvalidTable{"operator name listed twice for one country"};
            }
        }
        if (rows[i].defaultOperator && !contains(operators, *rows[i].defaultOperator)) {
            throw InvalidTable{"default operator is not one of the country's names"};
        }
        // Compares the country with every earlier row, quadratic in the row count, but run only at
        // compile time.
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[j].country == rows[i].country) {
                throw InvalidTable{"country listed twice"};
            }
        }
        lists[i] = CountryOperators{rows[i].country, operators, rows[i].defaultOperator};
        first += operators.size();
    }
    return lists;
}

// ---------------------------------------------------------------------------------------------
// Preset table

struct PresetRow {
    std::string_view country;
    std::optional<std::string_view> operatorName;  // none: the country's one country-wide preset
    OperatorPreset preset;
};

// Written in the operator column of a row whose preset applies whatever operator is shown.
inline constexpr std::nullopt_t kCountryWide = std::nullopt;

// A row opens an entry when it is the first row or its country differs from the row just before
// it.
template <std::size_t RowCount>
constexpr bool startsEntry(const PresetRow (&rows)[RowCount], std::size_t i) {
    return i == 0 || rows[i].country != rows[i - 1].country;
}

// Counts runs, not distinct countries: a country whose rows are split into two runs counts twice
// here, and groupPresets then throws on the second run.
template <std::size_t RowCount>
constexpr std::size_t entryCount(const PresetRow (&rows)[RowCount]) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < RowCount; ++i) {
        count += startsEntry(rows, i) ? 1 : 0;
    }
    return count;
}

// Only rows that name an operator become pairs; country-wide rows are counted out.
template <std::size_t RowCount>
constexpr std::size_t pairCount(const PresetRow (&rows)[RowCount]) {
    std::size_t count = 0;
    for (const PresetRow& row : rows) {
        count += row.operatorName ? 1 : 0;
    }
    return count;
}

// Keeps the rows' order, so each country's pairs lie together in the order groupPresets walks
// them.
template <std::size_t PairCount, std::size_t RowCount>
constexpr std::array<OperatorPresetPair, PairCount> collectPairs(const PresetRow (&rows)[RowCount]) {
    std::array<OperatorPresetPair, PairCount> pairs{};
    std::size_t next = 0;
    for (const PresetRow& row : rows) {
        if (row.operatorName) {
            pairs[next++] = OperatorPresetPair{*row.operatorName, row.preset};
        }
    }
    return pairs;
}

// Consecutive rows of one country form its entry; the pairs keep the rows' order.
template <std::size_t EntryCount, std::size_t RowCount, std::size_t PairCount>
constexpr std::array<CountryPresets, EntryCount> groupPresets(const PresetRow (&rows)[RowCount],
                                                              const std::array<OperatorPresetPair, PairCount>& pairs) {
    std::array<CountryPresets, EntryCount> entries{};
    std::size_t entry = 0;
    std::size_t firstPair = 0;
    // Each pass handles one run of same-country rows, [i, end), then jumps i to end.
    for (std::size_t i = 0; i < RowCount;) {
        std::size_t end = i + 1;
        while (end < RowCount && !startsEntry(rows, end)) {
            ++end;
        }
        // Finding the country in an earlier entry means its rows are not together.
        for (std::size_t j = 0; j < entry; ++j) {
            if (entries[j].country == rows[i].country) {
                throw InvalidTable{"a country's preset rows are not together"};
            }
        }
        // A run whose first row is country-wide must be that row alone. Example: Ireland with one
        // kCountryWide row is an entry of its own with no pairs.
        if (!rows[i].operatorName) {
            if (end - i != 1) {
                throw InvalidTable{"a country-wide preset shares its country with other rows"};
            }
            entries[entry++] = CountryPresets{rows[i].country, rows[i].preset, {}};
        } else {
            // Takes end - i pairs starting at firstPair, which is right only if every row of the
            // run names an operator; the loop below checks that. With rows Morocco/IAM and
            // Morocco/MarocTelecom first, Morocco's group is pairs[0..2) and firstPair becomes 2.
            const std::span<const OperatorPresetPair> group(pairs.data() + firstPair, end - i);
            for (std::size_t j = 0; j < group.size(); ++j) {
                if (!rows[i + j].operatorName) {
                    throw InvalidTable{"a country-wide preset shares its country with other rows"};
                }
                for (std::size_t k = 0; k < j; ++k) {
                    // Two rows of one country with the same operator key throw, since a lookup by
                    // key could then reach only one of them.
                    if (group[k].operatorName == group[j].operatorName) {
                        throw InvalidTable{"operator key listed twice for one country"};
                    }
                }
            }
            entries[entry++] = CountryPresets{rows[i].country, std::nullopt, group};
            firstPair += group.size();
        }
        i = end;
    }
    return entries;
}

}  // namespace qx::catalogue_tables
