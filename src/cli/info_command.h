#pragma once

#include "cli/terminal.h"

namespace qx::cli {

// Prints the code page in which MMS.INI is written and, elsewhere than on Windows, the locale
// it comes from, so that a user can see why a character is refused. Returns the exit status.
int showInfo(const Terminal& terminal);

}  // namespace qx::cli
