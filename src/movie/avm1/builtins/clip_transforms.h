#pragma once

// What Transform and Color need from the display list: a clip's matrix and colour
// transform. The player's Host implements this interface as well; the built-ins find
// it with a dynamic_cast of vm.host(), so a host without a display list (unit tests)
// simply has no clips to change.

#include <optional>

#include "movie/swf/records.h"

namespace tintara::movie::avm1 {

class Object;

class ClipTransforms {
public:
    virtual ~ClipTransforms() = default;
    // None when `clip` is not a display object of this player (or was removed).
    virtual std::optional<swf::Matrix> clipMatrix(Object* clip) = 0;
    virtual void setClipMatrix(Object* clip, const swf::Matrix& matrix) = 0;
    virtual std::optional<swf::ColorTransform> clipColorTransform(Object* clip) = 0;
    virtual void setClipColorTransform(Object* clip, const swf::ColorTransform& cx) = 0;
    // The matrix and colour transform with every parent's applied (to the stage).
    virtual std::optional<swf::Matrix> clipConcatenatedMatrix(Object* clip) = 0;
    virtual std::optional<swf::ColorTransform> clipConcatenatedColorTransform(Object* clip) = 0;
    // The clip's bounds on the stage in pixels.
    virtual std::optional<swf::Rect> clipPixelBounds(Object* clip) = 0;
};

class Vm;

// A flash.geom.Transform object bound to `clip` (MovieClip.transform).
Object* makeTransformObject(Vm& vm, Object* clip);

}  // namespace tintara::movie::avm1
