// A window on a screen too small for its layout: run with the other front-end tests on the large
// test screen, where everything fits, and again on small screens at several resolutions
// (QX_TEST_SCREEN and QX_TEST_DPI, see dpi_main.cpp), where the settings window is drawn smaller.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/wide_text.h"
#include "tool_driver.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"
#include "ui/twips.h"
#include "ui/window_fit.h"
#include "user_input.h"
#include "waiting.h"
#include "window_controls.h"

namespace qx::test::win32 {
namespace {

// The work area of the monitor that holds most of `window`, as the program should have found it.
RECT workAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        throw std::runtime_error("no monitor holds the window");
    }
    return monitor.rcWork;
}

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

::testing::AssertionResult liesInside(const RECT& inner, const RECT& outer) {
    if (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
        inner.bottom <= outer.bottom) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << describe(inner) << " is not inside " << describe(outer);
}

RECT outerRect(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

// Opens the settings window from the keyboard, which needs no place in the shrunk start window.
HWND openSettingsByKeyboard(ToolDriver& driver) {
    HWND link = childWithText(driver.startWindow(), L"Static", kLinkCaption);
    if (link == nullptr) throw std::runtime_error("the start window has no link");
    pressKey(VK_TAB);
    waitUntil("Tab to reach the link", [&] { return focusOf(driver.session().threadId()) == link; });
    pressKey(VK_RETURN);
    return driver.session().waitForWindow(widen(settingsWindowLayout().caption));
}

TEST(Win32WindowFit, TheSettingsWindowAndItsButtonsLieInsideTheWorkAreaAtTheScaleThatFits) {
    const int dpi = screenDpi();
    SCOPED_TRACE(std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN)) +
                 " at " + std::to_string(dpi) + " dpi");
    ToolDriver driver;
    HWND settings = openSettingsByKeyboard(driver);
    const RECT work = workAreaOf(settings);
    RECT systemWork{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &systemWork, 0));
    EXPECT_TRUE(liesInside(work, systemWork)) << "the monitor's work area against the system's";

    EXPECT_TRUE(liesInside(outerRect(settings), work)) << "the settings window";
    for (const char* caption : {"Generate", "Exit"}) {
        HWND button = childWithText(settings, L"Button", caption);
        ASSERT_NE(button, nullptr) << caption;
        EXPECT_TRUE(isShown(button)) << caption;
        EXPECT_TRUE(liesInside(outerRect(button), work)) << caption;
    }

    // Its client area is the layout's at the largest scale that fits the frame it has.
    const WindowLayout& layout = settingsWindowLayout();
    RECT client{};
    GetClientRect(settings, &client);
    const RECT outer = outerRect(settings);
    const FrameExtent frame{(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
    const double scale = fittingScale(layout.clientWidth, layout.clientHeight, dpi, dpi, frame, work.right - work.left,
                                      work.bottom - work.top);
    EXPECT_EQ(client.right, twipsToPixels(layout.clientWidth, dpi * scale)) << "scale " << scale;
    EXPECT_EQ(client.bottom, twipsToPixels(layout.clientHeight, dpi * scale)) << "scale " << scale;
    const bool wholeFits = twipsToPixels(layout.clientHeight, dpi) + frame.height <= work.bottom - work.top &&
                           twipsToPixels(layout.clientWidth, dpi) + frame.width <= work.right - work.left;
    EXPECT_EQ(scale < 1.0, !wholeFits) << "scale " << scale;
    RecordProperty("settings_scale", std::to_string(scale));

    // The shrunk buttons still work: Exit goes back to the start window.
    HWND exit = childWithText(settings, L"Button", "Exit");
    RECT button = outerRect(exit);
    clickAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    waitUntil("Exit to close the settings window", [&] { return !IsWindow(settings); });
    waitUntil("the start window to come back", [&] { return isShown(driver.startWindow()); });
    // Shown is not yet active: an Escape sent before the start window has the keyboard goes
    // nowhere, and the program would never end.
    bringToFront(driver.startWindow());
    pressKey(VK_ESCAPE);
    EXPECT_EQ(driver.session().waitForExit(), 0u);
}

// The drag converts the pointer at the screen's resolution, not at the smaller one the window is
// drawn at, so that the window moves by exactly as many pixels as the pointer.
TEST(Win32WindowFit, AWindowDrawnSmallerStillFollowsThePointerExactly) {
    ToolDriver driver;
    HWND settings = openSettingsByKeyboard(driver);
    bringToFront(settings);
    POINT corner{0, 0};
    ClientToScreen(settings, &corner);
    const POINT before{outerRect(settings).left, outerRect(settings).top};
    const POINT start{corner.x + 6, corner.y + 6};
    const POINT by{5, 7};
    pressButtonAt(start, MK_LBUTTON);
    movePointer({start.x + by.x, start.y + by.y});
    releaseButtonAt({start.x + by.x, start.y + by.y}, MK_LBUTTON);
    waitUntil(
        "the settings window to follow the pointer from " + std::to_string(before.x) + "," + std::to_string(before.y),
        [&] {
            const RECT now = outerRect(settings);
            return now.left == before.x + by.x && now.top == before.y + by.y;
        });
    pressKey(VK_ESCAPE);
    EXPECT_EQ(driver.session().waitForExit(), 0u);
}

}  // namespace
}  // namespace qx::test::win32
