#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/layout.h"

namespace qx {

// One control of a loaded window: what the user sees of it and can do with it. A hidden
// control keeps its text and stays readable.
struct Control {
    const ControlLayout* layout;
    std::string text;
    bool enabled;
    bool visible;
    std::vector<std::string> items;  // selectors only

    ControlId id() const { return layout->id; }
    std::string_view name() const { return layout->id.name; }
    ControlKind kind() const { return layout->kind; }
};

// Told of every change the controllers make, so a front-end can mirror it onto its widgets.
class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    virtual void controlChanged(const Control& control) = 0;
    virtual void captionChanged(std::string_view caption) = 0;
};

// A window's controls, created from its layout table, in its order. Controllers change the
// window only through this model, addressing controls by their window's ids (WindowControls).
class WindowModel {
public:
    explicit WindowModel(const WindowLayout& layout);
    virtual ~WindowModel() = default;
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    const WindowLayout& layout() const { return *layout_; }
    std::string_view name() const { return layout_->name; }

    const std::vector<Control>& controls() const { return controls_; }
    // The control of a row of this window's layout, or nullptr for a row of another window.
    const Control* controlOf(const ControlLayout& row) const;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    void setObserver(WindowObserver* observer) { observer_ = observer; }

protected:
    friend class WindowController;

    Control* controlOf(const ControlLayout& row) {
        return const_cast<Control*>(static_cast<const WindowModel&>(*this).controlOf(row));
    }
    Control& at(std::size_t index) { return controls_[index]; }
    const Control& at(std::size_t index) const { return controls_[index]; }

    void setText(Control& control, std::string text);
    void setEnabled(Control& control, bool enabled);
    void setVisible(Control& control, bool visible);
    void clearItems(Control& control);
    void addItem(Control& control, std::string item);
    // Text typed by the user: the widget already shows it, so no observer hears of it.
    static void takeUserText(Control& control, std::string text) { control.text = std::move(text); }

private:
    void changed(const Control& control);

    const WindowLayout* layout_;
    std::vector<Control> controls_;
    std::string caption_;
    bool keyPreview_ = false;
    WindowObserver* observer_ = nullptr;
};

// The model of one window, addressed by that window's control ids: another window's id, or a
// misspelt one, does not compile, and every id has its control.
template <WindowControlId Id>
class WindowControls : public WindowModel {
public:
    explicit WindowControls(const WindowLayout& layout) : WindowModel(layout) {}

    const Control& control(Id id) const { return at(index(id)); }
    const std::string& text(Id id) const { return control(id).text; }

    void setText(Id id, std::string text) { WindowModel::setText(at(index(id)), std::move(text)); }
    void setEnabled(Id id, bool enabled) { WindowModel::setEnabled(at(index(id)), enabled); }
    void setVisible(Id id, bool visible) { WindowModel::setVisible(at(index(id)), visible); }
    void clearItems(Id id) { WindowModel::clearItems(at(index(id))); }  // removes the items and empties the text
    void addItem(Id id, std::string item) { WindowModel::addItem(at(index(id)), std::move(item)); }

    // The id of one of this window's controls.
    static Id idOf(const Control& control) { return static_cast<Id>(control.id().index); }

    static constexpr std::size_t index(Id id) { return static_cast<std::size_t>(id); }
};

}  // namespace qx
