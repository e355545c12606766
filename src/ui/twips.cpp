/*
 * Converts between twips and pixels with one rounding rule: std::lround, which rounds halves away
 * from zero, so 2.5 becomes 3 and -2.5 becomes -3.
 */
#include "ui/twips.h"

#include <cmath>

namespace qx {

int nearestPixel(double pixels) {
    return static_cast<int>(std::lround(pixels));
}

int twipsToPixels(double twips, double dpi) {
    return nearestPixel(exactPixels(twips, dpi));
}

float pixelsToTwips(double pixels, double dpi) {
    return static_cast<float>(pixels * kTwipsPerInch / dpi);
}

PixelRect pixelRectOf(int left, int top, int width, int height, double dpiX, double dpiY) {
    const int pixelLeft = twipsToPixels(left, dpiX);
    const int pixelTop = twipsToPixels(top, dpiY);
    // The width comes from the rounded edges. Left 8 and width 8 at 96 dpi give edges 0.53 and
    // 1.07, both rounded to 1, so the width is 0.
    return {pixelLeft, pixelTop, twipsToPixels(left + width, dpiX) - pixelLeft,
            twipsToPixels(top + height, dpiY) - pixelTop};
}

}  // namespace qx
