#pragma once

#include "ui/twips.h"

namespace qx {

// A window whose layout, at the screen's resolution, is larger than the screen's work area (the
// screen less its panels and taskbar) is drawn whole at a smaller scale: every length, font and
// picture of its layout multiplied by the same factor. Both front-ends ask here, so a window
// shrinks alike in each; where it fits, the factor is 1 and nothing changes.

// What a window adds around its client area (title bar, borders), in pixels.
struct FrameExtent {
    int width = 0;
    int height = 0;
};

// Below this a window's captions could no longer be read; a work area that small gets the window
// at this scale, and the user scrolls the desktop or moves the window to see the rest.
inline constexpr double kSmallestFit = 0.25;

// The largest factor, at most 1, at which a client area of `clientWidth` × `clientHeight` twips,
// drawn at `dpiX` × `dpiY` with the rounding of twipsToPixels and with `frame` around it, fits in
// a work area of `workWidth` × `workHeight` pixels.
double fittingScale(int clientWidth, int clientHeight, double dpiX, double dpiY, FrameExtent frame, int workWidth,
                    int workHeight);

// Where a window of `window`'s size goes so that it lies wholly inside `workArea`: moved in by as
// little as it takes; a window larger than the work area keeps its top-left corner inside it.
PixelRect placeInside(PixelRect window, PixelRect workArea);

}  // namespace qx
