/*
 * Lays out, paints and clicks a plain-text label. layoutCaption breaks the caption using
 * per-character advances in whole pixels, captionLines runs it with this label's font and size,
 * and paintEvent draws each line at lineOrigin. A left press and release inside the label, or
 * Return, Enter or Space on a focused link, runs click, which calls onClick.
 */
#include "platform/qt/clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/focus_mark.h"
#include "platform/qt/qt_text.h"

namespace qx::qt {

std::vector<CaptionLine> ClickableLabel::captionLines() const {
    return layoutLines(utf8Of(text()), font(), this, size());
}

std::vector<CaptionLine> ClickableLabel::layoutLines(const std::string& caption, const QFont& font,
                                                     const QPaintDevice* device, QSize box) {
    // The float metrics give each character's advance, and the integer metrics give the line
    // height that layoutCaption receives.
    const QFontMetricsF metrics(font, device);
    // Measured as the native label measures: each character's advance in whole pixels, added up.
    return layoutCaption(caption, box.width(), box.height(), QFontMetrics(font, device).height(),
                         [&metrics](std::string_view run) {
                             int sum = 0;
                             for (const QChar c : captionText(run)) {
                                 // Each advance is rounded before adding, not the sum: three
                                 // advances of 6.4 count 18, not 19.
                                 sum += qRound(metrics.horizontalAdvance(c));
                             }
                             return sum;
                         });
}

QPoint ClickableLabel::lineOrigin(std::size_t index) const {
    return {0, static_cast<int>(index) * fontMetrics().height()};
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    static_cast<void>(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const std::string caption = utf8Of(text());
    const std::vector<CaptionLine> lines = captionLines();
    const int ascent = fontMetrics().ascent();
    const QFontMetricsF metrics(font());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QPoint origin = lineOrigin(i);
        const std::string_view run = std::string_view(caption).substr(lines[i].begin, lines[i].length);
        const QString line = captionText(run);
        // A line a little wider than the label is drawn narrowed to it rather than cut off.
        const qreal drawn = metrics.horizontalAdvance(line);
        painter.save();
        // drawText places text by its baseline, so the origin is moved down by the ascent.
        painter.translate(origin + QPoint(0, ascent));
        // For example, a 104-pixel line in a 100-pixel label is scaled across by about 0.96; a
        // blank line is not scaled.
        if (drawn > width() && !line.trimmed().isEmpty()) painter.scale(width() / drawn, 1.0);
        painter.drawText(QPointF(0, 0), line);
        painter.restore();
    }
    // The painter is ended first because drawFocusMark opens its own painter on this widget.
    painter.end();
    if (hasFocus()) drawFocusMark(*this, palette().color(QPalette::WindowText));
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (link_ && press && !event->isAutoRepeat() && event->modifiers() == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}

// Not const: the click runs the window's reaction, which may change this label (its caption, whether it shows).
void ClickableLabel::click() {  // NOLINT(readability-make-member-function-const)
    if (onClick) onClick();
}

}  // namespace qx::qt
