#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "model/config_file_writer.h"
#include "platform/qt/key_preview.h"
#include "platform/qt/picture_box.h"
#include "qt_run.h"
#include "support/control_ids.h"
#include "support/temp_dir.h"
#include "ui/start/start_layout.h"

namespace qx::qt {
namespace {

using test::kPatienceMs;
using test::QtRun;

// The layouts' pixels below are twips / 15: the offscreen screen has 96 dots per inch.
void expectScreenOf96Dpi(const QWidget& window) {
    ASSERT_DOUBLE_EQ(window.screen()->logicalDotsPerInchX(), 96.0);
    ASSERT_DOUBLE_EQ(window.screen()->logicalDotsPerInchY(), 96.0);
}

TEST(QtStartWindow, OpensWithItsTitleIconAndPlace) {
    QtRun run;
    QtWindow& window = run.startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    expectScreenOf96Dpi(window);
    EXPECT_EQ(window.windowTitle(), "Camera Setting Tool");
    EXPECT_EQ(window.pos(), QPoint(333, 133)) << "5000 and 2000 twips from the screen's top-left";
    EXPECT_EQ(run.platform.windowPosition(run.app.startWindow()), (WindowPosition{5000, 2000}));
    EXPECT_EQ(window.size(), QSize(774, 570));

    const QList<QSize> iconSizes = window.windowIcon().availableSizes();
    EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));
    EXPECT_TRUE(iconSizes.contains(QSize(16, 16)));

    for (const auto& [name, text] :
         {std::pair{Form1Control::Combo1, "English"}, std::pair{Form1Control::Combo2, "QX41x"}}) {
        QComboBox& selector = QtRun::widget<QComboBox>(window, name);
        EXPECT_FALSE(selector.isEnabled()) << name;
        EXPECT_EQ(selector.currentText(), text) << name;
    }
    EXPECT_EQ(QtRun::widget<QComboBox>(window, Form1Control::Combo1).count(), 12);
    EXPECT_EQ(QtRun::widget<QLabel>(window, Form1Control::Label5).text().toStdString(), kLinkCaption);
    EXPECT_EQ(QtRun::widget<PictureBox>(window, Form1Control::Picture1).picture().size(), QSize(54, 52));
}

// The image plugins that this process has loaded, a line each, from its memory map.
std::string loadedImagePlugins() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    std::string plugins;
    while (std::getline(maps, line)) {
        if (line.find("/imageformats/") == std::string::npos) continue;
        const std::string path = line.substr(line.find('/')) + "\n";
        if (plugins.find(path) == std::string::npos) plugins += path;
    }
    return plugins;
}

// The icon and the picture are read by Qt's own readers, their formats named: guessing a format
// loads every image plugin installed, and the libraries each one needs, before the first window
// shows. Checked in a process of its own, which nothing else has shown an image in yet.
TEST(QtStartWindowDeathTest, ShowsItsIconAndPictureWithoutLoadingAnImagePlugin) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QtRun run;
            QtWindow& window = run.startWindow();
            const bool shown = QTest::qWaitForWindowExposed(&window, kPatienceMs);
            const bool pictures = !window.windowIcon().isNull() &&
                                  !QtRun::widget<PictureBox>(window, Form1Control::Picture1).picture().isNull();
            const std::string plugins = loadedImagePlugins();
            std::fprintf(stderr, "shown %d, pictures %d, image plugins loaded: [%s]\n", shown, pictures,
                         plugins.c_str());
            std::exit(shown && pictures && plugins.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "image plugins loaded: \\[\\]");
}

struct DragCase {
    std::optional<Form1Control> pressOn;  // a control, or none for the bare surface
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    bool moves;
    QPoint by = {20, 10};  // pixels: 300 twips right and 150 down
};

// Where to press: the middle of a control, or a spot of the surface that no control covers.
QPoint pressPoint(QtWindow& window, std::optional<Form1Control> control) {
    if (!control) return {30, 400};
    QWidget& widget = *window.control(*control);
    return widget.mapTo(&window, widget.rect().center());
}

