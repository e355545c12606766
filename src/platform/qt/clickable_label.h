#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QLabel>

#include "ui/caption_wrap.h"

namespace qx::qt {

// A label whose whole area, blank part included, takes a left click: pressed and released on the
// label. A link takes the focus with Tab, shows the focus mark, and Return or Space clicks it.
// Its caption is laid out in lines by the same rule as in the native program, measured with this
// label's font, and drawn from its top-left corner.
class ClickableLabel : public QLabel {
public:
    // `link`: assistive technology offers the label as a link to press, which clicks it.
    explicit ClickableLabel(QWidget* parent, bool link) : QLabel(parent), link_(link) {}

    std::function<void()> onClick;

    bool isLink() const { return link_; }
    // What a left click on the label does.
    void click();

    // The caption's lines as this label draws them, and where the text of line `index` starts.
    std::vector<CaptionLine> captionLines() const;
    // The lines of a caption in a label of `box` pixels with `font`, on `device` (whose
    // resolution sizes the font).
    static std::vector<CaptionLine> layoutLines(const std::string& caption, const QFont& font,
                                                const QPaintDevice* device, QSize box);
    QPoint lineOrigin(std::size_t index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool link_;
};

}  // namespace qx::qt
