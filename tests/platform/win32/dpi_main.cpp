// The front-end tests' main: with QX_TEST_DPI set, the tests run on a screen of that many dots
// per inch; with QX_TEST_SCREEN set to WIDTHxHEIGHT, on a screen of that many pixels. Wine takes
// its DPI from the registry when a process starts, so this process sets the value, runs the tests
// in a copy of itself (which, like the program it starts, then sees that DPI) and puts the value
// back. The copy runs on one of Wine's virtual desktops: a desktop of its own name, whose size
// the registry gives (that of the X display when only the DPI is asked for), in which the copy
// and everything it starts run, wherever the X display is larger. Wine 10 records the DPI of each
// screen when a desktop is made, from the process that makes it: on the desktop that is already
// there the screen would keep its old DPI, and Wine would scale every window between the two.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "window_controls.h"

namespace {

using qx::test::win32::screenDpi;

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kVirtualDesktopsKey[] = L"Software\\Wine\\Explorer\\Desktops";
constexpr wchar_t kLogPixels[] = L"LogPixels";
constexpr wchar_t kChildMark[] = L"QX_TEST_DPI_SET";

// The screen size that QX_TEST_SCREEN asks for ("1366x768"), as Wine's registry writes it.
std::optional<std::wstring> wantedScreen() {
    const char* wanted = std::getenv("QX_TEST_SCREEN");
    if (wanted == nullptr || *wanted == '\0') return std::nullopt;
    return std::wstring(wanted, wanted + std::strlen(wanted));
}

std::wstring currentScreen() {
    return std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L"x" + std::to_wstring(GetSystemMetrics(SM_CYSCREEN));
}

// Makes a virtual desktop of that size known to Wine; its name, which a process started on it
// names in its start-up information.
std::optional<std::wstring> virtualDesktop(const std::wstring& size) {
    HKEY desktops = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kVirtualDesktopsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &desktops,
                        nullptr) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const std::wstring name = L"QX410Test" + size;
    const LONG stored = RegSetValueExW(desktops, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                                       static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(desktops);
    if (stored != ERROR_SUCCESS) return std::nullopt;
    return name;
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

// Runs this program again, with the same arguments, at `dpi` (0: the screen's) on a desktop of
// `screen`'s size; its exit status.
int runOn(int dpi, const std::wstring& screen) {
    HKEY desktop = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &desktop,
                        nullptr) != ERROR_SUCCESS) {
        std::fprintf(stderr, "cannot open HKCU\\Control Panel\\Desktop to set the DPI\n");
        return 1;
    }
    const std::optional<DWORD> before = storedDpi(desktop);
    if (dpi != 0) storeDpi(desktop, static_cast<DWORD>(dpi));
    SetEnvironmentVariableW(kChildMark, L"1");
    std::optional<std::wstring> desktopName = virtualDesktop(screen);
    if (!desktopName) {
        std::fprintf(stderr, "cannot make a virtual desktop of %ls\n", screen.c_str());
        RegCloseKey(desktop);
        return 1;
    }

    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktopName->data();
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
    // Aware of the DPI as the program is (src/platform/win32/main.cpp), so that both measure in
    // the screen's pixels: to a process that is not, Wine 10 (like Windows) gives 96 dpi and
    // scales the coordinates of every window.
    SetProcessDPIAware();
    testing::InitGoogleTest(&argc, argv);
    const char* wantedDpi = std::getenv("QX_TEST_DPI");
    const int dpi = wantedDpi != nullptr ? std::atoi(wantedDpi) : 0;
    const std::optional<std::wstring> screen = wantedScreen();
    const bool dpiDiffers = dpi != 0 && screenDpi() != dpi;
    const bool screenDiffers = screen && currentScreen() != *screen;
    if (dpiDiffers || screenDiffers) {
        if (std::getenv("QX_TEST_DPI_SET") != nullptr) {
            std::fprintf(stderr, "the screen has %d dpi and %ls pixels after setting %d dpi and %ls\n", screenDpi(),
                         currentScreen().c_str(), dpi, screen ? screen->c_str() : L"no size");
            return 1;
        }
        return runOn(dpiDiffers ? dpi : 0, screenDiffers ? *screen : currentScreen());
    }
    return RUN_ALL_TESTS();
}
