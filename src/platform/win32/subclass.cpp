/*
 * Lays a window procedure over a control's current one, keeping the old one in a window property
 * so that forward can pass messages down to it.
 */
#include "platform/win32/subclass.h"

namespace qx::win32 {

void subclass(HWND control, WNDPROC procedure, const wchar_t* property) {
    SetPropW(control, property, reinterpret_cast<HANDLE>(GetWindowLongPtrW(control, GWLP_WNDPROC)));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

LRESULT forward(const wchar_t* property, HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto original = reinterpret_cast<WNDPROC>(GetPropW(control, property));
    // Putting the kept procedure back before the last call lets each lower procedure do the same
    // in turn, undoing the stack in reverse.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(control, property);
    }
    return CallWindowProcW(original, control, message, wParam, lParam);
}

}  // namespace qx::win32
