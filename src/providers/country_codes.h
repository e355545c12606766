#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx::providers {

// The ISO 3166 code (upper case) of a country as the user names it: by its code in either case
// ("de", "DE") or by the operator catalogue's own English name, spelt as the catalogue spells it
// ("Germany", "Arub", "Sanit Vincent and the Grenadines"; case does not matter). None for a name
// that is neither.
std::optional<std::string> countryCode(std::string_view given);

// The catalogue's name of the country with this ISO code, or none where the catalogue has none.
std::optional<std::string_view> catalogueName(std::string_view code);

}  // namespace qx::providers
