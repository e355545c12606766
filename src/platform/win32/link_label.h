#pragma once

#include <windows.h>

namespace qx::win32 {

// What the keyboard does with a label offered as a link: Tab stops on it, it shows a focus mark
// while it has the focus, and Return or Space opens it by the same road as a click on it (the
// click notification to its parent). Escape and the other keys go on as before.
void makeKeyboardLink(HWND label);

// Whether `label` has the focus and so shows its focus mark.
bool showsFocusMark(HWND label);

}  // namespace qx::win32
