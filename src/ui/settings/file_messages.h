#pragma once

#include <string>

#include "model/file_error.h"

namespace qx {

// The sentence the user reads when "Generate" could not write MMS.INI: what failed, why, what
// became of the old file when that is in doubt, and what to do.
std::string writeFailureMessage(const FileError& error);

// The sentence the user reads when a configuration file could not be read.
std::string readFailureMessage(const FileError& error);

// How a message names a field of the record, so that no two fields read alike: the MMS server's
// "Port" and the mail server's "Port" are told apart.
std::string fieldNameInMessages(SettingsField field);

}  // namespace qx
