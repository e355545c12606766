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
#include "support/temp_dir.h"
#include "support/working_directory.h"

namespace qx::qt {
namespace {

using test::QtRun;

constexpr const char* kMmsFields[] = {"Text1", "Text4", "Text5", "Text6"};
constexpr const char* kAccountFields[] = {"Text2", "Text3"};

TEST(QtSettingsWindow, ManualShowsTheFourMmsFieldsEmptyAndDisablesCountryAndOperators) {
    QtRun run;
    QtWindow& window = run.openSettings();
    for (const char* name : kMmsFields) {
        EXPECT_FALSE(window.control(name)->isVisible()) << name << " is hidden in Auto mode";
    }
    ASSERT_TRUE(test::pickWithKeyboard(QtRun::widget<QComboBox>(window, "Combo3"), "Italy"));
    ASSERT_FALSE(QtRun::widget<QLineEdit>(window, "Text1").text().isEmpty()) << "the preset reached the APN";

    ASSERT_TRUE(test::pickWithKeyboard(QtRun::widget<QComboBox>(window, "Combo2"), "Manual"));
    for (const char* name : kMmsFields) {
        QLineEdit& field = QtRun::widget<QLineEdit>(window, name);
        EXPECT_TRUE(field.isVisible()) << name;
        EXPECT_TRUE(field.isEnabled()) << name;
        EXPECT_EQ(field.text(), "") << name;
    }
    for (const char* name : kAccountFields) {
        EXPECT_FALSE(window.control(name)->isVisible()) << name;
        EXPECT_FALSE(window.control(name)->isEnabled()) << name;
    }
    for (const char* name : {"Combo3", "Combo4"}) {
        QComboBox& selector = QtRun::widget<QComboBox>(window, name);
        EXPECT_FALSE(selector.isEnabled()) << name;
        EXPECT_EQ(selector.currentText(), "") << name;
    }
    EXPECT_GT(QtRun::widget<QComboBox>(window, "Combo4").count(), 0) << "the operators list is kept";
}

TEST(QtSettingsWindow, BackToAutoHidesTheTypedMmsValuesAndKeepsThem) {
    QtRun run;
    QtWindow& window = run.openSettings();
    QComboBox& mode = QtRun::widget<QComboBox>(window, "Combo2");
    ASSERT_TRUE(test::pickWithKeyboard(mode, "Manual"));
    QLineEdit& apn = QtRun::widget<QLineEdit>(window, "Text1");
    ASSERT_TRUE(test::focus(apn));
    QTest::keyClicks(&apn, "internet");
    ASSERT_TRUE(test::pickWithKeyboard(mode, "Auto"));
    EXPECT_FALSE(apn.isVisible());
    EXPECT_EQ(apn.text(), "internet");
    EXPECT_EQ(run.app.settingsWindow()->model().text("Text1"), "internet");
    EXPECT_TRUE(QtRun::widget<QComboBox>(window, "Combo3").isEnabled());
}

TEST(QtSettingsWindow, TypingAModeIntoTheSettingModeEditPartChangesNothing) {
    for (const char* typed : {"Manual", "manual", "MANUAL"}) {
        SCOPED_TRACE(typed);
        QtRun run;
        QtWindow& window = run.openSettings();
        QComboBox& mode = QtRun::widget<QComboBox>(window, "Combo2");
        ASSERT_TRUE(test::focus(mode));
        QTest::keyClick(&mode, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&mode, typed);
        QTest::keyClick(&mode, Qt::Key_Return);
        // Leaving the selector finishes the edit as well.
        QTest::keyClick(&mode, Qt::Key_Tab);
        EXPECT_EQ(mode.currentText(), typed);
        EXPECT_EQ(run.app.settingsWindow()->model().text("Combo2"), typed) << "the text reaches the model";
        EXPECT_EQ(mode.count(), 2) << "nothing is added to the list";
        for (const char* name : kMmsFields) EXPECT_FALSE(window.control(name)->isVisible()) << name;
        EXPECT_TRUE(QtRun::widget<QComboBox>(window, "Combo3").isEnabled());
        EXPECT_TRUE(QtRun::widget<QComboBox>(window, "Combo4").isEnabled());
    }
}

TEST(QtSettingsWindow, EditingInsideAFieldKeepsTheCursorWhereTheUserPutIt) {
    QtRun run;
    QtWindow& window = run.openSettings();
    QLineEdit& phone = QtRun::widget<QLineEdit>(window, "Text7");
    QComboBox& country = QtRun::widget<QComboBox>(window, "Combo3");
    for (QWidget* widget : {static_cast<QWidget*>(&phone), static_cast<QWidget*>(&country)}) {
        ASSERT_TRUE(test::focus(*widget));
        QTest::keyClicks(widget, "abc");
        QTest::keyClick(widget, Qt::Key_Home);
        QTest::keyClicks(widget, "X");
    }
    EXPECT_EQ(phone.text(), "Xabc");
    EXPECT_EQ(country.currentText(), "Xabc");
    EXPECT_EQ(run.app.settingsWindow()->model().text("Text7"), "Xabc");
    EXPECT_EQ(run.app.settingsWindow()->model().text("Combo3"), "Xabc");
}

// The name of the control that has the window's focus, climbing from an inner part such as the
// edit part of a selector.
std::string focusedControl(QtWindow& window) {
    for (QWidget* widget = window.focusWidget(); widget != nullptr; widget = widget->parentWidget()) {
        const std::string name = widget->objectName().toStdString();
        if (window.control(name) == widget) return name;
    }
    return "(none)";
}

struct TabOrderCase {
    const char* mode;
    std::vector<std::string> order;
};

TEST(QtSettingsWindow, TabMovesThroughTheControlsByTabIndex) {
    const std::vector<std::string> start{"Command3", "Command2", "Text12", "Text13", "Text14", "Text15",
                                         "Text16",   "Text7",    "Text8",  "Text9",  "Text10", "Text11"};
    const std::vector<std::string> end{"Text17", "Command4", "Text21", "Text20", "Text19", "Text18"};
    auto join = [&](std::vector<std::string> middle) {
        std::vector<std::string> all = start;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), end.begin(), end.end());
        return all;
    };
    const TabOrderCase cases[] = {
        {"Auto", join({"Combo3", "Combo4", "Combo2"})},
        {"Manual", join({"Text1", "Combo2", "Text6", "Text4", "Text5"})},
    };
    for (const TabOrderCase& c : cases) {
        SCOPED_TRACE(c.mode);
        QtRun run;
        QtWindow& window = run.openSettings();
        EXPECT_EQ(focusedControl(window), "Command3") << "the window opens with the focus on Exit";
        ASSERT_TRUE(test::pickWithKeyboard(QtRun::widget<QComboBox>(window, "Combo2"), c.mode));
        ASSERT_TRUE(test::focus(*window.control("Command3")));
        std::vector<std::string> visited;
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
        QLineEdit& path = QtRun::widget<QLineEdit>(window, "Text17");
        paste(path, QString::fromStdString(dir.file("NET.CFG")));
        // Return in a field presses no button: the windows have no default button.
        QTest::keyClick(&path, c.key);
        EXPECT_TRUE(run.messages.empty());

        QPushButton& generate = QtRun::widget<QPushButton>(window, "Command2");
        ASSERT_TRUE(test::focus(generate));
        QTest::keyClick(&generate, c.key);
        EXPECT_EQ(run.messageTexts(), (std::vector<QString>{"Need Phone Number Input", "Need Email Input",
                                                            "Create configure file success."}));

        QPushButton& exit = QtRun::widget<QPushButton>(window, "Command3");
        ASSERT_TRUE(test::focus(exit));
        QTest::keyClick(&exit, c.key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return run.startWindow().isVisible(); }, test::kPatienceMs))
            << "Exit went back to the start window";
        EXPECT_EQ(run.quits, 0);
    }
}

