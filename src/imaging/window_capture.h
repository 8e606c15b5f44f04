#pragma once

#include <QImage>

class QWidget;

namespace tintara::imaging {

// The picture a widget shows, at its size in logical pixels: the widget and its
// children painted into an image, so whatever window may cover it on the
// screen never gets into the picture.
QImage CaptureWholeWindow(QWidget* window);

}  // namespace tintara::imaging
