#pragma once

// Bounding boxes of instances (twips), from the characters' stored bounds.

#include <optional>

#include "movie/display/display_object.h"

namespace tintara::movie::display {

// The instance's content in its own coordinates; nullopt when it has none.
std::optional<swf::Rect> localBounds(const DisplayObject& obj);
// The instance's content seen through `m` (usually its matrix, or a path to the stage).
std::optional<swf::Rect> boundsThrough(const DisplayObject& obj, const swf::Matrix& m);
swf::Rect transformRect(const swf::Rect& r, const swf::Matrix& m);

}  // namespace tintara::movie::display
