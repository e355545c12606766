#pragma once

#include <QGroupBox>

namespace qx::qt {

// A frame drawn as the native group box is: an etched border whose top line runs through the
// middle of the caption's first line, the caption on that line from a few pixels in, and the
// frame's own background colour everywhere inside, so that labels on it show no edge.
class FrameBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

    // The rows of the border's top line and the caption's rectangle, for this font.
    int topLine() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qx::qt
