#pragma once

#include <string>

namespace qx::providers {

// The provider database read when the command line names none: on Linux the file of the
// installed mobile-broadband-provider-info package; on Windows serviceproviders.xml beside the
// program, where the zip puts it.
std::string defaultDatabaseFile();

// The day a database file was last written, as YYYY-MM-DD, or "unknown". The files carry no
// version of their own; the day their package put them there stands for their release.
std::string fileDay(const std::string& fileName);

}  // namespace qx::providers
