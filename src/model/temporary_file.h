#pragma once

#include <string>
#include <string_view>

namespace qx {

// The temporary file that a write goes to before it takes the name MMS.INI: "QX~", three of
// 0-9 and A-Z, and ".TMP". It is a plain 8.3 name in upper case, one entry in a FAT card's top
// folder, and not one that a person saving a copy of MMS.INI would choose, so the clean-up of
// leftovers can never take a user's own file.
inline constexpr std::string_view kTemporaryPrefix = "QX~";
inline constexpr std::size_t kTemporaryRandomLength = 3;
inline constexpr std::string_view kTemporaryExtension = ".TMP";
inline constexpr std::string_view kTemporaryCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::size_t kTemporaryNameLength =
    kTemporaryPrefix.size() + kTemporaryRandomLength + kTemporaryExtension.size();

// What every file that we write begins with, so that a leftover can be told from a file of the
// same name that is not ours.
inline constexpr std::string_view kOurFileStart = "[MMS]\r\n";

// A new temporary name, its three characters picked at random.
std::string temporaryFileName();

// Whether a file name has the form of our temporary files.
bool isTemporaryFileName(std::string_view name);

// Whether the first bytes of a file (as many as it has, up to kOurFileStart's length) are what an
// interrupted write of ours leaves: nothing yet, or the start of a configuration file.
bool beginsLikeOurFile(std::string_view start);

}  // namespace qx
