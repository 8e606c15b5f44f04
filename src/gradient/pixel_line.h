#pragma once

#include <QImage>

namespace tintara::gradient {

// A solid one-pixel line from (x0, y0) towards (x1, y1) that leaves out its end
// point, as the platform's line drawing does: plain integer steps, no
// anti-aliasing, no pen scaled by the device pixel ratio. A pixel half-way
// between two stays on the start's side. Pixels outside the image are skipped.
// image is 32 bits a pixel.
void drawLineWithoutEnd(QImage& image, int x0, int y0, int x1, int y1, QRgb colour);

}  // namespace tintara::gradient
