#pragma once

#include <span>

namespace qx::win32 {

// resources/registered.bmp as the build compiled it into the program.
std::span<const unsigned char> registeredMarkBitmap();

}  // namespace qx::win32
