#pragma once

#include <windows.h>

#include "ui/layout.h"

namespace qx::win32 {

// The window class of the layouts' picture boxes: a box shows the picture that its layout row
// names at the picture's physical size from its top-left corner, cut off at the box's edges, and
// keeps mouse presses to itself so that they never start a window drag.
inline constexpr wchar_t kPictureBoxClass[] = L"QX410PictureBox";

bool registerPictureBoxClass(HINSTANCE instance);

// Makes a box of that class show `picture`, drawn at `dpi`: the resolution its window is drawn at.
void showPicture(HWND box, Picture picture, double dpi);

}  // namespace qx::win32
