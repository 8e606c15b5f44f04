// flash.geom.ColorTransform: eight numbers behind accessors on the prototype, the
// combined `rgb` offset, concat and toString.

#include <algorithm>
#include <cmath>
#include <string>

#include "movie/avm1/builtins/color_transform_object.h"
#include "movie/avm1/builtins/flash_package.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/convert.h"
#include "movie/avm1/heap.h"

namespace tintara::movie::avm1 {

namespace {

// The order is that of the array v: multipliers at 0 to 3, offsets at 4 to 7 in the same channel
// order. Constructor arguments, accessors, concat and toString depend on it, so a name cannot move
// alone.
constexpr const char* kNames[8] = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
                                   "redOffset",     "greenOffset",     "blueOffset",     "alphaOffset"};

// Each caller tests the result for null and then answers undefined, so the methods can be called
// on a foreign object.
ColorTransformObject* self(NativeCall& c) { return nativeAs<ColorTransformObject>(c.thisObj); }

Value ctConstruct(NativeCall& c) {
    // The new object takes over only the prototype of thisObj, which must therefore be set; the
    // returned object is the one that holds the numbers.
    auto* o = c.vm.heap().make<ColorTransformObject>(c.thisObj->proto());
    // All eight or nothing: fewer arguments leave the identity transform.
    if (c.argc() >= 8)
        for (std::size_t i = 0; i < 8; ++i) o->v[i] = c.vm.toNumber(c.arg(i));
    return Value(o);
}

// The index is a template parameter because the property table takes plain functions, which cannot
// carry an index of their own.
template <int I>
Value getPart(NativeCall& c) {
    auto* o = self(c);
    return o ? Value(o->v[I]) : Value();
}

template <int I>
Value setPart(NativeCall& c) {
    if (auto* o = self(c)) o->v[I] = c.vm.toNumber(c.arg(0));
    return Value();
}

Value getRgb(NativeCall& c) {
    auto* o = self(c);
    if (!o) return Value();
    // The offsets are shifted into place without masking, as 32-bit integers.
    std::int32_t rgb = std::int32_t(std::uint32_t(toInt32(o->v[4])) << 16 | std::uint32_t(toInt32(o->v[5])) << 8 |
                                    std::uint32_t(toInt32(o->v[6])));
    // The result is signed. Offsets 255, 128 and 0 give 16744448, but a blue offset of -1 sets
    // every bit and gives -1 whatever red and green hold.
    return Value(double(rgb));
}

Value setRgb(NativeCall& c) {
    auto* o = self(c);
    if (!o) return Value();
    std::uint32_t rgb = c.vm.toUint32(c.arg(0));
    // The colour multipliers go to zero so that only the offsets set the colour. Alpha's
    // multiplier and offset, v[3] and v[7], are left alone, and bits of the argument above the low
    // 24 are ignored.
    o->v[0] = o->v[1] = o->v[2] = 0;
    o->v[4] = double((rgb >> 16) & 0xFF);
    o->v[5] = double((rgb >> 8) & 0xFF);
    o->v[6] = double(rgb & 0xFF);
    return Value();
}

Value ctConcat(NativeCall& c) {
    auto* o = self(c);
    auto* other = nativeAs<ColorTransformObject>(c.arg(0).objectOrNull());
    if (!o || !other) return Value();
    for (int i = 0; i < 4; ++i) {
        // The offset must be updated before the multiplier, as it needs the old one. With
        // multiplier 0.5 and offset 10 here, and 2 and 20 in the other, the offset becomes 10 +
        // 0.5 * 20 = 20 and the multiplier 1; the reverse order would give 30. The effect is that
        // of applying the other transform first and this one after it.
        o->v[4 + i] += o->v[i] * other->v[4 + i];
        o->v[i] *= other->v[i];
    }
    return Value();
}

Value ctToString(NativeCall& c) {
    auto* o = self(c);
    if (!o) return Value();
    std::string out = "(";
    for (int i = 0; i < 8; ++i) {
        if (i) out += ", ";
        out += kNames[i];
        out += '=';
        out += numberToString(o->v[i]);
    }
    out += ')';
    return Value(c.vm.makeString(std::move(out)));
}

constexpr NativeMethod kMethods[] = {{"concat", ctConcat}, {"toString", ctToString}};
constexpr NativeProperty kProperties[] = {
    {kNames[0], getPart<0>, setPart<0>}, {kNames[1], getPart<1>, setPart<1>},
    {kNames[2], getPart<2>, setPart<2>}, {kNames[3], getPart<3>, setPart<3>},
    {kNames[4], getPart<4>, setPart<4>}, {kNames[5], getPart<5>, setPart<5>},
    {kNames[6], getPart<6>, setPart<6>}, {kNames[7], getPart<7>, setPart<7>},
    {"rgb", getRgb, setRgb},
};

// The record's 16-bit fields wrap, as the reference player's do (an offset of 64389
// reads back as -1147).
std::int16_t fixed88(double d) { return std::int16_t(std::uint16_t(std::uint32_t(toInt32(d * 256.0)))); }
std::int16_t offset(double d) { return std::int16_t(std::uint16_t(std::uint32_t(toInt32(d)))); }

}  // namespace

// Multipliers are stored in 256ths, so 0.5 becomes 128. A multiplier of 128 becomes 32768 and
// wraps to -32768, whereas Color's setTransform clamps at the limits.
swf::ColorTransform ColorTransformObject::toRecord() const {
    swf::ColorTransform cx;
    cx.rMul = fixed88(v[0]), cx.gMul = fixed88(v[1]), cx.bMul = fixed88(v[2]), cx.aMul = fixed88(v[3]);
    cx.rAdd = offset(v[4]), cx.gAdd = offset(v[5]), cx.bAdd = offset(v[6]), cx.aAdd = offset(v[7]);
    return cx;
}

// A trip through the record is not exact: 0.3 is stored as 76 and returns as 0.296875.
void ColorTransformObject::setFrom(const swf::ColorTransform& cx) {
    v[0] = cx.rMul / 256.0, v[1] = cx.gMul / 256.0, v[2] = cx.bMul / 256.0, v[3] = cx.aMul / 256.0;
    v[4] = cx.rAdd, v[5] = cx.gAdd, v[6] = cx.bAdd, v[7] = cx.aAdd;
}

ColorTransformObject* makeColorTransform(Vm& vm) {
    Object* proto = vm.realm().proto("ColorTransform");
    // Falls back to the plain object prototype when the realm has none for this class.
    return vm.heap().make<ColorTransformObject>(proto ? proto : vm.realm().objectProto);
}

void registerColorTransform(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    realm.defineProperties(proto, kProperties);
    // No name is passed here; the constructor is placed in the geom package below instead. Calling
    // and constructing share one handler, so both build a new object.
    NativeFunction* ctor = realm.defineClass(nullptr, proto, ctConstruct, ctConstruct);
    ctor->setSuperBuildsPart();
    realm.protos["ColorTransform"] = proto;
    flashPackage(realm, "geom")->define("ColorTransform", Value(ctor), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
