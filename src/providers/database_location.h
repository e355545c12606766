#pragma once

#include <string>

namespace qx::providers {

// The provider database read when the command line names none: on Linux the file of the
// installed mobile-broadband-provider-info package; on Windows serviceproviders.xml beside the
// program, where the zip puts it.
std::string defaultDatabaseFile();

}  // namespace qx::providers
