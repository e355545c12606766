#pragma once

#include <QColor>

class QWidget;

namespace qx::qt {

// The native focus mark: a dotted rectangle three pixels (at 96 dpi) inside the control's edge,
// in `colour`, drawn over what the control has painted.
void drawFocusMark(QWidget& control, const QColor& colour);

}  // namespace qx::qt
