/*
 * Renders a widget into an image; a null or zero-sized widget gives a null image.
 */
#include "imaging/window_capture.h"

#include <QWidget>

namespace tintara::imaging {

QImage CaptureWholeWindow(QWidget* window) {
    if (!window || window->width() <= 0 || window->height() <= 0) return {};
    QImage picture(window->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage is uninitialised, and without DrawWindowBackground some parts may stay
    // unpainted.
    picture.fill(Qt::black);
    window->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

}  // namespace tintara::imaging
