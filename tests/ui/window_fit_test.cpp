#include <gtest/gtest.h>

#include "ui/window_fit.h"

namespace qx {
namespace {

// The settings window's client area, in twips.
constexpr int kWidth = 11610;
constexpr int kHeight = 10770;

struct FitCase {
    const char* screen;
    double dpi;
    FrameExtent frame;
    int workWidth, workHeight;
    bool fitsAsItIs;
};

// Laptops at 100, 125 and 150 %, with a taskbar or a panel, and with a title bar Qt or Windows adds.
const FitCase kScreens[] = {
    {"1920 x 1080 at 96 dpi, 40 px taskbar", 96, {16, 39}, 1920, 1040, true},
    {"1366 x 768 at 96 dpi, 40 px taskbar", 96, {16, 39}, 1366, 728, false},
    {"1366 x 768 at 96 dpi, 24 px panel, no frame", 96, {0, 0}, 1366, 744, true},
    {"800 x 600 at 96 dpi, 40 px taskbar", 96, {16, 39}, 800, 560, false},
    {"800 x 600 at 96 dpi, no frame, no panel", 96, {0, 0}, 800, 600, false},
    {"1366 x 768 at 120 dpi, 48 px taskbar", 120, {18, 47}, 1366, 720, false},
    {"1920 x 1080 at 144 dpi, 60 px taskbar", 144, {22, 55}, 1920, 1020, false},
    {"3840 x 2160 at 192 dpi, 80 px taskbar", 192, {26, 71}, 3840, 2080, true},
    {"1920 x 1080 at 96 dpi, Qt's 1.25 of 1536 x 864 logical pixels", 96, {0, 0}, 1536, 834, true},
};

TEST(WindowFit, AWindowThatFitsKeepsItsScaleAndOneThatDoesNotIsTheLargestThatDoes) {
    for (const FitCase& c : kScreens) {
        const double scale = fittingScale(kWidth, kHeight, c.dpi, c.dpi, c.frame, c.workWidth, c.workHeight);
        const auto outerWidth = [&](double s) { return twipsToPixels(kWidth, c.dpi * s) + c.frame.width; };
        const auto outerHeight = [&](double s) { return twipsToPixels(kHeight, c.dpi * s) + c.frame.height; };
        if (c.fitsAsItIs) {
            EXPECT_EQ(scale, 1.0) << c.screen;
            continue;
        }
        EXPECT_LT(scale, 1.0) << c.screen;
        EXPECT_LE(outerWidth(scale), c.workWidth) << c.screen;
        EXPECT_LE(outerHeight(scale), c.workHeight) << c.screen;
        // Not needlessly small: a little larger would no longer fit, or would be the same pixels.
        const double larger = scale + 0.005;
        EXPECT_TRUE(outerWidth(larger) > c.workWidth || outerHeight(larger) > c.workHeight) << c.screen;
    }
}

TEST(WindowFit, TheSameFactorScalesBothDirections) {
    // A screen far wider than high: the height sets the factor, and the width follows it.
    const double scale = fittingScale(kWidth, kHeight, 120, 120, {}, 4000, 500);
    EXPECT_NEAR(twipsToPixels(kHeight, 120 * scale), 500, 1);
    EXPECT_NEAR(twipsToPixels(kWidth, 120 * scale), 500.0 * kWidth / kHeight, 2);
}

TEST(WindowFit, AWorkAreaTooSmallToReadGivesTheSmallestScale) {
    EXPECT_EQ(fittingScale(kWidth, kHeight, 96, 96, {16, 39}, 100, 60), kSmallestFit);
    EXPECT_EQ(fittingScale(kWidth, kHeight, 96, 96, {16, 39}, 0, 0), kSmallestFit);
    EXPECT_EQ(fittingScale(kWidth, kHeight, 96, 96, {16, 39}, -10, 500), kSmallestFit);
}

struct PlaceCase {
    PixelRect window;
    PixelRect workArea;
    PixelRect placed;
};

TEST(WindowFit, APlacedWindowMovesInByAsLittleAsItTakes) {
    const PlaceCase cases[] = {
        {{100, 50, 600, 500}, {0, 0, 1366, 728}, {100, 50, 600, 500}},         // inside: stays
        {{900, 400, 600, 500}, {0, 0, 1366, 728}, {766, 228, 600, 500}},       // past the right and the taskbar
        {{-40, -20, 600, 500}, {0, 0, 1366, 728}, {0, 0, 600, 500}},           // left of and above the screen
        {{10, 10, 600, 500}, {0, 32, 1366, 736}, {10, 32, 600, 500}},          // under a top panel
        {{300, 300, 900, 900}, {0, 0, 800, 560}, {0, 0, 900, 900}},            // larger: its corner in the area
        {{2500, 100, 600, 500}, {1920, 0, 1366, 728}, {2500, 100, 600, 500}},  // on a second screen
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(placeInside(c.window, c.workArea), c.placed)
            << c.window.left << "," << c.window.top << " " << c.window.width << "x" << c.window.height;
    }
}

}  // namespace
}  // namespace qx
