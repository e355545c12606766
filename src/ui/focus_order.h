#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "ui/layout.h"
#include "ui/window_model.h"

namespace qx {

// Where the keyboard focus goes in a window, for both front-ends: the order in which Tab walks
// the controls, the control that has the focus when the window is first shown, and, for a
// front-end whose system walks its child windows in the order they were made, that order.
// Controls are named by their index in the window's layout table (the model's controls).

// Text fields, selectors and buttons take the focus; labels, frames and picture boxes do not.
bool takesFocus(ControlKind kind);
// A control of a window takes the focus by its kind, and a link does too: the keyboard follows a
// link as the mouse does.
bool takesFocus(const WindowLayout& layout, const ControlLayout& row);

// The controls of focus-taking kinds in the order Tab visits them: by tab index, rows of the same
// index in table order. A control that cannot have the focus now is passed over where it stands.
std::vector<std::size_t> tabOrder(const WindowLayout& layout);

// Whether a control can have the focus now: it takes focus, and it and each frame that holds it
// are visible and enabled.
bool canHaveFocus(const WindowModel& window, std::size_t control);

// The controls that Tab visits now, in order.
std::vector<std::size_t> reachableTabOrder(const WindowModel& window);

// The control that has the focus when the window is first shown: the first that Tab would reach,
// other than a link, which takes the focus only from the user, so that a window opens unmarked.
std::optional<std::size_t> firstFocus(const WindowModel& window);

// The order in which to make a window's controls where the system's Tab key walks child windows in
// the order they were made, going into a frame where the frame stands. A frame comes before what
// it holds; inside one container the controls follow their tab indexes, and a frame stands where
// its first control that takes the focus (as the layout shows it) stands, so that Tab moves
// through the window by tab index even where frames interleave. Labels go beneath the other
// controls of their container, as drawn-on captions do.
std::vector<std::size_t> creationOrder(const WindowLayout& layout);

}  // namespace qx
