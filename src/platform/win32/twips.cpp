#include "platform/win32/twips.h"

#include "platform/win32/scoped_handles.h"

namespace qx::win32 {

unsigned windowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up at run time: Windows 7 and 8 have no GetDpiForWindow and would refuse to load
    // a program that imports it.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr && window != nullptr) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
    }
    const WindowDc screen;
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    return dpi > 0 ? static_cast<unsigned>(dpi) : 96U;
}

}  // namespace qx::win32
