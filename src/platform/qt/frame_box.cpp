#include "platform/qt/frame_box.h"

#include <QApplication>
#include <QPainter>

namespace qx::qt {
namespace {

// The caption starts this many pixels from the frame's left edge, as the native group box's.
constexpr int kCaptionIndent = 7;

}  // namespace

int FrameBox::topLine() const {
    return qMax(0, fontMetrics().height() / 2 - 1);
}

QRect FrameBox::captionRect() const {
    if (title().isEmpty()) return {};
    const QFontMetrics metrics = fontMetrics();
    return {kCaptionIndent, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

void FrameBox::paintEvent(QPaintEvent* event) {
    static_cast<void>(event);
    QPainter painter(this);
    // The system's 3-D colours: the frame's own palette only changes its background and text.
    const QPalette system = QApplication::palette();
    const QColor shadow = system.color(QPalette::Active, QPalette::Dark);
    const QColor light = system.color(QPalette::Active, QPalette::Light);
    const int left = 0;
    const int top = topLine();
    const int right = width() - 1;
    const int bottom = height() - 1;
    // An etched edge: a sunken outer line and a raised inner one.
    painter.setPen(shadow);
    painter.drawLine(left, top, right - 1, top);
    painter.drawLine(left, top, left, bottom - 1);
    painter.drawLine(left + 1, bottom - 1, right - 1, bottom - 1);
    painter.drawLine(right - 1, top + 1, right - 1, bottom - 1);
    painter.setPen(light);
    painter.drawLine(left + 1, top + 1, right - 2, top + 1);
    painter.drawLine(left + 1, top + 1, left + 1, bottom - 2);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(right, top, right, bottom);

    const QRect caption = captionRect();
    if (caption.isEmpty()) return;
    // The caption interrupts the top line, with a pixel of background on either side.
    painter.fillRect(caption.adjusted(-1, 0, 1, 0), palette().color(backgroundRole()));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

}  // namespace qx::qt
