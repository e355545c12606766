#pragma once

#include <windows.h>

#include <string>

namespace qx::win32 {

// What a control tells assistive technology beyond what the system's own accessible object for it
// says: its name, and whether it is a link or a picture.
struct AccessibleFacts {
    std::wstring name;  // empty: the system's own name
    bool link = false;  // a label offered as a link, whose default action is a click on it
    bool picture = false;
};

// Answers the control's WM_GETOBJECT for its client area with the system's accessible object,
// told the facts. A link's default action posts the click notification that a real click on the
// label sends its parent, so that both take the same road.
void makeAccessible(HWND control, AccessibleFacts facts);

}  // namespace qx::win32
