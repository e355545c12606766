#include "ui/window_controller.h"

#include <cmath>

namespace qx {

void WindowController::textEdited(const ControlLayout& row, std::string text) {
    Control* control = model().controlOf(row);
    if (control == nullptr || control->text == text) return;
    WindowModel::takeUserText(*control, std::move(text));
    editedAt(row.id.index);
}

void WindowController::itemChosen(const ControlLayout& row, std::size_t index) {
    Control* control = model().controlOf(row);
    if (control == nullptr || index >= control->items.size()) return;
    WindowModel::takeUserText(*control, control->items[index]);
    pickedAt(row.id.index);
}

void WindowController::clicked(const ControlLayout& row) {
    if (model().controlOf(row) == nullptr) return;
    clickedAt(row.id.index);
}

void WindowController::mouseDown(int button, int shift, float x, float y) {
    static_cast<void>(button);
    static_cast<void>(shift);
    DragStartX = x;
    DragStartY = y;
}

void WindowController::mouseMove(int button, int shift, float x, float y) {
    static_cast<void>(shift);
    if (button != kLeftButton) return;
    const WindowPosition now = platform_.windowPosition(*this);
    const auto follow = [](float corner, float pointer, float start) {
        return static_cast<float>((static_cast<double>(corner) + pointer) - start);
    };
    const WindowPosition next{follow(now.left, x, DragStartX), follow(now.top, y, DragStartY)};
    // A position that overflowed or is not a number would throw the window off the screen.
    if (!std::isfinite(next.left) || !std::isfinite(next.top)) return;
    platform_.moveWindow(*this, next);
}

void WindowController::keyPress(int characterCode) {
    if (!model().keyPreview()) return;
    if (characterCode == kEscapeKey) platform_.endProgram();
}

}  // namespace qx
