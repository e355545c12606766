// The front-end tests' main: with QX_TEST_DPI set, the tests run on a screen of that many dots
// per inch. Wine takes its DPI from the registry when a process starts, so this process sets
// the value, runs the tests in a copy of itself (which, like the program it starts, then sees
// that DPI) and puts the value back.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
constexpr wchar_t kChildMark[] = L"QX_TEST_DPI_SET";

int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

std::optional<DWORD> storedDpi(HKEY desktop) {
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    if (RegQueryValueExW(desktop, kLogPixels, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD) {
        return std::nullopt;
    }
    return value;
}

void storeDpi(HKEY desktop, DWORD dpi) {
    RegSetValueExW(desktop, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
}

// Runs this program again, with the same arguments, at `dpi`; its exit status.
int runAtDpi(int dpi) {
    HKEY desktop = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &desktop,
                        nullptr) != ERROR_SUCCESS) {
        std::fprintf(stderr, "cannot open HKCU\\Control Panel\\Desktop to set the DPI\n");
        return 1;
    }
    const std::optional<DWORD> before = storedDpi(desktop);
    storeDpi(desktop, static_cast<DWORD>(dpi));
    SetEnvironmentVariableW(kChildMark, L"1");

    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    DWORD status = 1;
    if (CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        std::fprintf(stderr, "cannot run the tests again at %d dpi: error %lu\n", dpi, GetLastError());
    }
    if (before) {
        storeDpi(desktop, *before);
    } else {
        RegDeleteValueW(desktop, kLogPixels);
    }
    RegCloseKey(desktop);
    return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* wanted = std::getenv("QX_TEST_DPI");
    if (wanted != nullptr) {
        const int dpi = std::atoi(wanted);
        if (screenDpi() != dpi) {
            if (std::getenv("QX_TEST_DPI_SET") != nullptr) {
                std::fprintf(stderr, "the screen has %d dpi after setting %d in the registry\n", screenDpi(), dpi);
                return 1;
            }
            return runAtDpi(dpi);
        }
    }
    return RUN_ALL_TESTS();
}
