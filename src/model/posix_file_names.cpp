/*
 * Converts file names between the program's UTF-8 text and the locale's bytes, and splits a name
 * into the folder the system opens and the folder the user reads. legacyCodeset decides whether
 * any conversion happens at all, and both directions fall back to the name unchanged when
 * conversion fails. folderShownAs finds a real folder from a name shown decoded: it walks the
 * parts, and where a part's converted bytes are not there, it lists the folder built so far and
 * takes the one entry whose decoded name matches.
 */
#include "model/posix_file_names.h"

#include <dirent.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "model/file_system.h"
#include "model/iconv_converter.h"

namespace qx {
namespace posix {
namespace {

// The codeset of the user's locale when it is neither UTF-8 nor plain ASCII, else none.
const char* legacyCodeset() {
    const char* codeset = nl_langinfo(CODESET);
    return codesetKind(codeset) == CodesetKind::Legacy ? codeset : nullptr;
}

}  // namespace

std::string systemName(const std::string& name) {
    const char* codeset = legacyCodeset();
    if (codeset == nullptr) return name;
    // convertWhole gives nothing when any part of the name fails to convert, and then the original
    // bytes are used as they are.
    return IconvConverter(codeset, "UTF-8").convertWhole(name).value_or(name);
}

std::string textOfSystemName(const std::string& name) {
    const char* codeset = legacyCodeset();
    if (codeset == nullptr) return name;
    return IconvConverter("UTF-8", codeset).convertWhole(name).value_or(name);
}

std::string folderPrefix(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    // For example "a/b.ini" gives "a/", "/x" gives "/" and "x" gives "".
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

std::string folderOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash == std::string::npos) {
        char buffer[4096];
        // A bare name is in the working directory; when getcwd fails, for instance on a path
        // longer than the 4096-byte buffer, "." is shown instead.
        return getcwd(buffer, sizeof buffer) != nullptr ? textOfSystemName(buffer) : std::string(".");
    }
    // "/x" gives "/" and "a/b" gives "a", so the separator is kept only for the root.
    return slash == 0 ? std::string("/") : fileName.substr(0, slash);
}

std::string folderToOpen(const std::string& fileName) {
    const std::string prefix = folderPrefix(fileName);
    return prefix.empty() ? std::string(".") : prefix;
}

bool folderExists(const std::string& fileName) {
    struct stat info = {};
    return ::stat(folderToOpen(fileName).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace posix

using posix::systemName;
using posix::textOfSystemName;

bool isFolder(const std::string& name) {
    struct stat info = {};
    // c_str would cut the name at an embedded NUL and stat a different path, so such a name is
    // never a folder.
    return name.find('\0') == std::string::npos && ::stat(systemName(name).c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

std::optional<std::string> folderShownAs(const std::string& shown, const NameDecoder& decode) {
    if (isFolder(shown)) return shown;
    if (shown.find('\0') != std::string::npos) return std::nullopt;
    // The name is rebuilt part by part in the system's bytes.
    std::string found = shown.starts_with('/') ? "/" : "";
    std::size_t start = 0;
    while (start < shown.size()) {
        std::size_t end = shown.find('/', start);
        if (end == std::string::npos) end = shown.size();
        const std::string part = shown.substr(start, end - start);
        start = end + 1;
        // Leading, doubled and trailing slashes give empty parts, which add nothing.
        if (part.empty()) continue;
        const std::string folder = found.empty() ? std::string(".") : found;
        std::string name = systemName(part);
        struct stat info = {};
        // When the part's converted bytes name no entry, the folder is listed to find an entry
        // whose bytes decode to the shown text.
        if (::lstat((found + name).c_str(), &info) != 0) {
            DIR* listing = ::opendir(folder.c_str());
            if (listing == nullptr) return std::nullopt;
            int matches = 0;
            while (const dirent* entry = ::readdir(listing)) {
                if (decode(entry->d_name) == part) {
                    name = entry->d_name;
                    ++matches;
                }
            }
            ::closedir(listing);
            // No match, or several entries that decode to the same text, leave the folder unknown.
            if (matches != 1) return std::nullopt;
        }
        found += name + "/";
    }
    // Drops the slash added after the last part unless the shown name ended with one, and keeps a
    // lone "/": "/a/b" builds "/a/b/" and returns "/a/b".
    if (!shown.ends_with('/') && found.size() > 1) found.pop_back();
    struct stat info = {};
    // The parts were only checked with lstat, so this stat follows links and confirms that the
    // whole path is a folder.
    if (::stat(found.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    // Back in the program's terms: text where the bytes are text of the locale, else the bytes.
    return textOfSystemName(found);
}

}  // namespace qx
