#pragma once

// The public database of mobile operators' settings (the mobile-broadband-provider-info
// project's serviceproviders.xml): what qx410-ini needs of it, read with a maintained XML parser.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"

namespace qx::providers {

// The largest file taken for a database: the real one is well under 1 MiB.
inline constexpr std::size_t kDatabaseLimit = 16u << 20;

struct ProviderName {
    std::string text;
    std::string language;  // the xml:lang attribute, or empty for the name without one
};

// A mobile network of the provider: its country code and network code.
struct NetworkId {
    std::string mcc;
    std::string mnc;
};

// One access point of the provider's GSM (and later) networks.
struct AccessPoint {
    std::string apn;    // the access point name, the value attribute
    std::string usage;  // "internet", "mms", "wap", or empty where the file says none
    std::string name;   // what the file calls the access point
    std::string username;
    std::string password;
    std::string mmsc;      // the MMS server, a URL
    std::string mmsproxy;  // the MMS proxy, "host" or "host:port"

    bool hasMms() const { return !mmsc.empty(); }
};

struct Provider {
    std::vector<ProviderName> names;
    std::vector<NetworkId> networks;
    std::vector<AccessPoint> accessPoints;

    // The name without a language, or else the first one.
    const std::string& name() const;
};

struct Country {
    std::string code;  // ISO 3166 code, upper case ("DE")
    std::vector<Provider> providers;
};

struct Database {
    std::string format;  // the root's format attribute ("2.0")
    std::vector<Country> countries;
};

// Reads a database from the bytes of a file. The message of an error names what is wrong and
// where (line and column), without the file's name.
Result<Database> parseProviderDatabase(std::string_view xml);

// Reads the file, no larger than kDatabaseLimit. The message of an error names the file.
Result<Database> readProviderDatabase(const std::string& fileName);

}  // namespace qx::providers
