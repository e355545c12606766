#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/file_error.h"
#include "model/result.h"

namespace qx::posix {

// The start of a file (see readFileStart), its name resolved from `at`; `fileName` is how errors
// name it.
Result<std::string, FileError> readStart(int at, const std::string& name, const std::string& fileName,
                                         std::size_t lines, std::string_view lineEnds, std::size_t limit);

}  // namespace qx::posix
