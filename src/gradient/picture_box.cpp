#include "gradient/picture_box.h"

#include <QPainter>

namespace tintara::gradient {

PictureBox::PictureBox(bool border, QWidget* parent) : QFrame(parent) {
    if (border) {
        // The sunken two-pixel edge of a standard picture box border.
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
    fitImage();
}

void PictureBox::fitImage() {
    const QSize size = clientSize().expandedTo(QSize(0, 0));
    if (image_.size() == size) return;
    // A new area shows the back colour; what was drawn stays where it was.
    QImage fitted(size, QImage::Format_RGB32);
    fitted.fill(palette().color(QPalette::Window));
    if (!image_.isNull() && !fitted.isNull()) {
        QPainter painter(&fitted);
        painter.drawImage(0, 0, image_);
    }
    image_ = fitted;
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitImage();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), image_);
}

}  // namespace tintara::gradient
