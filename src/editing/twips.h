#pragma once

#include <cmath>

namespace tintara::editing {

// Window lengths are kept in twips (1/1440 inch) and applied in pixels,
// rounded to the nearest pixel with ties to even.
inline int twipsToPixels(double twips, double twipsPerPixel) {
    return int(std::nearbyint(twips / twipsPerPixel));
}

}  // namespace tintara::editing
