/*
 * Drives the settings window with real mouse and keyboard input and checks both the widgets and
 * the controller's model behind them. Each test builds its own QtRun, opens the window through the
 * link and picks values with pickWithKeyboard or pastes them through the clipboard. Messages and
 * quits are read from what the run recorded. The cases cover the Auto and Manual modes, where the
 * cursor stays while editing, tab order, which keys press buttons, the focus mark, and very long
 * texts, written to MMS.INI and read back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "model/config_file_reader.h"
#include "qt_run.h"
#include "support/control_ids.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"

namespace qx::qt {
namespace {

using test::QtRun;

// The four MMS fields: hidden in Auto mode, shown in Manual.
constexpr Form5Control kMmsFields[] = {Form5Control::Text1, Form5Control::Text4, Form5Control::Text5,
                                       Form5Control::Text6};
// The two account fields: hidden and disabled in Manual mode.
constexpr Form5Control kAccountFields[] = {Form5Control::Text2, Form5Control::Text3};

TEST(QtSettingsWindow, ManualShowsTheFourMmsFieldsEmptyAndDisablesCountryAndOperators) {
    QtRun run;
    QtWindow& window = run.openSettings();
    for (Form5Control name : kMmsFields) {
        EXPECT_FALSE(window.control(name)->isVisible()) << name << " is hidden in Auto mode";
    }
    // Picking a country in Auto mode fills the APN with its preset, so the later check that Manual
    // shows the fields empty is not met by default.
    ASSERT_TRUE(test::pickWithKeyboard(QtRun::widget<QComboBox>(window, Form5Control::Combo3), "Italy"));
    ASSERT_FALSE(QtRun::widget<QLineEdit>(window, Form5Control::Text1).text().isEmpty())
        << "the preset reached the APN";

    ASSERT_TRUE(test::pickWithKeyboard(QtRun::widget<QComboBox>(window, Form5Control::Combo2), "Manual"));
    for (Form5Control name : kMmsFields) {
        QLineEdit& field = QtRun::widget<QLineEdit>(window, name);
        EXPECT_TRUE(field.isVisible()) << name;
        EXPECT_TRUE(field.isEnabled()) << name;
        EXPECT_EQ(field.text(), "") << name;
    }
    for (Form5Control name : kAccountFields) {
        EXPECT_FALSE(window.control(name)->isVisible()) << name;
        EXPECT_FALSE(window.control(name)->isEnabled()) << name;
    }
    // In Manual mode country and operator are disabled and their text cleared, but the operator
    // list keeps its items.
    for (Form5Control name : {Form5Control::Combo3, Form5Control::Combo4}) {
        QComboBox& selector = QtRun::widget<QComboBox>(window, name);
        EXPECT_FALSE(selector.isEnabled()) << name;
        EXPECT_EQ(selector.currentText(), "") << name;
    }
    EXPECT_GT(QtRun::widget<QComboBox>(window, Form5Control::Combo4).count(), 0) << "the operators list is kept";
}

TEST(QtSettingsWindow, BackToAutoHidesTheTypedMmsValuesAndKeepsThem) {
    QtRun run;
    QtWindow& window = run.openSettings();
    QComboBox& mode = QtRun::widget<QComboBox>(window, Form5Control::Combo2);
    ASSERT_TRUE(test::pickWithKeyboard(mode, "Manual"));
    QLineEdit& apn = QtRun::widget<QLineEdit>(window, Form5Control::Text1);
    ASSERT_TRUE(test::focus(apn));
    QTest::keyClicks(&apn, "internet");
    // The typed APN must survive being hidden, in both the widget and the model.
    ASSERT_TRUE(test::pickWithKeyboard(mode, "Auto"));
    EXPECT_FALSE(apn.isVisible());
    EXPECT_EQ(apn.text(), "internet");
    EXPECT_EQ(run.app.settingsWindow()->model().text(Form5Control::Text1), "internet");
    EXPECT_TRUE(QtRun::widget<QComboBox>(window, Form5Control::Combo3).isEnabled());
}

TEST(QtSettingsWindow, TypingAModeIntoTheSettingModeEditPartChangesNothing) {
    for (const char* typed : {"Manual", "manual", "MANUAL"}) {
        SCOPED_TRACE(typed);
        // A fresh run for each spelling, so one typed mode cannot leak into the next case.
        QtRun run;
        QtWindow& window = run.openSettings();
        QComboBox& mode = QtRun::widget<QComboBox>(window, Form5Control::Combo2);
        ASSERT_TRUE(test::focus(mode));
        // Ctrl+A selects the edit text, so what is typed replaces Auto rather than adding to it.
        QTest::keyClick(&mode, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&mode, typed);
        QTest::keyClick(&mode, Qt::Key_Return);
        // Leaving the selector finishes the edit as well.
        QTest::keyClick(&mode, Qt::Key_Tab);
        EXPECT_EQ(mode.currentText(), typed);
        EXPECT_EQ(run.app.settingsWindow()->model().text(Form5Control::Combo2), typed) << "the text reaches the model";
        // The typed text must reach the model as text only: the list stays at its two items, the
        // MMS fields stay hidden and country and operators stay enabled, as in Auto mode.
        EXPECT_EQ(mode.count(), 2) << "nothing is added to the list";
        for (Form5Control name : kMmsFields) EXPECT_FALSE(window.control(name)->isVisible()) << name;
        EXPECT_TRUE(QtRun::widget<QComboBox>(window, Form5Control::Combo3).isEnabled());
        EXPECT_TRUE(QtRun::widget<QComboBox>(window, Form5Control::Combo4).isEnabled());
    }
}

TEST(QtSettingsWindow, EditingInsideAFieldKeepsTheCursorWhereTheUserPutIt) {
    QtRun run;
    QtWindow& window = run.openSettings();
    QLineEdit& phone = QtRun::widget<QLineEdit>(window, Form5Control::Text7);
    QComboBox& country = QtRun::widget<QComboBox>(window, Form5Control::Combo3);
    for (QWidget* widget : {static_cast<QWidget*>(&phone), static_cast<QWidget*>(&country)}) {
        ASSERT_TRUE(test::focus(*widget));
        // Typing abc, then Home and X must give Xabc; if the model's update moved the cursor back
        // to the end, the result would be abcX.
        QTest::keyClicks(widget, "abc");
        QTest::keyClick(widget, Qt::Key_Home);
        QTest::keyClicks(widget, "X");
    }
    EXPECT_EQ(phone.text(), "Xabc");
    EXPECT_EQ(country.currentText(), "Xabc");
    EXPECT_EQ(run.app.settingsWindow()->model().text(Form5Control::Text7), "Xabc");
    EXPECT_EQ(run.app.settingsWindow()->model().text(Form5Control::Combo3), "Xabc");
}

// The name of the control that has the window's focus, climbing from an inner part such as the
// edit part of a selector.
std::string focusedControl(QtWindow& window) {
    // A selector's focus widget can be its inner edit part, so parents are climbed until one is a
    // control of the layout.
    for (QWidget* widget = window.focusWidget(); widget != nullptr; widget = widget->parentWidget()) {
        for (const ControlLayout& row : settingsWindowLayout().controls) {
            if (window.control(row.id) == widget) return std::string(row.id.name);
        }
    }
    return "(none)";
}

struct TabOrderCase {
    const char* mode;
    std::vector<std::string> order;
};

// Turns ids into the names that focusedControl reports, so the expected and visited lists compare
// as strings.
std::vector<std::string> names(std::initializer_list<Form5Control> ids) {
    std::vector<std::string> list;
    for (Form5Control id : ids) list.emplace_back(controlName(id));
    return list;
}

TEST(QtSettingsWindow, TabMovesThroughTheControlsByTabIndex) {
    // The controls before and after the mode-dependent middle part, in tab order.
    const std::vector<std::string> start =
        names({Form5Control::Command3, Form5Control::Command2, Form5Control::Text12, Form5Control::Text13,
               Form5Control::Text14, Form5Control::Text15, Form5Control::Text16, Form5Control::Text7,
               Form5Control::Text8, Form5Control::Text9, Form5Control::Text10, Form5Control::Text11});
    const std::vector<std::string> end = names({Form5Control::Text17, Form5Control::Command4, Form5Control::Text21,
                                                Form5Control::Text20, Form5Control::Text19, Form5Control::Text18});
    auto join = [&](std::vector<std::string> middle) {
        std::vector<std::string> all = start;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), end.begin(), end.end());
        return all;
    };
    // Auto adds country, operator and mode; Manual adds the APN, the mode and three MMS fields, in
    // that order.
    const TabOrderCase cases[] = {
        {"Auto", join(names({Form5Control::Combo3, Form5Control::Combo4, Form5Control::Combo2}))},
        {"Manual", join(names({Form5Control::Text1, Form5Control::Combo2, Form5Control::Text6, Form5Control::Text4,
                               Form5Control::Text5}))},
    };
    for (const TabOrderCase& c : cases) {
        SCOPED_TRACE(c.mode);
        QtRun run;
        QtWindow& window = run.openSettings();
        EXPECT_EQ(focusedControl(window), controlName(Form5Control::Command3))
            << "the window opens with the focus on Exit";
        ASSERT_TRUE(test::pickWithKeyboard(QtRun::widget<QComboBox>(window, Form5Control::Combo2), c.mode));
        // pickWithKeyboard leaves the focus on the mode selector, so it is moved back to Exit,
        // where the walk starts.
        ASSERT_TRUE(test::focus(*window.control(Form5Control::Command3)));
        std::vector<std::string> visited;
        // One more stop than the order holds, so the last Tab must wrap back to the first control:
        // 22 stops for the 21 controls of Auto.
        for (std::size_t i = 0; i <= c.order.size(); ++i) {
            visited.push_back(focusedControl(window));
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        }
        std::vector<std::string> expected = c.order;
        expected.push_back(c.order.front());  // and round again
        EXPECT_EQ(visited, expected);
    }
}

// Pastes a text into a field or a selector's edit part, as a user does with Ctrl+V.
void paste(QWidget& widget, const QString& text) {
    // The text goes through the clipboard, and not setText, so it arrives as a user's paste would.
    QApplication::clipboard()->setText(text);
    ASSERT_TRUE(test::focus(widget));
    QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
}

struct ButtonKeyCase {
    Qt::Key key;
    const char* name;
};

TEST(QtSettingsWindow, ReturnEnterAndSpacePressTheFocusedButton) {
    const ButtonKeyCase cases[] = {{Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Space, "Space"}};
    for (const ButtonKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        qx::test::TempDir dir;
        QtRun run;
        QtWindow& window = run.openSettings();
        // A valid path is pasted into the path field so that Generate gets as far as writing the
        // file.
        QLineEdit& path = QtRun::widget<QLineEdit>(window, Form5Control::Text17);
        paste(path, QString::fromStdString(dir.file("NET.CFG")));
        // Return in a field presses no button: the windows have no default button.
        QTest::keyClick(&path, c.key);
        EXPECT_TRUE(run.messages.empty());

        QPushButton& generate = QtRun::widget<QPushButton>(window, Form5Control::Command2);
        ASSERT_TRUE(test::focus(generate));
        QTest::keyClick(&generate, c.key);
        // Each message is recorded by the hook in the order it was shown, and Generate stops at
        // none of them, so all three arrive.
        EXPECT_EQ(run.messageTexts(), (std::vector<QString>{"Need Phone Number Input", "Need Email Input",
                                                            "Create configure file success."}));

        QPushButton& exit = QtRun::widget<QPushButton>(window, Form5Control::Command3);
        ASSERT_TRUE(test::focus(exit));
        QTest::keyClick(&exit, c.key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return run.startWindow().isVisible(); }, test::kPatienceMs))
            << "Exit went back to the start window";
        // Exit goes back to the start window without ending the program.
        EXPECT_EQ(run.quits, 0);
    }
}

TEST(QtSettingsWindow, TheFocusedButtonShowsADottedFocusRectangle) {
    QtRun run;
    QtWindow& window = run.openSettings();
    QPushButton& generate = QtRun::widget<QPushButton>(window, Form5Control::Command2);
    // The focus is put on another control first, so the plain image has no focus mark.
    ASSERT_TRUE(test::focus(*window.control(Form5Control::Text7)));
    const QImage plain = generate.grab().toImage();
    ASSERT_TRUE(test::focus(generate));
    const QImage focused = generate.grab().toImage();
    ASSERT_EQ(plain.size(), focused.size());
    // The mark runs three pixels inside the edge, dots and gaps in turn, in the text colour.
    const QColor text = generate.palette().color(QPalette::ButtonText);
    // Row 3 and the row three pixels above the bottom are scanned, four pixels in from each side.
    // A pixel counts when focusing changed it to the text colour; for a width of 88, more than 20
    // of the 80 pixels must be marked and fewer than 80.
    for (const int y : {3, focused.height() - 4}) {
        int marked = 0;
        for (int x = 4; x < focused.width() - 4; ++x) {
            if (focused.pixelColor(x, y) != plain.pixelColor(x, y) && focused.pixelColor(x, y) == text) ++marked;
        }
        EXPECT_GT(marked, (focused.width() - 8) / 4) << "row " << y;
        EXPECT_LT(marked, focused.width() - 8) << "row " << y << " is dotted, not solid";
    }
}

TEST(QtSettingsWindow, FieldsHoldTextOfAnyLengthFromPasteToFileAndBackThroughRead) {
    // 100000 characters, which is far beyond any width or limit a field shows by default.
    const QString longText(100000, QLatin1Char('7'));
    qx::test::TempDir dir;
    QtRun run;
    QtWindow& window = run.openSettings();
    // Phone 1 goes to the file; the Path field and a selector's edit part only hold the text.
    for (Form5Control name : {Form5Control::Text7, Form5Control::Text17, Form5Control::Combo3}) {
        SCOPED_TRACE(name);
        paste(*window.control(name), longText);
        const QString shown = name == Form5Control::Combo3 ? QtRun::widget<QComboBox>(window, name).currentText()
                                                           : QtRun::widget<QLineEdit>(window, name).text();
        EXPECT_EQ(shown.size(), longText.size());
        // The model must hold the whole text too, not just the widget.
        EXPECT_EQ(run.app.settingsWindow()->model().text(name).size(), 100000u);
    }
    QLineEdit& path = QtRun::widget<QLineEdit>(window, Form5Control::Text17);
    // The long text is cleared first, since a paste inserts it at the cursor and would add to it.
    path.clear();
    paste(path, QString::fromStdString(dir.file("NET.CFG")));
    QTest::mouseClick(&QtRun::widget<QPushButton>(window, Form5Control::Command2), Qt::LeftButton);
    ASSERT_EQ(run.messageTexts().back(), "Create configure file success.");
    const std::string written = qx::test::readBytes(dir.file("MMS.INI"));
    // The written line must hold the entire text, ended by CRLF.
    EXPECT_NE(written.find("Phone1=" + longText.toStdString() + "\r\n"), std::string::npos);

    // "Read" takes the same text back from MMS.INT into a fresh window's field.
    qx::test::writeBytes(dir.path() / std::string(kReadFileName), written);
    // The read file is placed in the temporary folder, and that folder stays the working directory
    // while Read runs.
    qx::test::ScopedWorkingDirectory inDir(dir.path());
    // Exit and reopen, so that the text in the fresh window can only come from reading the file.
    QTest::mouseClick(&QtRun::widget<QPushButton>(window, Form5Control::Command3), Qt::LeftButton);
    QtWindow& fresh = run.openSettings();
    ASSERT_EQ(QtRun::widget<QLineEdit>(fresh, Form5Control::Text7).text(), "");
    // The layout hides "Read"; showing its button is the only way to press it.
    run.app.settingsWindow()->model().setVisible(Form5Control::Command1, true);
    QTest::mouseClick(&QtRun::widget<QPushButton>(fresh, Form5Control::Command1), Qt::LeftButton);
    ASSERT_EQ(run.messageTexts().back(), "Read configure file success.");
    // The text read back must equal the pasted text, with its full length.
    EXPECT_EQ(QtRun::widget<QLineEdit>(fresh, Form5Control::Text7).text(), longText);
}

}  // namespace
}  // namespace qx::qt
