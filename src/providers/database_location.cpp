#include "providers/database_location.h"

#ifdef _WIN32
#include <windows.h>

#include "model/wide_text.h"
#endif

namespace qx::providers {

std::string defaultDatabaseFile() {
#ifdef _WIN32
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (length == 0) return "serviceproviders.xml";
        if (length < program.size()) {
            program.resize(length);
            break;
        }
        program.resize(program.size() * 2);
    }
    const std::size_t separator = program.find_last_of(L"\\/");
    return narrow(program.substr(0, separator + 1)) + "serviceproviders.xml";
#else
    return "/usr/share/mobile-broadband-provider-info/serviceproviders.xml";
#endif
}

}  // namespace qx::providers
