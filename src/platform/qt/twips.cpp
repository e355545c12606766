/*
 * Holds a screen's logical dots per inch and hands each conversion to the shared twip rounding of
 * ui/twips.h, using the horizontal resolution for x and the vertical one for y.
 */
#include "platform/qt/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/twips.h"

namespace qx::qt {

TwipsScale TwipsScale::of(const QScreen* screen) {
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // With no screen at all, both axes fall back to 96 dots per inch.
    if (screen == nullptr) return {96.0, 96.0};
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

int TwipsScale::toPixelsX(double twips) const {
    return twipsToPixels(twips, dpiX_);
}

int TwipsScale::toPixelsY(double twips) const {
    return twipsToPixels(twips, dpiY_);
}

// The rectangle is rounded as a whole by pixelRectOf rather than one value at a time.
QRect TwipsScale::toPixels(int left, int top, int width, int height) const {
    const PixelRect place = pixelRectOf(left, top, width, height, dpiX_, dpiY_);
    return {place.left, place.top, place.width, place.height};
}

float TwipsScale::toTwipsX(double pixels) const {
    return pixelsToTwips(pixels, dpiX_);
}

float TwipsScale::toTwipsY(double pixels) const {
    return pixelsToTwips(pixels, dpiY_);
}

}  // namespace qx::qt
