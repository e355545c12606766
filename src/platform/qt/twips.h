#pragma once

#include <QPoint>
#include <QRect>

class QScreen;

namespace qx::qt {

// The layouts' twips in the widgets' device-independent pixels and back, at the screen's logical
// resolution, so a layout measures the same inches on every screen. The rounding is the shared
// one of ui/twips.h; this holds the screen's resolution and speaks in Qt's types.
class TwipsScale {
public:
    TwipsScale(double dotsPerInchX, double dotsPerInchY, double fit = 1.0)
        : dpiX_(dotsPerInchX), dpiY_(dotsPerInchY), fit_(fit) {}
    static TwipsScale of(const QScreen* screen);
    // The same scale with every length multiplied by `factor`, as a window too large for its
    // screen is drawn.
    TwipsScale scaledBy(double factor) const { return {dpiX_ * factor, dpiY_ * factor, fit_ * factor}; }

    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }
    // The factor by which this scale draws smaller than the screen's own (1: as laid out), which
    // fonts and pictures take too.
    double fit() const { return fit_; }

    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;
    QPoint toPixels(double left, double top) const { return {toPixelsX(left), toPixelsY(top)}; }
    QRect toPixels(int left, int top, int width, int height) const;

    float toTwipsX(double pixels) const;
    float toTwipsY(double pixels) const;

private:
    double dpiX_;
    double dpiY_;
    double fit_;
};

}  // namespace qx::qt
