#pragma once

#include <windows.h>

namespace qx::win32 {

// Controls whose behaviour the program adds to keep their class's window procedure under a window
// property and pass on what they do not handle. Not comctl32's SetWindowSubclass: its export by
// name comes with version 6 of that library only, which takes a manifest the program does not
// carry. Procedures laid over one another undo themselves in reverse order at WM_NCDESTROY.

// Replaces the control's window procedure with `procedure`, keeping the one it had under `property`.
void subclass(HWND control, WNDPROC procedure, const wchar_t* property);

// Passes a message on to the procedure kept under `property`; at WM_NCDESTROY it first puts that
// procedure back and forgets the property.
LRESULT forward(const wchar_t* property, HWND control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qx::win32
