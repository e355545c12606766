#pragma once

// The provider database as the commands that read it take it: the --providers-file option, and
// the read of that file or of the default one.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "providers/database_location.h"
#include "providers/provider_database.h"

namespace qx::cli {

// Declares --providers-file; `purpose` ends the help text's first part ("for --provider").
inline CLI::Option* addProvidersFileOption(CLI::App& command, std::optional<std::string>& file,
                                           const std::string& purpose = "") {
    return command.add_option(
        "--providers-file", file,
        "The provider database to read" + purpose + " instead of " + providers::defaultDatabaseFile());
}

// The database of the file named, or of the default file.
inline Result<providers::Database> readProvidersFile(const std::optional<std::string>& file) {
    return providers::readProviderDatabase(file.value_or(providers::defaultDatabaseFile()));
}

}  // namespace qx::cli
