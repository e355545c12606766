#pragma once

namespace qx {

// The layouts measure in twips, 1440 to the inch; a screen in pixels, `dpi` to the inch. Both
// front-ends and their tests convert by these functions alone, so a control lands on the same
// pixel in each.
inline constexpr int kTwipsPerInch = 1440;

// A length or position in twips as exact, unrounded pixels.
constexpr double exactPixels(double twips, double dpi) {
    return twips * dpi / kTwipsPerInch;
}

// The pixel nearest to an exact position; a half rounds away from zero, to the left of a window
// that lies to the left of the screen as well as to the right.
int nearestPixel(double pixels);

// A length or position in twips as whole pixels.
int twipsToPixels(double twips, double dpi);

// Pixels back to twips, unrounded: where the pointer or a window is.
float pixelsToTwips(double pixels, double dpi);

// The pictures that picture boxes show are made for this many dots per inch; at any other they
// keep their physical size.
inline constexpr int kPictureDpi = 96;

// A length of such a picture, in its own pixels, as exact pixels of a screen of `dpi`.
constexpr double picturePixels(double pixels, double dpi) {
    return pixels * dpi / kPictureDpi;
}

// A control's place in whole pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A control's place from its layout row's Left, Top, Width and Height. Each edge is rounded, not
// the size, so controls that touch in twips touch on the screen.
PixelRect pixelRectOf(int left, int top, int width, int height, double dpiX, double dpiY);
inline PixelRect pixelRectOf(int left, int top, int width, int height, double dpi) {
    return pixelRectOf(left, top, width, height, dpi, dpi);
}

}  // namespace qx
