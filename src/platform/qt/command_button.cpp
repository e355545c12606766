#include "platform/qt/command_button.h"

#include <QKeyEvent>
#include <QPainter>

namespace qx::qt {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    // The windows are no dialogs: no button is pressed by a Return typed into another control.
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (returnKey && !event->isAutoRepeat() && event->modifiers() == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    // The native mark: a dotted rectangle three pixels (at 96 dpi) inside the button's edge, in
    // the button's text colour.
    const int inset = qMax(3, qRound(3 * logicalDpiX() / 96.0));
    QPainter painter(this);
    QPen pen(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

}  // namespace qx::qt
