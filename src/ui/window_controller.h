#pragma once

#include <string>
#include <string_view>

#include "ui/platform.h"
#include "ui/user_input.h"
#include "ui/window_model.h"

namespace qx {

// What both windows do alike: receive the front-end's events, drag by the bare surface,
// and end the program on Escape. Each window (WindowOf) adds its own steps.
class WindowController {
public:
    virtual ~WindowController() = default;
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    virtual WindowModel& model() = 0;
    virtual const WindowModel& model() const = 0;

    // The user events of a front-end, which knows a control by its layout row. Every driver
    // (a front-end, the command-line tool, a test) passes this one gate: an event is accepted
    // only on a control of this window that is visible and enabled, as a person could cause
    // it; the others are refused, with false, and change nothing.

    // The item at `index` of a selector's list was picked, by mouse or arrow keys: the
    // selector's text becomes that item and the selector's step runs. Typing, or text set by
    // code, never comes here. Refused as well for an index the list does not hold.
    bool itemChosen(const ControlLayout& row, std::size_t index);
    bool clicked(const ControlLayout& row);
    // Text edited by the user in a field or in a selector's edit part.
    bool textEdited(const ControlLayout& row, std::string text);

    // Pointer events on the bare window surface: the buttons held and the shift state, as masks
    // of ui/user_input.h, and the position in twips from the client area's corner.
    void mouseDown(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);

    // A key press, seen by the window before the control that has the focus.
    void keyPress(int characterCode);

    float dragStartX() const { return DragStartX; }
    float dragStartY() const { return DragStartY; }

protected:
    explicit WindowController(Platform& platform) : platform_(platform) {}

    // Whether an event must reach a control a person can reach now.
    enum class Gate { User, TestOnly };
    bool pick(const ControlLayout& row, std::size_t index, Gate gate);
    bool click(const ControlLayout& row, Gate gate);
    bool edit(const ControlLayout& row, std::string text, Gate gate);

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

    bool clicked(Id control) { return click(row(control), Gate::User); }
    bool itemChosen(Id control, std::size_t index) { return pick(row(control), index, Gate::User); }
    bool textEdited(Id control, std::string text) { return edit(row(control), std::move(text), Gate::User); }
    // Picks the first item of that text, as a user would; false if the list lacks it or the
    // selector cannot be reached.
    bool pickItem(Id control, std::string_view item) { return pickText(control, item, Gate::User); }

    // The same events on a control that no user can reach now (the hidden "Read" button, a
    // disabled selector), for tests only: they run what lies behind such a control.
    class UnreachableForTests {
    public:
        explicit UnreachableForTests(WindowOf& window) : window_(window) {}
        bool clicked(Id control) { return window_.click(window_.row(control), Gate::TestOnly); }
        bool textEdited(Id control, std::string text) {
            return window_.edit(window_.row(control), std::move(text), Gate::TestOnly);
        }
        bool pickItem(Id control, std::string_view item) { return window_.pickText(control, item, Gate::TestOnly); }
        // Runs a selector's step on the text it shows, which no pick can leave other than an item.
        void selectorStep(Id control) { window_.pickedAt(index(control)); }

    private:
        WindowOf& window_;
    };
    UnreachableForTests unreachableForTests() { return UnreachableForTests(*this); }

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
    static std::size_t index(Id control) { return WindowControls<Id>::index(control); }

    bool pickText(Id control, std::string_view item, Gate gate) {
        const std::vector<std::string>& items = model_.control(control).items;
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (items[index] == item) return pick(row(control), index, gate);
        }
        return false;
    }

    void clickedAt(std::size_t control) final { clickStep(static_cast<Id>(control)); }
    void pickedAt(std::size_t control) final { selectorStep(static_cast<Id>(control)); }
    void editedAt(std::size_t control) final { textChanged(static_cast<Id>(control)); }
};

}  // namespace qx
