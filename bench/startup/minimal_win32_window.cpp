// The least a Win32 program does to show a window: the yardstick of the front-end's start.
#include <windows.h>

namespace {

// On WM_DESTROY, PostQuitMessage makes GetMessageW return 0 and ends the loop; every other message
// gets the default handling.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class brush may be a system colour index plus one, because zero means no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1);
    windowClass.lpszClassName = L"MinimalWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"MinimalWindow", L"Minimal window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                774, 570, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    // GetMessageW returns -1 on error and 0 on WM_QUIT, so testing for a positive value stops on
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // After WM_QUIT, wParam holds the code given to PostQuitMessage, here 0.
    return static_cast<int>(message.wParam);
}
