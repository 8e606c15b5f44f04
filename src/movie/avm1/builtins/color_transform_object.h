#pragma once

// flash.geom.ColorTransform instances and their exchange with the records' 8.8
// fixed-point colour transforms (for Transform.colorTransform).

#include "movie/avm1/object.h"
#include "movie/swf/records.h"

namespace tintara::movie::avm1 {

class Vm;

class ColorTransformObject : public Object {
public:
    explicit ColorTransformObject(Object* proto) : Object(proto) {}
    // redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier, then the offsets.
    double v[8] = {1, 1, 1, 1, 0, 0, 0, 0};

    swf::ColorTransform toRecord() const;
    void setFrom(const swf::ColorTransform& cx);
};

ColorTransformObject* makeColorTransform(Vm& vm);

}  // namespace tintara::movie::avm1
