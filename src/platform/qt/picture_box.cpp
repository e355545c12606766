#include "platform/qt/picture_box.h"

#include <QPainter>

#include "ui/twips.h"

namespace qx::qt {

void PictureBox::setPicture(QPixmap picture) {
    picture_ = std::move(picture);
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    static_cast<void>(event);
    if (picture_.isNull()) return;
    // The picture is made for 96 dots per inch and keeps its physical size at any other.
    const double dpi = logicalDpiX() * scale_;
    const QSizeF size(picturePixels(picture_.width(), dpi), picturePixels(picture_.height(), dpi));
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), picture_, QRectF(picture_.rect()));
}

}  // namespace qx::qt
