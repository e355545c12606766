/*
 * Paints the native focus rectangle over a control.
 */
#include "platform/qt/focus_mark.h"

#include <QPainter>
#include <QWidget>

namespace qx::qt {

void drawFocusMark(QWidget& control, const QColor& colour) {
    // The inset scales with DPI but is never under 3: at 144 dpi, qRound(4.5) gives 5.
    const int inset = qMax(3, qRound(3 * control.logicalDpiX() / 96.0));
    QPainter painter(&control);
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(control.rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

}  // namespace qx::qt
