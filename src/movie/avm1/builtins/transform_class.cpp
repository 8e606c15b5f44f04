// flash.geom.Transform: a clip's matrix and colour transform as Matrix and
// ColorTransform objects (copies: changing one changes the clip only when it is
// assigned back). The clip side goes through ClipTransforms on the host.

#include <algorithm>
#include <cmath>

#include "movie/avm1/builtins/clip_transforms.h"
#include "movie/avm1/builtins/color_transform_object.h"
#include "movie/avm1/builtins/flash_package.h"
#include "movie/avm1/builtins/geom_util.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/heap.h"

namespace tintara::movie::avm1 {

namespace {

// Lets scripts read and change the transforms of one clip. A TransformObject stores the clip and
// no transform values: each getter asks the host through ClipTransforms and builds a new script
// object from the answer, and the matrix and colorTransform setters convert the script object back
// and hand it to the host. Without a proper this object, a clip or a host that offers
// ClipTransforms, getters give undefined and setters do nothing. Matrix translations are
// twentieths of a pixel on the host side and pixels on the script side.
class TransformObject : public Object {
public:
    TransformObject(Object* proto, Object* clip) : Object(proto), clip(clip) {}
    void trace(Tracer& t) override {
        // Keeps the clip alive while this object is reachable; without the mark the collector
        // could free it and leave the pointer dangling. The base call is needed as well, for what
        // Object itself refers to.
        t.mark(clip);
        Object::trace(t);
    }
    Object* clip;
};

// Null when the host does not implement ClipTransforms, so callers have to check the result.
ClipTransforms* clips(Vm& vm) { return dynamic_cast<ClipTransforms*>(&vm.host()); }

TransformObject* self(NativeCall& c) { return dynamic_cast<TransformObject*>(c.thisObj); }

Value transformConstruct(NativeCall& c) {
    Object* clip = c.arg(0).objectOrNull();
    // An argument that is no display object still yields a Transform, but one without a clip,
    // whose getters all answer undefined.
    if (clip && !clip->isDisplayObject()) clip = nullptr;
    return Value(c.vm.heap().make<TransformObject>(c.thisObj->proto(), clip));
}

Value matrixObject(Vm& vm, const swf::Matrix& m) {
    Object* o = geom::instanceOf(vm, "Matrix");
    geom::put(vm, o, "a", Value(m.a));
    geom::put(vm, o, "b", Value(m.b));
    geom::put(vm, o, "c", Value(m.c));
    geom::put(vm, o, "d", Value(m.d));
    // Only the translation is scaled: a stored tx of 50 reads as 2.5 pixels, while a to d pass
    // through unchanged.
    geom::put(vm, o, "tx", Value(m.tx / 20.0));
    geom::put(vm, o, "ty", Value(m.ty / 20.0));
    return Value(o);
}

std::int32_t twips(double pixels) {
    if (!std::isfinite(pixels)) return 0;
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined. Rounding goes to the nearest twentieth: 2.53 pixels give 50.6, stored as 51,
    // which reads back as 2.55.
    return std::int32_t(std::clamp(std::round(pixels * 20.0), -2147483648.0, 2147483647.0));
}

Value colorObject(Vm& vm, const swf::ColorTransform& cx) {
    ColorTransformObject* o = makeColorTransform(vm);
    o->setFrom(cx);
    return Value(o);
}

// Walks the prototype chain, so instances of script subclasses of Matrix count too. The walk
// begins at the object's prototype, so Matrix.prototype itself does not pass, nor does a null
// object.
bool isMatrix(Vm& vm, Object* o) {
    Object* proto = vm.realm().proto("Matrix");
    for (Object* p = o ? o->proto() : nullptr; p; p = p->proto())
        if (p == proto) return true;
    return false;
}

Value getMatrix(NativeCall& c) {
    TransformObject* t = self(c);
    ClipTransforms* host = clips(c.vm);
    if (!t || !t->clip || !host) return Value();
    auto m = host->clipMatrix(t->clip);
    return m ? matrixObject(c.vm, *m) : Value();
}

Value setMatrix(NativeCall& c) {
    TransformObject* t = self(c);
    ClipTransforms* host = clips(c.vm);
    Object* o = c.arg(0).objectOrNull();
    if (!t || !t->clip || !host || !isMatrix(c.vm, o)) return Value();  // anything else is ignored
    swf::Matrix m;
    // Reads the fields by name from the script object, where they may hold anything; NaN and the
    // infinities become 0 so that they never reach the host.
    auto n = [&](const char* name) {
        double d = geom::num(c.vm, o, name);
        return std::isfinite(d) ? d : 0.0;
    };
    m.a = n("a"), m.b = n("b"), m.c = n("c"), m.d = n("d");
    m.tx = twips(n("tx")), m.ty = twips(n("ty"));
    host->setClipMatrix(t->clip, m);
    return Value();
}

Value getColorTransform(NativeCall& c) {
    TransformObject* t = self(c);
    ClipTransforms* host = clips(c.vm);
    if (!t || !t->clip || !host) return Value();
    auto cx = host->clipColorTransform(t->clip);
    return cx ? colorObject(c.vm, *cx) : Value();
}

Value setColorTransform(NativeCall& c) {
    TransformObject* t = self(c);
    ClipTransforms* host = clips(c.vm);
    // Stricter than isMatrix: the argument must be a native ColorTransformObject, and a prototype
    // chain alone is not enough.
    auto* o = nativeAs<ColorTransformObject>(c.arg(0).objectOrNull());
    if (t && t->clip && host && o) host->setClipColorTransform(t->clip, o->toRecord());
    return Value();
}

Value getConcatenatedMatrix(NativeCall& c) {
    TransformObject* t = self(c);
    ClipTransforms* host = clips(c.vm);
    if (!t || !t->clip || !host) return Value();
    // The host supplies the combined matrix; nothing is multiplied here.
    auto m = host->clipConcatenatedMatrix(t->clip);
    return m ? matrixObject(c.vm, *m) : Value();
}

Value getConcatenatedColorTransform(NativeCall& c) {
    TransformObject* t = self(c);
    ClipTransforms* host = clips(c.vm);
    if (!t || !t->clip || !host) return Value();
    auto cx = host->clipConcatenatedColorTransform(t->clip);
    return cx ? colorObject(c.vm, *cx) : Value();
}

Value getPixelBounds(NativeCall& c) {
    TransformObject* t = self(c);
    ClipTransforms* host = clips(c.vm);
    if (!t || !t->clip || !host) return Value();
    auto r = host->clipPixelBounds(t->clip);
    if (!r) return Value();
    Object* o = geom::instanceOf(c.vm, "Rectangle");
    // Turns edges into a corner and a size: xMin 10 and xMax 110 give x 10 and width 100. The
    // values are passed on without the division by 20 that matrixObject applies.
    geom::put(c.vm, o, "x", Value(r->xMin));
    geom::put(c.vm, o, "y", Value(r->yMin));
    geom::put(c.vm, o, "width", Value(r->xMax - r->xMin));
    geom::put(c.vm, o, "height", Value(r->yMax - r->yMin));
    return Value(o);
}

// Setter for the derived properties; it accepts the write and drops it.
Value readOnly(NativeCall&) { return Value(); }

constexpr NativeProperty kProperties[] = {
    {"matrix", getMatrix, setMatrix},
    {"colorTransform", getColorTransform, setColorTransform},
    {"concatenatedMatrix", getConcatenatedMatrix, readOnly},
    {"concatenatedColorTransform", getConcatenatedColorTransform, readOnly},
    {"pixelBounds", getPixelBounds, readOnly},
};

}  // namespace

void registerTransform(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineProperties(proto, kProperties);
    // The class is defined without a name, so the prototype is entered in realm.protos by hand,
    // where makeTransformObject looks it up, and the constructor is published in the geom package.
    // Calling and constructing run the same function.
    NativeFunction* ctor = realm.defineClass(nullptr, proto, transformConstruct, transformConstruct);
    realm.protos["Transform"] = proto;
    flashPackage(realm, "geom")->define("Transform", Value(ctor), prop::kDontEnum);
}

// Unlike the constructor, this takes the clip unchecked, so the caller has to pass a display
// object or null. Object's prototype stands in when Transform has not been registered.
Object* makeTransformObject(Vm& vm, Object* clip) {
    Object* proto = vm.realm().proto("Transform");
    return vm.heap().make<TransformObject>(proto ? proto : vm.realm().objectProto, clip);
}

}  // namespace tintara::movie::avm1