TEST(QtSettingsWindow, TheFocusedButtonShowsADottedFocusRectangle) {
    QtRun run;
    QtWindow& window = run.openSettings();
    QPushButton& generate = QtRun::widget<QPushButton>(window, "Command2");
    ASSERT_TRUE(test::focus(*window.control("Text7")));
    const QImage plain = generate.grab().toImage();
    ASSERT_TRUE(test::focus(generate));
    const QImage focused = generate.grab().toImage();
    ASSERT_EQ(plain.size(), focused.size());
    // The mark runs three pixels inside the edge, dots and gaps in turn, in the text colour.
    const QColor text = generate.palette().color(QPalette::ButtonText);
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
    const QString longText(100000, QLatin1Char('7'));
    qx::test::TempDir dir;
    QtRun run;
    QtWindow& window = run.openSettings();
    // Phone 1 goes to the file; the Path field and a selector's edit part only hold the text.
    for (const char* name : {"Text7", "Text17", "Combo3"}) {
        SCOPED_TRACE(name);
        paste(*window.control(name), longText);
        const QString shown = name == std::string("Combo3") ? QtRun::widget<QComboBox>(window, name).currentText()
                                                            : QtRun::widget<QLineEdit>(window, name).text();
        EXPECT_EQ(shown.size(), longText.size());
        EXPECT_EQ(run.app.settingsWindow()->model().text(name).size(), 100000u);
    }
    QLineEdit& path = QtRun::widget<QLineEdit>(window, "Text17");
    path.clear();
    paste(path, QString::fromStdString(dir.file("NET.CFG")));
    QTest::mouseClick(&QtRun::widget<QPushButton>(window, "Command2"), Qt::LeftButton);
    ASSERT_EQ(run.messageTexts().back(), "Create configure file success.");
    const std::string written = qx::test::readBytes(dir.file("MMS.INI"));
    EXPECT_NE(written.find("Phone1=" + longText.toStdString() + "\r\n"), std::string::npos);

    // "Read" takes the same text back from MMS.INT into a fresh window's field.
    qx::test::writeBytes(dir.path() / std::string(kReadFileName), written);
    qx::test::ScopedWorkingDirectory inDir(dir.path());
    QTest::mouseClick(&QtRun::widget<QPushButton>(window, "Command3"), Qt::LeftButton);
    QtWindow& fresh = run.openSettings();
    ASSERT_EQ(QtRun::widget<QLineEdit>(fresh, "Text7").text(), "");
    // The layout hides "Read"; showing its button is the only way to press it.
    run.app.settingsWindow()->model().setVisible("Command1", true);
    QTest::mouseClick(&QtRun::widget<QPushButton>(fresh, "Command1"), Qt::LeftButton);
    ASSERT_EQ(run.messageTexts().back(), "Read configure file success.");
    EXPECT_EQ(QtRun::widget<QLineEdit>(fresh, "Text7").text(), longText);
}

}  // namespace
}  // namespace qx::qt
