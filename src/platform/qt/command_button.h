#pragma once

#include <QPushButton>

namespace qx::qt {

// A command button that behaves as the native one does: Return or Enter presses it when it has
// the focus, as Space does, and the focused button shows a dotted focus rectangle inside its
// edge, whatever the style draws.
class CommandButton : public QPushButton {
public:
    explicit CommandButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qx::qt
