#pragma once

// The primitive behind `this` for the methods of Boolean, Number and String, which
// may be called on a primitive or on its wrapper object.

#include "movie/avm1/function.h"

namespace tintara::movie::avm1 {

// The primitive `this` stands for: itself, the wrapped value of a wrapper object, or
// `this` unchanged for any other object.
inline Value thisPrimitive(const NativeCall& c) {
    if (!c.thisValue.isObject()) return c.thisValue;
    if (auto* boxed = dynamic_cast<BoxedObject*>(c.thisObj)) return boxed->primitive();
    return c.thisValue;
}

}  // namespace tintara::movie::avm1
