/*
 * Resolves a country and an optional operator against the operator catalogue, giving the chosen
 * entry or an error that names the command listing the valid choices. shellWord, listedCountry and
 * chooseOperator are the public part. chooseOperator builds on listedCountry and uses the
 * anonymous-namespace helpers for the membership checks and the hint text.
 */
#include "cli/country_choice.h"

#include <algorithm>

namespace qx::cli {
namespace {

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string operatorsCommand(std::string_view country) {
    return "\"" + std::string(kProgramName) + " operators " + shellWord(country) + "\"";
}

bool offers(const CountryOperators& entry, std::string_view operatorName) {
    return std::find(entry.operators.begin(), entry.operators.end(), operatorName) != entry.operators.end();
}

bool anyCountryOffers(std::string_view operatorName) {
    const auto lists = OperatorCatalogue::operatorLists();
    return std::any_of(lists.begin(), lists.end(),
                       [&](const CountryOperators& entry) { return offers(entry, operatorName); });
}

}  // namespace

std::string shellWord(std::string_view name) {
    // An empty name is never plain, so it comes out as two quote marks; "Costa Rica" has a space
    // and comes out as "\"Costa Rica\"", while "DE-1.x" stays as it is.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
    return plain ? std::string(name) : quoted(name);
}

Result<const CountryOperators*> listedCountry(std::string_view country) {
    if (const CountryOperators* entry = findCountry(country)) return entry;
    return Error{"the catalogue knows no country " + quoted(country) + "; \"" + std::string(kProgramName) +
                 " countries --all\" lists its countries"};
}

Result<OperatorChoice> chooseOperator(std::string_view country, std::optional<std::string_view> operatorName) {
    Result<const CountryOperators*> entry = listedCountry(country);
    if (!entry) return entry.error();
    const CountryOperators& list = *entry.value();
    // Without --operator, the country's default operator is taken with givenByUser false; a
    // country with no default fails instead.
    if (!operatorName) {
        if (!list.defaultOperator) {
            return Error{quoted(country) + " has no default operator: choose one with --operator; " +
                         operatorsCommand(country) + " lists them"};
        }
        return OperatorChoice{&list, std::string(*list.defaultOperator), false};
    }
    if (!offers(list, *operatorName)) {
        // An operator offered by some other country gets the "offers no" message; a name no
        // country offers at all gets "knows no operator".
        if (anyCountryOffers(*operatorName)) {
            return Error{quoted(country) + " offers no operator " + quoted(*operatorName) + "; " +
                         operatorsCommand(country) + " lists its operators"};
        }
        return Error{"the catalogue knows no operator " + quoted(*operatorName) + "; " + operatorsCommand(country) +
                     " lists the operators of " + quoted(country)};
    }
    // givenByUser true tells the caller that the operator was named on the command line.
    return OperatorChoice{&list, std::string(*operatorName), true};
}

}  // namespace qx::cli
