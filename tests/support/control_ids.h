#pragma once

#include <ostream>

#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"

namespace qx {

// A control id prints as its name, in test messages and in GoogleTest's values.
inline std::ostream& operator<<(std::ostream& out, Form1Control id) {
    return out << controlName(id);
}
inline std::ostream& operator<<(std::ostream& out, Form5Control id) {
    return out << controlName(id);
}

}  // namespace qx
