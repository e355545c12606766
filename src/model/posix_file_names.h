#pragma once

// File names between the program's text (UTF-8) and the system's bytes, and the folder that a
// name is in, for the POSIX file layer.

#include <string>

namespace qx::posix {

// File names are bytes; the system's tools name files in the encoding of the user's locale,
// while the program's text is UTF-8. So in a locale such as ru_RU.CP1251 or zh_CN.GBK a name is
// converted before the system sees it, and a name that is not text of the locale (bytes given
// as they are) is passed unchanged.
std::string systemName(const std::string& name);

// A name from the system (the working directory) as the program's text.
std::string textOfSystemName(const std::string& name);

// The folder part of a name, as the system should be given it: "" for a relative name
// without one (the working directory), "/" for the root.
std::string folderPrefix(const std::string& fileName);

// The folder as the user should read it: absolute for a relative name.
std::string folderOf(const std::string& fileName);

// The folder as the system should be given it to open: "." for the working directory.
std::string folderToOpen(const std::string& fileName);

// Whether the folder of a file name is there.
bool folderExists(const std::string& fileName);

}  // namespace qx::posix
