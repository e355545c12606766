#include <gtest/gtest.h>

#include <string>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>

#include "qt_run.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"

namespace qx::qt {
namespace {

using test::QtRun;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void expectNamesOfTheLayout(QtWindow& window, const WindowLayout& layout) {
    for (const ControlLayout& row : layout.controls) {
        const std::string_view expected = accessibleName(layout, row);
        if (expected.empty()) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window.control(row.id));
        ASSERT_NE(accessible, nullptr) << layout.name << "." << row.id.name;
        EXPECT_EQ(accessible->text(QAccessible::Name), fromUtf8(expected)) << layout.name << "." << row.id.name;
    }
}

TEST(QtAccessibility, EveryControlIsNamedAsItsLayoutNamesIt) {
    QtRun run;
    expectNamesOfTheLayout(run.startWindow(), startWindowLayout());
    expectNamesOfTheLayout(run.openSettings(), settingsWindowLayout());

    QAccessibleInterface* picture =
        QAccessible::queryAccessibleInterface(run.startWindow().control(Form1Control::Picture1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    QAccessibleInterface* phone =
        QAccessible::queryAccessibleInterface(run.settingsWindow().control(Form5Control::Text7));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->role(), QAccessible::EditableText);
}

// The link is pressed as a link, and pressing it is its click; it stays out of the focus chain.
TEST(QtAccessibility, TheLinksPressActionOpensTheSettingsWindow) {
    QtRun run;
    QtWindow& start = run.startWindow();
    QLabel& label = QtRun::widget<QLabel>(start, Form1Control::Label5);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "MMS/SMTP Settings");
    EXPECT_FALSE(link->state().focusable);
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_TRUE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).isEmpty());

    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_NE(run.app.settingsWindow(), nullptr);
    EXPECT_TRUE(run.settingsWindow().isVisible());
    EXPECT_FALSE(start.isVisible());
}

// Only the link is offered for pressing: the other labels do nothing when clicked.
TEST(QtAccessibility, OtherLabelsAreNoLinks) {
    QtRun run;
    for (const Form1Control id : {Form1Control::Label1, Form1Control::Label2, Form1Control::Label7}) {
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(run.startWindow().control(id));
        ASSERT_NE(label, nullptr) << controlName(id);
        EXPECT_NE(label->role(), QAccessible::Link) << controlName(id);
    }
}

}  // namespace
}  // namespace qx::qt
