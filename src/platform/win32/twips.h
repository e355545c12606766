#pragma once

#include <windows.h>

#include "ui/twips.h"

namespace qx::win32 {

// The dots per inch that a window's pixels are measured in: the window's own where the
// system knows it (Windows 10), else the screen's. Twips become pixels at it by ui/twips.h.
unsigned windowDpi(HWND window);

}  // namespace qx::win32
