/*
 * Builds one Control per layout row, copying its text, enabled and visible flags, and items. Every
 * change made by code goes through changed, so an observer, when set, can mirror it; caption
 * changes go to captionChanged instead. Each Control keeps a pointer to its row, so the layout
 * must outlive the model.
 */
#include "ui/window_model.h"

namespace qx {

WindowModel::WindowModel(const WindowLayout& layout) : layout_(&layout), caption_(layout.caption) {
    controls_.reserve(layout.controls.size());
    for (const ControlLayout& row : layout.controls) {
        Control control{&row, std::string(row.text), row.enabled, row.visible, {}};
        for (std::string_view item : row.items) control.items.emplace_back(item);
        controls_.push_back(std::move(control));
    }
}

const Control* WindowModel::controlOf(const ControlLayout& row) const {
    const std::size_t index = row.id.index;
    // Both the index and the row's own address must match, so a row of another window with the
    // same index gives nullptr.
    if (index >= controls_.size() || controls_[index].layout != &row) return nullptr;
    return &controls_[index];
}

void WindowModel::changed(const Control& control) {
    if (observer_ != nullptr) observer_->controlChanged(control);
}

void WindowModel::setText(Control& control, std::string text) {
    control.text = std::move(text);
    changed(control);
}

void WindowModel::setEnabled(Control& control, bool enabled) {
    control.enabled = enabled;
    changed(control);
}

void WindowModel::setVisible(Control& control, bool visible) {
    control.visible = visible;
    changed(control);
}

void WindowModel::clearItems(Control& control) {
    control.items.clear();
    // Emptying the list empties the shown text too, and the observer hears it as one change.
    control.text.clear();
    changed(control);
}

void WindowModel::addItem(Control& control, std::string item) {
    control.items.push_back(std::move(item));
    changed(control);
}

void WindowModel::setCaption(std::string caption) {
    caption_ = std::move(caption);
    if (observer_ != nullptr) observer_->captionChanged(caption_);
}

}  // namespace qx
