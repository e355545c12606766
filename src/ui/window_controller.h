#pragma once

#include <string>
#include <string_view>

#include "ui/platform.h"
#include "ui/window_model.h"

namespace qx {

inline constexpr int kLeftButton = 1;
inline constexpr int kEscapeKey = 27;

// What both windows do alike: receive the front-end's events, drag by the bare surface,
// and end the program on Escape. Each window (WindowOf) adds its own steps.
class WindowController {
public:
    virtual ~WindowController() = default;
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    virtual WindowModel& model() = 0;
    virtual const WindowModel& model() const = 0;

    // The events of a front-end, which knows a control by its layout row. A row of another
    // window is ignored.

    // The item at `index` of a selector's list was picked, by mouse or arrow keys: the
    // selector's text becomes that item and the selector's step runs. Typing, or text set by
    // code, never comes here.
    void itemChosen(const ControlLayout& control, std::size_t index);
    void clicked(const ControlLayout& control);
    // Text edited by the user in a field or in a selector's edit part.
    void textEdited(const ControlLayout& control, std::string text);

    // Pointer events on the bare window surface: the buttons held (1 left, 2 right,
    // 4 middle), the shift state and the position in twips from the client area's corner.
    void mouseDown(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);

    // A key press, seen by the window before the control that has the focus.
    void keyPress(int characterCode);

    float dragStartX() const { return DragStartX; }
    float dragStartY() const { return DragStartY; }

protected:
    explicit WindowController(Platform& platform) : platform_(platform) {}

    // The steps behind the events, by the control's place in the layout.
    virtual void clickedAt(std::size_t control) = 0;
    virtual void pickedAt(std::size_t control) = 0;
    virtual void editedAt(std::size_t control) = 0;

    Platform& platform_;

private:
    float DragStartX = 0;
    float DragStartY = 0;
};

// A window with its own controls: the events and steps name them by the window's ids.
template <WindowControlId Id>
class WindowOf : public WindowController {
public:
    WindowControls<Id>& model() override { return model_; }
    const WindowControls<Id>& model() const override { return model_; }

    using WindowController::clicked;
    using WindowController::itemChosen;
    using WindowController::textEdited;

    void clicked(Id control) { clicked(row(control)); }
    void itemChosen(Id control, std::size_t index) { itemChosen(row(control), index); }
    void textEdited(Id control, std::string text) { textEdited(row(control), std::move(text)); }
    // Picks the first item of that text, as a user would; false if the list lacks it.
    bool pickItem(Id control, std::string_view item) {
        const std::vector<std::string>& items = model_.control(control).items;
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (items[index] == item) {
                itemChosen(control, index);
                return true;
            }
        }
        return false;
    }

protected:
    WindowOf(const WindowLayout& layout, Platform& platform) : WindowController(platform), model_(layout) {}

    // The step of a click on a control.
    virtual void clickStep(Id control) { static_cast<void>(control); }
    // The step of a selector whose item was picked.
    virtual void selectorStep(Id control) { static_cast<void>(control); }
    // Runs after the user changed a control's text.
    virtual void textChanged(Id control) { static_cast<void>(control); }

    WindowControls<Id> model_;

private:
    const ControlLayout& row(Id control) const { return *model_.control(control).layout; }

    void clickedAt(std::size_t control) final { clickStep(static_cast<Id>(control)); }
    void pickedAt(std::size_t control) final { selectorStep(static_cast<Id>(control)); }
    void editedAt(std::size_t control) final { textChanged(static_cast<Id>(control)); }
};

}  // namespace qx
