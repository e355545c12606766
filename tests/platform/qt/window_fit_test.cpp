// The windows on the screen they run on: the offscreen screen of the configuration file that
// CMake names for each run (tests/platform/qt/screens/), a large desktop or a laptop's.
#include <gtest/gtest.h>

#include <QFont>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "platform/qt/picture_box.h"
#include "qt_run.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"
#include "ui/twips.h"

namespace qx::qt {
namespace {

using test::kPatienceMs;
using test::QtRun;

QRect onScreen(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// The settings window lies wholly inside the work area, "Generate" and "Exit" with it: drawn as
// laid out where that fits, and smaller, fonts and all, where it does not.
TEST(QtWindowFit, TheSettingsWindowAndItsButtonsLieInsideTheWorkArea) {
    QtRun run;
    QtWindow& window = run.openSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    const QRect work = window.screen()->availableGeometry();
    SCOPED_TRACE(window.screen()->name().toStdString());
    EXPECT_TRUE(work.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " " << window.frameGeometry().width()
        << "x" << window.frameGeometry().height() << " in " << work.width() << "x" << work.height();
    for (const Form5Control id : {Form5Control::Command2, Form5Control::Command3}) {
        const QRect button = onScreen(*window.control(id));
        EXPECT_TRUE(work.contains(button)) << controlName(id) << " at " << button.x() << "," << button.y();
    }

    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const WindowLayout& layout = settingsWindowLayout();
    const double dpi = window.scale().dpiY();
    const bool fitsAsLaidOut = twipsToPixels(layout.clientWidth, dpi) + frame.width() <= work.width() &&
                               twipsToPixels(layout.clientHeight, dpi) + frame.height() <= work.height();
    const QFont& generate = window.control(Form5Control::Command2)->font();
    const double laidOutPoints = settingsControlLayout(Form5Control::Command2).font.points;
    if (fitsAsLaidOut) {
        EXPECT_EQ(window.fit(), 1.0);
        EXPECT_EQ(window.size(),
                  QSize(twipsToPixels(layout.clientWidth, dpi), twipsToPixels(layout.clientHeight, dpi)));
        EXPECT_DOUBLE_EQ(generate.pointSizeF(), laidOutPoints);
    } else {
        EXPECT_LT(window.fit(), 1.0);
        EXPECT_DOUBLE_EQ(generate.pointSizeF(), laidOutPoints * window.fit());
        // Every control keeps its place relative to the others: the whole layout is scaled.
        const QRect exit = window.control(Form5Control::Command3)->geometry();
        EXPECT_NEAR(exit.left(), twipsToPixels(settingsControlLayout(Form5Control::Command3).left, dpi * window.fit()),
                    1);
    }
}

// The start window keeps its place on every screen, and its size wherever it fits.
TEST(QtWindowFit, TheStartWindowKeepsItsPlace) {
    QtRun run;
    QtWindow& window = run.startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    EXPECT_EQ(run.platform.windowPosition(run.app.startWindow()), (WindowPosition{5000, 2000}));
    const QRect work = window.screen()->availableGeometry();
    const double dpi = window.scale().dpiY();
    if (twipsToPixels(startWindowLayout().clientHeight, dpi) + 40 < work.height()) {
        EXPECT_EQ(window.fit(), 1.0);
    }
    const auto& picture = QtRun::widget<PictureBox>(window, Form1Control::Picture1);
    EXPECT_FALSE(picture.picture().isNull());
}

}  // namespace
}  // namespace qx::qt
