#include "platform/qt/control_builder.h"

#include <limits>
#include <string_view>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt/clickable_label.h"
#include "platform/qt/command_button.h"
#include "platform/qt/control_palette.h"
#include "platform/qt/frame_box.h"
#include "platform/qt/images.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/qt_text.h"
#include "ui/focus_order.h"

namespace qx::qt {
namespace {

// No text field has a length limit; QLineEdit would otherwise cut every text at 32,767 characters,
// so that "Generate" could write a value the field never showed.
void removeLengthLimit(QLineEdit& edit) {
    edit.setMaxLength(std::numeric_limits<int>::max());
}

QWidget* makeWidget(const WindowLayout& window, const ControlLayout& row, QWidget* parent, double fit) {
    switch (row.kind) {
        case ControlKind::Frame: {
            auto* frame = new FrameBox(parent);
            frame->setFocusPolicy(Qt::NoFocus);
            return frame;
        }
        case ControlKind::Label: {
            auto* label = new ClickableLabel(parent, isLink(window, row));
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setFocusPolicy(takesFocus(window, row) ? Qt::TabFocus : Qt::NoFocus);
            return label;
        }
        case ControlKind::TextField: {
            auto* field = new QLineEdit(parent);
            removeLengthLimit(*field);
            return field;
        }
        case ControlKind::Selector: {
            auto* selector = new QComboBox(parent);
            selector->setEditable(true);
            removeLengthLimit(*selector->lineEdit());
            // Typing must never pick an item: no completion, Return adds nothing to the list, and
            // finishing an edit does not pick the item that the typed text matches, as QComboBox
            // would by itself.
            selector->setCompleter(nullptr);
            selector->setInsertPolicy(QComboBox::NoInsert);
            selector->setDuplicatesEnabled(true);
            QObject::disconnect(selector->lineEdit(), &QLineEdit::editingFinished, selector, nullptr);
            return selector;
        }
        case ControlKind::Button:
            return new CommandButton(parent);
        case ControlKind::PictureBox: {
            auto* box = new PictureBox(parent);
            box->setFocusPolicy(Qt::NoFocus);
            box->setPicture(pixmapOf(row.picture));
            box->setScale(fit);
            return box;
        }
    }
    return new QWidget(parent);
}

QWidget* containerOf(const ControlLayout& row, QWidget& surface, const std::vector<BuiltControl>& built) {
    if (row.parent.isWindow()) return &surface;
    for (const BuiltControl& control : built) {
        if (control.layout->id == row.parent) return control.widget;
    }
    return &surface;
}

// The focus chain in tab order; Qt's Tab key passes over the controls that cannot have the focus.
void setTabOrder(const WindowLayout& layout, const std::vector<BuiltControl>& built) {
    const std::vector<std::size_t> order = tabOrder(layout);
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(built[order[i - 1]].widget, built[order[i]].widget);
    }
}

// Each field is labelled by the label beside it, which assistive technology reports before the
// frame around both.
void setLabels(const WindowLayout& layout, const std::vector<BuiltControl>& built) {
    for (const BuiltControl& field : built) {
        const ControlLayout* label = labelBeside(layout, *field.layout);
        if (label != nullptr && label->id.index < built.size())
            static_cast<QLabel*>(built[label->id.index].widget)->setBuddy(field.widget);
    }
}

}  // namespace

QFont fontOf(const FontSpec& layoutFont, double fit) {
    QFont font(captionText(layoutFont.family));
    font.setPointSizeF(layoutFont.points * fit);
    font.setBold(layoutFont.bold);
    font.setItalic(layoutFont.italic);
    // Hinted to whole pixels as Windows draws these fonts: a caption is then as wide here as in
    // the Windows program, and the shared caption rule breaks and places it alike in both.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void applyFont(QWidget& widget, const FontSpec& layoutFont, double fit) {
    if (layoutFont.family.empty()) return;
    widget.setFont(fontOf(layoutFont, fit));
}

std::vector<BuiltControl> buildControls(QWidget& surface, const WindowLayout& layout, const TwipsScale& scale) {
    const double fit = scale.fit();
    std::vector<BuiltControl> built;
    built.reserve(layout.controls.size());
    for (const ControlLayout& row : layout.controls) {
        QWidget* widget = makeWidget(layout, row, containerOf(row, surface, built), fit);
        widget->setObjectName(captionText(row.id.name));
        widget->setGeometry(scale.toPixels(row.left, row.top, row.width, row.height));
        applyFont(*widget, row.font, fit);
        applyColours(*widget, row.kind, row.background, row.foreground);
        if (const std::string_view name = accessibleName(layout, row); !name.empty()) {
            const QString accessible = captionText(name);
            widget->setAccessibleName(accessible);
            // The edit part, which has the focus while the user types, speaks under the same name.
            if (auto* selector = qobject_cast<QComboBox*>(widget)) selector->lineEdit()->setAccessibleName(accessible);
        }
        built.push_back({&row, widget});
    }
    setTabOrder(layout, built);
    setLabels(layout, built);
    return built;
}

}  // namespace qx::qt
