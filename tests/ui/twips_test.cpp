#include <gtest/gtest.h>

#include <vector>

#include "ui/twips.h"

namespace qx {
namespace {

constexpr double kResolutions[] = {96, 120, 144, 192};

struct PixelCase {
    double twips;
    double dpi;
    int pixels;
};

// A pixel is 15 twips at 96 dpi, 12 at 120, 10 at 144 and 7.5 at 192; a half pixel rounds away
// from zero on both sides of it, as a window left of the screen's corner needs.
TEST(Twips, BecomeTheNearestPixelWithHalvesAwayFromZero) {
    const PixelCase cases[] = {
        {0, 96, 0},       {1440, 96, 96},     {7, 96, 0},       {8, 96, 1},       {22.5, 96, 2},     {-7, 96, 0},
        {-8, 96, -1},     {-22.5, 96, -2},    {-7.5, 96, -1},   {5000, 96, 333},  {6, 120, 1},       {-6, 120, -1},
        {18, 120, 2},     {5.9, 120, 0},      {1440, 120, 120}, {5, 144, 1},      {-5, 144, -1},     {14, 144, 1},
        {-15, 144, -2},   {1440, 144, 144},   {3.75, 192, 1},   {-3.75, 192, -1}, {11, 192, 1},      {11.25, 192, 2},
        {1440, 192, 192}, {-5000, 192, -667}, {9135, 96, 609},  {9135, 144, 914}, {9135, 192, 1218},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi << " dpi";
    }
}

struct RectCase {
    int left, top, width, height;
    double dpi;
    PixelRect place;
};

// Each edge is rounded, not the size: the width is what lies between the rounded edges.
TEST(Twips, APlaceRoundsItsEdges) {
    const RectCase cases[] = {
        {0, 0, 1440, 720, 96, {0, 0, 96, 48}},
        {6, 18, 6, 12, 120, {1, 2, 0, 1}},  // 0.5 to 1 px and 1.5 to 2.5 px
        {600, 1200, 735, 330, 120, {50, 100, 61, 28}},
        {600, 1200, 735, 330, 144, {60, 120, 74, 33}},
        {120, 285, 1095, 255, 120, {10, 24, 91, 21}},     // 23.75 to 45 px
        {360, 3105, 1275, 330, 120, {30, 259, 106, 27}},  // 258.75 to 286.25 px: 27, where the size alone gives 28
        {-22, -23, 45, 46, 96, {-1, -2, 3, 4}},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(pixelRectOf(c.left, c.top, c.width, c.height, c.dpi), c.place)
            << c.left << "," << c.top << " " << c.width << "x" << c.height << " at " << c.dpi << " dpi";
    }
}

// Controls that touch in twips touch on the screen at every resolution, however their sizes round.
TEST(Twips, ControlsThatTouchInTwipsTouchOnTheScreen) {
    const std::vector<int> widths{100, 7, 355, 8, 1, 1234, 6, 18, 735, 330, 3, 11};
    for (const double dpi : kResolutions) {
        int left = -50;
        PixelRect previous = pixelRectOf(left, left, 37, 37, dpi);
        left += 37;
        for (const int width : widths) {
            const PixelRect next = pixelRectOf(left, left, width, width, dpi);
            EXPECT_EQ(next.left, previous.right()) << "at " << left << " twips, " << dpi << " dpi";
            EXPECT_EQ(next.top, previous.bottom()) << "at " << left << " twips, " << dpi << " dpi";
            EXPECT_GE(next.width, 0);
            previous = next;
            left += width;
        }
    }
}

// A window's position goes to twips and back to the same pixel, so a window that a drag leaves
// where it was does not creep, on either side of the screen's corner.
TEST(Twips, PixelsGoToTwipsAndBackUnchanged) {
    for (const double dpi : kResolutions) {
        for (int pixels = -3000; pixels <= 3000; ++pixels) {
            ASSERT_EQ(twipsToPixels(pixelsToTwips(pixels, dpi), dpi), pixels) << pixels << " px at " << dpi << " dpi";
        }
    }
    EXPECT_EQ(pixelsToTwips(20, 96), 300.0F);
    EXPECT_EQ(pixelsToTwips(-2, 96), -30.0F);
    EXPECT_EQ(pixelsToTwips(3, 192), 22.5F);
    EXPECT_EQ(pixelsToTwips(1, 120), 12.0F);
}

}  // namespace
}  // namespace qx
