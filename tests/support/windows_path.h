#pragma once

#ifdef _WIN32

#include <string>

#include "model/wide_text.h"

namespace qx::test {

// The build names programs by their path on the build machine; in a cross build that is a POSIX
// path, which Wine shows as drive Z:.
inline std::wstring windowsPath(const std::string& path) {
    if (path.empty() || path.front() != '/') return widen(path);
    std::wstring text = L"Z:" + widen(path);
    for (wchar_t& c : text) {
        if (c == L'/') c = L'\\';
    }
    return text;
}

}  // namespace qx::test

#endif
