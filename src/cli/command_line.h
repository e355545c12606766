#pragma once

#include <string>
#include <vector>

#include "cli/terminal.h"

namespace qx::cli {

// Parses the arguments (without the program name), runs the command they name and returns the
// exit status. An argument that is not text is taken only as a file or folder name.
int runCommandLine(const std::vector<Argument>& arguments, const Terminal& terminal);

}  // namespace qx::cli
