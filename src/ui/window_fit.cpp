/*
 * Decides the scale a window is drawn at and where it sits. fittingScale accepts scale 1 if the
 * rounded size fits. Otherwise it starts from the exact ratio of free space to client size and
 * steps down until the rounded size fits, never going below kSmallestFit. placeInside then moves a
 * window into the work area.
 */
#include "ui/window_fit.h"

#include <algorithm>

namespace qx {
namespace {

bool fits(int clientWidth, int clientHeight, double dpiX, double dpiY, double scale, FrameExtent frame, int workWidth,
          int workHeight) {
    return twipsToPixels(clientWidth, dpiX * scale) + frame.width <= workWidth &&
           twipsToPixels(clientHeight, dpiY * scale) + frame.height <= workHeight;
}

}  // namespace

double fittingScale(int clientWidth, int clientHeight, double dpiX, double dpiY, FrameExtent frame, int workWidth,
                    int workHeight) {
    if (fits(clientWidth, clientHeight, dpiX, dpiY, 1.0, frame, workWidth, workHeight)) return 1.0;
    // For example, 14400 twips at 96 dpi is 960 exact pixels. A work width of 800 less a frame of
    // 16 gives 784/960, about 0.817. A work area narrower than the frame gives a negative ratio,
    // which ends at kSmallestFit.
    const double across = (workWidth - frame.width) / exactPixels(clientWidth, dpiX);
    const double down = (workHeight - frame.height) / exactPixels(clientHeight, dpiY);
    double scale = std::min({across, down, 1.0});
    if (scale <= kSmallestFit) return kSmallestFit;
    // Rounding to whole pixels may still add one: step down by a thousandth until it fits.
    while (scale > kSmallestFit && !fits(clientWidth, clientHeight, dpiX, dpiY, scale, frame, workWidth, workHeight)) {
        scale -= 0.001;
    }
    return std::max(scale, kSmallestFit);
}

PixelRect placeInside(PixelRect window, PixelRect workArea) {
    window.left = std::min(window.left, workArea.right() - window.width);
    window.top = std::min(window.top, workArea.bottom() - window.height);
    // The lower bounds come last, so they win. A window of width 1000 at left 100 in a work area
    // from 0 to 800 first goes to -200, then to 0.
    window.left = std::max(window.left, workArea.left);
    window.top = std::max(window.top, workArea.top);
    return window;
}

}  // namespace qx
