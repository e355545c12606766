#pragma once

namespace qx {

// The pointer buttons that a mouse event holds, as a mask.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// The shift state of a mouse event, as a mask.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// The character codes of the keys that a window's key preview tells apart.
inline constexpr int kBackspaceKey = 8;
inline constexpr int kReturnKey = 13;
inline constexpr int kEscapeKey = 27;

}  // namespace qx