TEST(QtStartWindow, OnlyADragOnTheBareSurfaceWithTheLeftButtonMovesTheWindow) {
    const DragCase cases[] = {
        {std::nullopt, Qt::LeftButton, Qt::NoModifier, true},
        {std::nullopt, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, true},
        {std::nullopt, Qt::RightButton, Qt::NoModifier, false},
        {std::nullopt, Qt::MiddleButton, Qt::NoModifier, false},
        {Form1Control::Label1, Qt::LeftButton, Qt::NoModifier, false},
        {Form1Control::Label2, Qt::LeftButton, Qt::NoModifier, false},
        {Form1Control::Label7, Qt::LeftButton, Qt::NoModifier, false},
        // Out of the label and on over the bare surface: the press still belongs to the label.
        {Form1Control::Label2, Qt::LeftButton, Qt::NoModifier, false, {70, 40}},
        {Form1Control::Picture1, Qt::LeftButton, Qt::NoModifier, false},
        // A disabled control takes no input: the press goes to the window under it.
        {Form1Control::Combo1, Qt::LeftButton, Qt::NoModifier, true},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.pressOn ? controlName(*c.pressOn) : "bare surface");
        QtRun run;
        QtWindow& window = run.startWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
        expectScreenOf96Dpi(window);
        QWindow* handle = window.windowHandle();
        const WindowPosition before = run.platform.windowPosition(run.app.startWindow());
        const QPoint from = pressPoint(window, c.pressOn);
        QTest::mousePress(handle, c.button, c.modifiers, from);
        // A window that follows the pointer has it back over the point that was pressed when the
        // button comes up.
        QTest::mouseMove(handle, from + c.by);
        QTest::mouseRelease(handle, c.button, c.modifiers, c.moves ? from : from + c.by);
        const WindowPosition expected = c.moves ? WindowPosition{before.left + 15.0f * static_cast<float>(c.by.x()),
                                                                 before.top + 15.0f * static_cast<float>(c.by.y())}
                                                : before;
        EXPECT_EQ(run.platform.windowPosition(run.app.startWindow()), expected);
        EXPECT_EQ(window.pos(), QPoint(333, 133) + (c.moves ? c.by : QPoint()));
        EXPECT_EQ(run.app.settingsWindow(), nullptr);
    }
}

TEST(QtStartWindow, ADragOnTheBareSurfaceOfTheSettingsWindowMovesItToo) {
    QtRun run;
    QtWindow& window = run.openSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    run.platform.moveWindow(*run.app.settingsWindow(), {1500, 1500});
    const QPoint from(5, 5);
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, from);
    QTest::mouseMove(window.windowHandle(), from + QPoint(20, 10));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, from);
    EXPECT_EQ(run.platform.windowPosition(*run.app.settingsWindow()), (WindowPosition{1800, 1650}));
}

TEST(QtStartWindow, TheLinkOpensTheSettingsWindowAndExitBringsTheStartWindowBackWhereItWas) {
    QtRun run;
    QtWindow& start = run.startWindow();
    run.platform.moveWindow(run.app.startWindow(), {3000, 1200});
    QtWindow& settings = run.openSettings();
    EXPECT_FALSE(start.isVisible());
    EXPECT_EQ(settings.windowTitle(), "GPRS SETTINGS");
    QTest::mouseClick(settings.control(Form5Control::Command3), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start.isVisible(); }, kPatienceMs));
    EXPECT_EQ(run.app.settingsWindow(), nullptr);
    EXPECT_EQ(run.platform.windowPosition(run.app.startWindow()), (WindowPosition{3000, 1200}));
}

struct EscapeCase {
    const char* window;                   // "Form1" or "Form5"
    std::optional<Form5Control> focused;  // the control with the focus, or none
    bool listOpen;                        // the focused selector's list is open
};

TEST(QtStartWindow, EscapeEndsTheProgramWhateverHasTheFocusAndWritesNothing) {
    const EscapeCase cases[] = {
        {"Form1", std::nullopt, false},         {"Form5", Form5Control::Text7, false},
        {"Form5", Form5Control::Text17, false}, {"Form5", Form5Control::Combo3, false},
        {"Form5", Form5Control::Combo3, true},  {"Form5", Form5Control::Command2, false},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::string(c.focused ? controlName(*c.focused) : "") +
                     (c.listOpen ? " open" : ""));
        qx::test::TempDir dir;
        QtRun run;
        QtWindow* window = &run.startWindow();
        QWidget* target = window;
        if (std::string_view(c.window) == "Form5") {
            window = &run.openSettings();
            QLineEdit& path = QtRun::widget<QLineEdit>(*window, Form5Control::Text17);
            ASSERT_TRUE(test::focus(path));
            QTest::keyClicks(&path, QString::fromStdString(dir.file("NET.CFG")));
            QLineEdit& phone = QtRun::widget<QLineEdit>(*window, Form5Control::Text7);
            ASSERT_TRUE(test::focus(phone));
            QTest::keyClicks(&phone, "0123");
            target = window->control(*c.focused);
        }
        ASSERT_TRUE(test::focus(*target));
        QWindow* keyWindow = window->windowHandle();
        if (c.listOpen) {
            auto& selector = QtRun::widget<QComboBox>(*window, *c.focused);
            QTest::keyClick(&selector, Qt::Key_F4);
            ASSERT_TRUE(QTest::qWaitFor([&] { return selector.view()->isVisible(); }, kPatienceMs));
            keyWindow = selector.view()->window()->windowHandle();
        }
        QTest::keyClick(keyWindow, Qt::Key_A);
        EXPECT_EQ(run.quits, 0) << "other keys reach the control";
        QTest::keyClick(keyWindow, Qt::Key_Escape);
        EXPECT_EQ(run.quits, 1);
        EXPECT_FALSE(run.startWindow().isVisible());
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(run.messages.empty());
        EXPECT_EQ(qx::test::listFolder(dir.path()), "");
    }
}

