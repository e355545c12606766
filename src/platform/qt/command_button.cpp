#include "platform/qt/command_button.h"

#include <QKeyEvent>

#include "platform/qt/focus_mark.h"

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
    if (hasFocus()) drawFocusMark(*this, palette().color(QPalette::ButtonText));
}

}  // namespace qx::qt
