/*
 * Works out keyboard focus order from a window's layout table, naming every control by its row
 * index. tabOrder sorts the focus-taking rows by tab index. reachableTabOrder and firstFocus then
 * filter that order through canHaveFocus, which checks the model's current visible and enabled
 * state up the chain of frames. creationOrder walks the containers depth first from the window.
 * Within each container it sorts by tabKey, which places a frame by its earliest focusable
 * control.
 */
#include "ui/focus_order.h"

#include <algorithm>
#include <limits>

namespace qx {
namespace {

// This reads the layout's own visible and enabled flags, not the model's current state, so only
// creationOrder's frame keys depend on it.
bool focusableInLayout(const WindowLayout& layout, const ControlLayout& row) {
    return takesFocus(layout, row) && row.visible && row.enabled;
}

// Where a control stands among its container's: a frame by its first control that takes the focus.
int tabKey(const WindowLayout& layout, const ControlLayout& row) {
    if (row.kind != ControlKind::Frame) return row.tabIndex;
    // Nested frames recurse. A frame holding no focus-taking control keeps its own tab index; for
    // example, a frame of index 2 holding buttons of index 7 and 4 sorts as 4.
    int first = std::numeric_limits<int>::max();
    for (const ControlLayout& inside : layout.controls) {
        if (inside.parent != row.id) continue;
        if (inside.kind == ControlKind::Frame || focusableInLayout(layout, inside))
            first = std::min(first, tabKey(layout, inside));
    }
    return first == std::numeric_limits<int>::max() ? row.tabIndex : first;
}

void appendContents(const WindowLayout& layout, ControlId container, std::vector<std::size_t>& order) {
    const std::span<const ControlLayout> controls = layout.controls;
    std::vector<std::size_t> contents;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (controls[index].parent == container) contents.push_back(index);
    }
    // When the kinds differ, the comparator returns rightIsLabel, so non-labels come before
    // labels; stable_sort keeps table order among equal keys.
    std::stable_sort(contents.begin(), contents.end(), [&](std::size_t a, std::size_t b) {
        const ControlLayout& left = controls[a];
        const ControlLayout& right = controls[b];
        const bool leftIsLabel = left.kind == ControlKind::Label;
        const bool rightIsLabel = right.kind == ControlKind::Label;
        if (leftIsLabel != rightIsLabel) return rightIsLabel;
        return tabKey(layout, left) < tabKey(layout, right);
    });
    for (std::size_t index : contents) {
        order.push_back(index);
        // A frame's contents are appended right after the frame, before its next sibling.
        if (controls[index].kind == ControlKind::Frame) appendContents(layout, controls[index].id, order);
    }
}

}  // namespace

bool takesFocus(ControlKind kind) {
    return kind == ControlKind::TextField || kind == ControlKind::Selector || kind == ControlKind::Button;
}

bool takesFocus(const WindowLayout& layout, const ControlLayout& row) {
    return takesFocus(row.kind) || isLink(layout, row);
}

std::vector<std::size_t> tabOrder(const WindowLayout& layout) {
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < layout.controls.size(); ++index) {
        if (takesFocus(layout, layout.controls[index])) order.push_back(index);
    }
    // The sort is stable, so rows with equal tab indexes keep their table order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return layout.controls[a].tabIndex < layout.controls[b].tabIndex;
    });
    return order;
}

bool canHaveFocus(const WindowModel& window, std::size_t control) {
    const std::vector<Control>& controls = window.controls();
    if (control >= controls.size() || !takesFocus(window.layout(), *controls[control].layout)) return false;
    // This walks from the control up through its parent frames, indexing the model's controls by
    // id index (so rows must follow ids), and stops at the window.
    for (ControlId at = controls[control].id(); !at.isWindow(); at = controls[at.index].layout->parent) {
        if (!controls[at.index].visible || !controls[at.index].enabled) return false;
    }
    return true;
}

std::vector<std::size_t> reachableTabOrder(const WindowModel& window) {
    std::vector<std::size_t> order = tabOrder(window.layout());
    std::erase_if(order, [&](std::size_t control) { return !canHaveFocus(window, control); });
    return order;
}

std::optional<std::size_t> firstFocus(const WindowModel& window) {
    const WindowLayout& layout = window.layout();
    for (std::size_t control : tabOrder(layout)) {
        // Links stay in the Tab order and are skipped only for the opening focus.
        if (canHaveFocus(window, control) && !isLink(layout, layout.controls[control])) return control;
    }
    return std::nullopt;
}

std::vector<std::size_t> creationOrder(const WindowLayout& layout) {
    std::vector<std::size_t> order;
    order.reserve(layout.controls.size());
    // Starting at the window reaches every row whose chain of parents ends at the window.
    appendContents(layout, kOnWindow, order);
    return order;
}

}  // namespace qx
