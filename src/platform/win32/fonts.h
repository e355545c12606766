#pragma once

#include <windows.h>

#include <vector>

#include "platform/win32/scoped_handles.h"
#include "ui/layout.h"

namespace qx::win32 {

// The fonts of one window, one GDI font per distinct specification, deleted with the window. `dpi`
// is the resolution the window is drawn at, which is less than the screen's for a window shrunk
// to fit it.
class FontSet {
public:
    explicit FontSet(double dpi) : dpi_(dpi) {}

    // The font of a layout row, or nullptr for a control that shows no text.
    HFONT font(const FontSpec& spec);

private:
    struct Entry {
        FontSpec spec;
        GdiObject<HFONT> font;
    };
    double dpi_;
    std::vector<Entry> entries_;
};

}  // namespace qx::win32
