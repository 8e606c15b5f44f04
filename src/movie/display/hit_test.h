#pragma once

// MovieClip.hitTest: whether a point of the stage falls inside an instance, by its
// bounding box or by its shapes (fills and strokes as drawn).

#include "movie/display/display_object.h"

namespace tintara::movie::display {

// x, y: twips in the coordinates of the instance's level. Masks inside it are not hit.
bool hitsShapes(const DisplayObject& obj, double x, double y);
bool hitsBounds(const DisplayObject& obj, double x, double y);

}  // namespace tintara::movie::display
