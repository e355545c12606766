/*
 * Finds the default provider database for each platform and reports the day a file was last
 * written.
 */
#include "providers/database_location.h"

#ifdef _WIN32
#include <windows.h>

#include "model/wide_text.h"
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace qx::providers {

// The name is taken as UTF-8 through a u8string path; any filesystem error gives "unknown" rather
// than an exception. The time is floored to its UTC day.
std::string fileDay(const std::string& fileName) {
    std::error_code error;
    const std::filesystem::file_time_type written =
        std::filesystem::last_write_time(std::filesystem::path(std::u8string(fileName.begin(), fileName.end())), error);
    if (error) return "unknown";
    const std::chrono::year_month_day day{
        std::chrono::floor<std::chrono::days>(std::chrono::file_clock::to_sys(written))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

std::string defaultDatabaseFile() {
#ifdef _WIN32
    std::wstring program(MAX_PATH, L'\0');
    // A return equal to the buffer size means the path was cut short, so the buffer doubles and
    // the call repeats.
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
    // When there is no separator, npos + 1 wraps to 0, leaving just the file name.
    return narrow(program.substr(0, separator + 1)) + "serviceproviders.xml";
#else
    return "/usr/share/mobile-broadband-provider-info/serviceproviders.xml";
#endif
}

}  // namespace qx::providers
