#pragma once

#include <QRect>

#include <cmath>

namespace tintara::platform {

// Window lengths are kept in twips (1/1440 inch) and applied in pixels,
// rounded to the nearest pixel with ties to even.
inline int twipsToPixels(double twips, double twipsPerPixel) {
    return int(std::nearbyint(twips / twipsPerPixel));
}

// A control's place in pixels from its place in twips; the edges are converted
// one by one, so neighbours meet as they do in twips.
inline QRect twipsRect(int left, int top, int width, int height, double twipsPerPixelX, double twipsPerPixelY) {
    const int x = twipsToPixels(left, twipsPerPixelX), y = twipsToPixels(top, twipsPerPixelY);
    return QRect(x, y, twipsToPixels(left + width, twipsPerPixelX) - x,
                 twipsToPixels(top + height, twipsPerPixelY) - y);
}

}  // namespace tintara::platform
