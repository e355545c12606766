/*
 * Derives what assistive technology is told about controls from layout rows. Stated entries are
 * found by a linear scan on control id, labelBeside finds a label by geometry, and accessibleName
 * prefers a stated name and falls back to the derived one.
 */
#include "ui/layout.h"

namespace qx {
namespace {

// The first entry with the control's id wins; later duplicates are ignored.
const StatedAccessibility* statedFor(const WindowLayout& window, const ControlLayout& control) {
    for (const StatedAccessibility& stated : window.accessibility) {
        if (stated.control == control.id) return &stated;
    }
    return nullptr;
}

}  // namespace

const ControlLayout* labelBeside(const WindowLayout& window, const ControlLayout& field) {
    if (field.kind != ControlKind::TextField && field.kind != ControlKind::Selector) return nullptr;
    // The row test uses the field's vertical middle: top 100 and height 30 give 115, which a label
    // with top 100 and height 20 (covering 100 to 119, end excluded) matches.
    const int middle = field.top + field.height / 2;
    const ControlLayout* nearest = nullptr;
    for (const ControlLayout& label : window.controls) {
        if (label.kind != ControlKind::Label || label.parent != field.parent) continue;
        if (middle < label.top || middle >= label.top + label.height) continue;
        // The label's right edge must not pass the field's left edge. The nearest label is the one
        // with the largest right edge, and a tie keeps the earlier row.
        if (label.left + label.width > field.left) continue;
        if (nearest == nullptr || label.left + label.width > nearest->left + nearest->width) nearest = &label;
    }
    return nearest;
}

std::string_view accessibleName(const WindowLayout& window, const ControlLayout& control) {
    // An empty stated name falls through to the name derived from the kind.
    if (const StatedAccessibility* stated = statedFor(window, control); stated != nullptr && !stated->name.empty())
        return stated->name;
    switch (control.kind) {
        case ControlKind::TextField:
        case ControlKind::Selector:
            if (const ControlLayout* label = labelBeside(window, control); label != nullptr) return label->text;
            return {};
        case ControlKind::Frame:
            return control.text;
        case ControlKind::Label:
        case ControlKind::Button:
        case ControlKind::PictureBox:
            break;
    }
    return {};
}

bool isLink(const WindowLayout& window, const ControlLayout& control) {
    const StatedAccessibility* stated = statedFor(window, control);
    // A stated link flag counts only on a label.
    return control.kind == ControlKind::Label && stated != nullptr && stated->link;
}

}  // namespace qx
