/*
 * Checks, on the real offscreen widgets of a QtRun, what assistive technology is told about the
 * tool's two windows. Each control's accessible name is compared with the one the layout tables
 * give it. Roles are checked against the kind of control, and label relations against the label
 * the layout places beside each field. The start window's link label is also pressed through its
 * accessibility action, which must open the settings window just as a click does.
 */
#include <gtest/gtest.h>

#include <string>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>

#include "platform/qt/qt_text.h"
#include "qt_run.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"

namespace qx::qt {
namespace {

using test::QtRun;

// Rows whose layout gives no accessible name are skipped; the others must report that name as
// captionText renders it for display. A failed ASSERT here returns from this helper only, so the
// test still goes on to the next window.
void expectNamesOfTheLayout(QtWindow& window, const WindowLayout& layout) {
    for (const ControlLayout& row : layout.controls) {
        const std::string_view expected = accessibleName(layout, row);
        if (expected.empty()) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window.control(row.id));
        ASSERT_NE(accessible, nullptr) << layout.name << "." << row.id.name;
        EXPECT_EQ(accessible->text(QAccessible::Name), captionText(expected)) << layout.name << "." << row.id.name;
    }
}

TEST(QtAccessibility, EveryControlIsNamedAsItsLayoutNamesIt) {
    QtRun run;
    // The start window is checked first; openSettings then loads the settings window by clicking
    // the link, as a user opens it.
    expectNamesOfTheLayout(run.startWindow(), startWindowLayout());
    expectNamesOfTheLayout(run.openSettings(), settingsWindowLayout());

    // Besides names, the picture must be reported as a graphic and the phone field as editable
    // text.
    QAccessibleInterface* picture =
        QAccessible::queryAccessibleInterface(run.startWindow().control(Form1Control::Picture1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    QAccessibleInterface* phone =
        QAccessible::queryAccessibleInterface(run.settingsWindow().control(Form5Control::Text7));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->role(), QAccessible::EditableText);
}

// The link is pressed as a link, and pressing it is its click; Tab reaches it, as it does the label.
TEST(QtAccessibility, TheLinksPressActionOpensTheSettingsWindow) {
    QtRun run;
    QtWindow& start = run.startWindow();
    QLabel& label = QtRun::widget<QLabel>(start, Form1Control::Label5);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "MMS/SMTP Settings");
    EXPECT_TRUE(link->state().focusable);
    EXPECT_EQ(label.focusPolicy(), Qt::TabFocus);
    // The link must offer exactly one action, press, and bind no key of its own to it.
    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_TRUE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).isEmpty());

    // Pressing through the interface must act as a click does: the settings window is loaded and
    // shown, and the start window is hidden.
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_NE(run.app.settingsWindow(), nullptr);
    EXPECT_TRUE(run.settingsWindow().isVisible());
    EXPECT_FALSE(start.isVisible());
}

// Each window is a window with its title; each field is labelled first by the label beside it,
// then by the frame that holds both.
TEST(QtAccessibility, WindowsAreWindowsAndFieldsAreLabelledByTheirOwnLabel) {
    QtRun run;
    for (QtWindow* window : {&run.startWindow(), &run.openSettings()}) {
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->role(), QAccessible::Window) << window->objectName().toStdString();
        EXPECT_EQ(frame->text(QAccessible::Name), window->windowTitle());
    }
    // Only fields that the layout puts beside a label are checked; the first Label relation must
    // be that label's widget, ahead of the frame that also labels the field.
    const WindowLayout& layout = settingsWindowLayout();
    int labelled = 0;
    for (const ControlLayout& row : layout.controls) {
        const ControlLayout* label = labelBeside(layout, row);
        if (label == nullptr) continue;
        ++labelled;
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(run.settingsWindow().control(row.id));
        ASSERT_NE(field, nullptr) << row.id.name;
        const auto relations = field->relations(QAccessible::Label);
        ASSERT_FALSE(relations.isEmpty()) << row.id.name;
        EXPECT_EQ(relations.front().first->object(), run.settingsWindow().control(label->id))
            << row.id.name << " is labelled first by " << label->id.name;
    }
    // Without this check, a layout with no labelled fields would let the loop above pass without
    // checking anything.
    EXPECT_GT(labelled, 0) << "the settings window has labelled fields";
}

// Only the link is offered for pressing: the other labels do nothing when clicked.
TEST(QtAccessibility, OtherLabelsAreNoLinks) {
    QtRun run;
    // These are start-window labels other than the link Label5; none of them may report the Link
    // role.
    for (const Form1Control id : {Form1Control::Label1, Form1Control::Label2, Form1Control::Label7}) {
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(run.startWindow().control(id));
        ASSERT_NE(label, nullptr) << controlName(id);
        EXPECT_NE(label->role(), QAccessible::Link) << controlName(id);
    }
}

}  // namespace
}  // namespace qx::qt
