#pragma once

#include <QPixmap>
#include <QWidget>

namespace qx::qt {

// Shows a picture at its physical size (made for 96 dots per inch) from the box's top-left corner;
// what lies beyond the box is not seen.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {}

    void setPicture(QPixmap picture);
    const QPixmap& picture() const { return picture_; }
    // The factor by which the whole window is drawn smaller where it would not fit the screen.
    void setScale(double scale) { scale_ = scale; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    double scale_ = 1.0;
};

}  // namespace qx::qt
