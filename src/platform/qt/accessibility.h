#pragma once

namespace qx::qt {

// Lets assistive technology see the link labels as links that it can press, and picture boxes as
// pictures. Names come from the layouts through the control builder. Safe to call more than once.
void installAccessibility();

}  // namespace qx::qt
