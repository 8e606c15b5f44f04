#pragma once

#include <QFrame>
#include <QImage>

namespace tintara::gradient {

// A picture box with a persistent image (auto-redraw): drawing goes into an
// image as large as the box's client area, which the box paints from; the
// image keeps what was drawn while the box is hidden or covered. Committing
// takes the current image as the box's picture, which stays until the next
// commit. The client area is the box without its border.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(bool border, QWidget* parent = nullptr);

    QSize clientSize() const { return contentsRect().size(); }
    // The persistent image, always the client area's size (also while the box
    // is hidden, when it hears of no resizing).
    QImage& image() {
        fitImage();
        return image_;
    }

    void commit() { picture_ = image(); }
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitImage();

    QImage image_;
    QImage picture_;
};

}  // namespace tintara::gradient