TEST(QtWindows, OfferNoCloseButtonAndIgnoreCloseRequests) {
    for (const char* name : {"Form1", "Form5"}) {
        SCOPED_TRACE(name);
        QtRun run;
        QtWindow& window = std::string_view(name) == "Form1" ? run.startWindow() : run.openSettings();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
        EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint) << "no title bar with buttons of its own";
        // As the window manager asks (Alt+F4, its close button), and as code asks the widget.
        EXPECT_FALSE(window.windowHandle()->close());
        EXPECT_FALSE(window.close());
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(run.quits, 0);
        const WindowController& controller = std::string_view(name) == "Form1"
                                                 ? static_cast<const WindowController&>(run.app.startWindow())
                                                 : *run.app.settingsWindow();
        EXPECT_EQ(run.platform.window(controller), &window) << "the window stays loaded";
        ASSERT_TRUE(test::focus(window));
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        EXPECT_EQ(run.quits, 1) << "Escape still ends the program";
    }
}

// Whether any pixel of the label's inner rectangle three pixels in is in the link's blue: the focus
// mark, which the white box shows nowhere else.
bool showsFocusMark(QLabel& label) {
    const QImage image = label.grab().toImage();
    int blue = 0;
    for (int x = 3; x < image.width() - 3; ++x) blue += image.pixelColor(x, 3) == QColor(0, 0, 255) ? 1 : 0;
    return blue > image.width() / 4;
}

// The keyboard opens the settings window as the mouse does: the window opens with nothing focused,
// Tab reaches the link (the only control there that can take the focus), which then shows its
// mark, and Return, Enter or Space follows it. Other keys do nothing there.
TEST(QtStartWindow, TabReachesTheLinkAndReturnOrSpaceFollowsIt) {
    for (const int key : {int{Qt::Key_Return}, int{Qt::Key_Enter}, int{Qt::Key_Space}}) {
        SCOPED_TRACE(key);
        QtRun run;
        QtWindow& window = run.startWindow();
        ASSERT_TRUE(test::focus(window));
        QLabel& link = QtRun::widget<QLabel>(window, Form1Control::Label5);
        EXPECT_EQ(QApplication::focusWidget(), &window) << "the window itself, no control of it";
        EXPECT_FALSE(showsFocusMark(link));
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &link);
        EXPECT_TRUE(showsFocusMark(link));
        QTest::keyClick(window.windowHandle(), Qt::Key_A);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &link) << "Tab stays on the one control that takes it";
        EXPECT_EQ(run.app.settingsWindow(), nullptr);
        QTest::keyClick(window.windowHandle(), static_cast<Qt::Key>(key));
        ASSERT_NE(run.app.settingsWindow(), nullptr);
        EXPECT_TRUE(run.settingsWindow().isVisible());
        EXPECT_FALSE(window.isVisible());
    }
}

struct KeyCase {
    int key;
    const char* text;
    std::optional<int> code;
};

TEST(QtKeyPreview, CharacterCodesOfKeyPresses) {
    const KeyCase cases[] = {
        {Qt::Key_Escape, "", kEscapeKey},
        {Qt::Key_Escape, "\x1b", kEscapeKey},
        {Qt::Key_Return, "\r", kReturnKey},
        {Qt::Key_Enter, "", kReturnKey},
        {Qt::Key_Backspace, "", kBackspaceKey},
        {Qt::Key_A, "a", 'a'},
        {Qt::Key_A, "A", 'A'},
        {Qt::Key_Left, "", std::nullopt},
        {Qt::Key_F4, "", std::nullopt},
        {Qt::Key_Shift, "", std::nullopt},
    };
    for (const KeyCase& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        EXPECT_EQ(characterCode(event), c.code) << "key " << c.key << " text '" << c.text << "'";
    }
}

}  // namespace
}  // namespace qx::qt
