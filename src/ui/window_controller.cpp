/*
 * Carries every user event through one gate to the window's step. textEdited, itemChosen and
 * clicked use Gate::User; Gate::TestOnly skips only the visible-and-enabled test. An accepted
 * event changes the model without telling the observer, then calls editedAt, pickedAt or clickedAt
 * with the row's index. mouseDown records the drag start that mouseMove measures from.
 */
#include "ui/window_controller.h"

#include <cmath>

namespace qx {

namespace {

// The control of that row when the gate lets an event through to it, or nullptr.
Control* passGate(Control* control, bool userEvent) {
    // A row of another window gives nullptr from controlOf and is refused under either gate.
    if (control == nullptr) return nullptr;
    if (userEvent && (!control->visible || !control->enabled)) return nullptr;
    return control;
}

}  // namespace

bool WindowController::textEdited(const ControlLayout& row, std::string text) {
    return edit(row, std::move(text), Gate::User);
}

bool WindowController::itemChosen(const ControlLayout& row, std::size_t index) {
    return pick(row, index, Gate::User);
}

bool WindowController::clicked(const ControlLayout& row) {
    return click(row, Gate::User);
}

bool WindowController::edit(const ControlLayout& row, std::string text, Gate gate) {
    Control* control = passGate(model().controlOf(row), gate == Gate::User);
    if (control == nullptr) return false;
    // Unchanged text counts as accepted but runs no step.
    if (control->text == text) return true;
    WindowModel::takeUserText(*control, std::move(text));
    editedAt(row.id.index);
    return true;
}

bool WindowController::pick(const ControlLayout& row, std::size_t index, Gate gate) {
    Control* control = passGate(model().controlOf(row), gate == Gate::User);
    if (control == nullptr || index >= control->items.size()) return false;
    // The step runs even when the picked item equals the current text.
    WindowModel::takeUserText(*control, control->items[index]);
    pickedAt(row.id.index);
    return true;
}

bool WindowController::click(const ControlLayout& row, Gate gate) {
    if (passGate(model().controlOf(row), gate == Gate::User) == nullptr) return false;
    clickedAt(row.id.index);
    return true;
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
    // The window moves by how far the pointer has gone from the drag start. With corner 5000,
    // start 100 and pointer 160, the corner becomes 5060. The sum is taken in double.
    const auto follow = [](float corner, float pointer, float start) {
        return static_cast<float>((static_cast<double>(corner) + pointer) - start);
    };
    const WindowPosition next{follow(now.left, x, DragStartX), follow(now.top, y, DragStartY)};
    // A position that overflowed or is not a number would throw the window off the screen.
    if (!std::isfinite(next.left) || !std::isfinite(next.top)) return;
    platform_.moveWindow(*this, next);
}

void WindowController::keyPress(int characterCode) {
    // Without key preview, which Form1's load turns on, no key does anything here.
    if (!model().keyPreview()) return;
    if (characterCode == kEscapeKey) platform_.endProgram();
}

}  // namespace qx
