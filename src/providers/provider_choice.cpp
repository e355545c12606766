/*
 * Chooses one operator from a parsed provider database, by name or by network code, and derives
 * its four MMS values. Both searches collect every match across all countries and pass them to
 * onlyOne, which turns zero or several matches into an error that lists the candidates through
 * describe. A ProviderMatch points into the Database's vectors, so the database must outlive it
 * and stay unchanged.
 */
#include "providers/provider_choice.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "providers/country_codes.h"

namespace qx::providers {
namespace {

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// True when any of the operator's names, in any language, equals the given text apart from ASCII
// case.
bool named(const Provider& provider, std::string_view name) {
    return std::any_of(provider.names.begin(), provider.names.end(),
                       [&](const ProviderName& each) { return sameText(each.text, name); });
}

// One match, or an error that names every candidate.
Result<ProviderMatch> onlyOne(const std::vector<ProviderMatch>& matches, const std::string& what,
                              const std::string& hint) {
    if (matches.empty()) return Error{"the provider database has no operator " + what + "; " + hint};
    if (matches.size() == 1) return matches.front();
    std::string list;
    // Two matches give, for instance, "2 operators of the provider database are named "X": "A"
    // (DE, 262-02); "B" (AT, 232-01); " followed by the hint.
    for (const ProviderMatch& match : matches) list += (list.empty() ? "" : "; ") + describe(match);
    return Error{std::to_string(matches.size()) + " operators of the provider database are " + what + ": " + list +
                 "; " + hint};
}

}  // namespace

// Text before the first colon is taken as a country only when countryCode accepts it; otherwise
// the whole text, colon included, is the name. For example, "DE:Vodafone" searches German
// operators for "Vodafone", while "Vodafone:X" searches every country for "Vodafone:X".
Result<ProviderMatch> findProvider(const Database& database, std::string_view given) {
    std::optional<std::string> code;
    std::string_view name = given;
    if (const std::size_t colon = given.find(':'); colon != std::string_view::npos) {
        code = countryCode(given.substr(0, colon));
        if (code) name = given.substr(colon + 1);
    }
    std::vector<ProviderMatch> matches;
    for (const Country& country : database.countries) {
        // Both sides are upper case: the reader upper-cases country codes, and so does
        // countryCode.
        if (code && country.code != *code) continue;
        for (const Provider& provider : country.providers) {
            if (named(provider, name)) matches.push_back({&country, &provider});
        }
    }
    return onlyOne(matches, "named \"" + std::string(given) + "\"",
                   "\"qx410-ini providers COUNTRY\" lists them, and \"CC:NAME\" (such as \"DE:Vodafone\") names one "
                   "of a country");
}

// Hyphens and spaces are dropped, and any other non-digit is an error. Five or six digits must
// remain. A network matches when its mcc and mnc strung together equal them, so "262-02" and
// "26202" both find mcc 262, mnc 02.
Result<ProviderMatch> findNetwork(const Database& database, std::string_view given) {
    std::string digits;
    for (const char c : given) {
        if (c == '-' || c == ' ') continue;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return Error{"\"" + std::string(given) + "\" is not MCC and MNC, such as 26202 or 262-02"};
        digits += c;
    }
    if (digits.size() < 5 || digits.size() > 6) {
        return Error{"\"" + std::string(given) + "\" is not MCC and MNC, such as 26202 or 262-02"};
    }
    std::vector<ProviderMatch> matches;
    for (const Country& country : database.countries) {
        for (const Provider& provider : country.providers) {
            const bool onIt =
                std::any_of(provider.networks.begin(), provider.networks.end(),
                            [&](const NetworkId& network) { return network.mcc + network.mnc == digits; });
            if (onIt) matches.push_back({&country, &provider});
        }
    }
    // Splits after the third digit, so 26202 is named 262-02.
    return onlyOne(matches, "on the network " + digits.substr(0, 3) + "-" + digits.substr(3),
                   "--provider names one of them");
}

std::optional<MmsValues> mmsValuesOf(const Provider& provider) {
    const AccessPoint* chosen = nullptr;
    // The first access point with usage "mms" and an MMS server wins at once; failing that, the
    // first with any MMS server.
    for (const AccessPoint& accessPoint : provider.accessPoints) {
        if (!accessPoint.hasMms()) continue;
        if (accessPoint.usage == "mms") {
            chosen = &accessPoint;
            break;
        }
        if (chosen == nullptr) chosen = &accessPoint;
    }
    if (chosen == nullptr) return std::nullopt;
    MmsValues values;
    values.apn = chosen->apn;
    values.url = chosen->mmsc;
    constexpr std::string_view kScheme = "http://";
    if (values.url.size() > kScheme.size() &&
        sameText(std::string_view(values.url).substr(0, kScheme.size()), kScheme)) {
        values.url.erase(0, kScheme.size());
    }
    const std::string& proxy = chosen->mmsproxy;
    const std::size_t colon = proxy.rfind(':');
    // Only a single colon splits host from port: "host:8080" gives host and 8080, while text with
    // two or more colons is kept whole as the IP.
    if (colon != std::string::npos && proxy.find(':') == colon) {
        values.ip = proxy.substr(0, colon);
        values.port = proxy.substr(colon + 1);
    } else {
        values.ip = proxy;
    }
    // An empty proxy leaves both IP and port empty.
    if (!values.ip.empty() && values.port.empty()) values.port = kDefaultProxyPort;
    return values;
}

std::string describe(const ProviderMatch& match) {
    std::string text = "\"" + match.provider->name() + "\" (" + match.country->code;
    for (std::size_t i = 0; i < match.provider->networks.size(); ++i) {
        const NetworkId& network = match.provider->networks[i];
        // The first network follows the country after a comma, the rest after spaces; a provider
        // with no networks shows only its country.
        text += (i == 0 ? ", " : " ") + network.mcc + "-" + network.mnc;
    }
    return text + ")";
}

}  // namespace qx::providers
