#pragma once

// Picking one operator of the provider database, and its MMS settings in the form that MMS.INI
// holds them.

#include <optional>
#include <string>
#include <string_view>

#include "model/result.h"
#include "providers/provider_database.h"

namespace qx::providers {

// The port of an MMS proxy that the database gives without one: the port of nearly every preset
// of the built-in catalogue.
inline constexpr std::string_view kDefaultProxyPort = "80";

struct ProviderMatch {
    const Country* country = nullptr;
    const Provider* provider = nullptr;
};

// The operator named so in any of its languages (case does not matter), optionally after its
// country's ISO code and a colon ("DE:Vodafone"). A name that no operator has, or that several
// have, is an error that lists the candidates.
Result<ProviderMatch> findProvider(const Database& database, std::string_view given);

// The operator of a network, given as MCC and MNC ("26202" or "262-02"); several operators on one
// network are an error that lists them.
Result<ProviderMatch> findNetwork(const Database& database, std::string_view given);

// The four MMS fields of the file as the settings window holds them.
struct MmsValues {
    std::string url;
    std::string apn;
    std::string ip;
    std::string port;
};

// An operator's MMS settings: its first access point for MMS (usage "mms", else the first with an
// MMS server). URL is the MMS server without "http://", as the built-in catalogue writes its
// servers; IP and Port come from the MMS proxy ("host:port"), Port kDefaultProxyPort where it has
// none. None when the operator has no MMS server.
std::optional<MmsValues> mmsValuesOf(const Provider& provider);

// "Vodafone (DE, 262-02 262-04)": how a message names an operator.
std::string describe(const ProviderMatch& match);

}  // namespace qx::providers
