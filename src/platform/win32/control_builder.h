#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "ui/window_model.h"

namespace qx::win32 {

// Creates the real control of one model control inside `container` (the window or a frame), at
// its layout position converted with `dpi` (the resolution the window is drawn at), with the
// model's current text, items and flags.
HWND createControl(HWND container, const Control& control, int id, double dpi, HFONT font);

// Sets a selector's list to the model's items.
void setSelectorItems(HWND selector, const std::vector<std::string>& items);

// Makes the item that is exactly the selector's text the list's selection, or none when no item
// is: the arrow keys step on from the selection, so the first Down after "Auto" gives the item
// below it. Call it after the text is set, which may drop the selection.
void selectShownItem(HWND selector, const std::vector<std::string>& items, const std::string& text);

}  // namespace qx::win32
