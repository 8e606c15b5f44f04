// flash.geom.Point.

#include <cmath>

#include "movie/avm1/builtins/flash_package.h"
#include "movie/avm1/builtins/geom_util.h"
#include "movie/avm1/builtins/register_builtins.h"

namespace tintara::movie::avm1 {

namespace {

using geom::num;
using geom::put;

// Only a call without arguments gives zeros. With one argument, y is taken from the absent second
// one and not set to 0. The values are stored as they come, without conversion to numbers.
Value pointCtor(NativeCall& c) {
    if (!c.thisObj) return Value();
    if (c.argc() == 0) {
        put(c.vm, c.thisObj, "x", Value(0));
        put(c.vm, c.thisObj, "y", Value(0));
    } else {
        put(c.vm, c.thisObj, "x", c.arg(0));
        put(c.vm, c.thisObj, "y", c.arg(1));
    }
    return Value();
}

// Computed from x and y at each read, so it follows later changes; 3 and 4 give 5. The property
// table gives it no setter.
Value pointLength(NativeCall& c) {
    double x = num(c.vm, c.thisObj, "x"), y = num(c.vm, c.thisObj, "y");
    return Value(std::sqrt(x * x + y * y));
}

// The result is a new point and neither operand changes: (1, 2) plus (3, 4) makes (4, 6).
Value pointAdd(NativeCall& c) {
    Object* o = c.arg(0).objectOrNull();
    return Value(geom::makePoint(c.vm, Value(num(c.vm, c.thisObj, "x") + num(c.vm, o, "x")),
                                 Value(num(c.vm, c.thisObj, "y") + num(c.vm, o, "y"))));
}

Value pointSubtract(NativeCall& c) {
    Object* o = c.arg(0).objectOrNull();
    return Value(geom::makePoint(c.vm, Value(num(c.vm, c.thisObj, "x") - num(c.vm, o, "x")),
                                 Value(num(c.vm, c.thisObj, "y") - num(c.vm, o, "y"))));
}

Value pointClone(NativeCall& c) {
    if (!c.thisObj) return Value();
    // The coordinates are read with get and not num, so a value that is no number reaches the copy
    // unconverted.
    return Value(geom::makePoint(c.vm, c.vm.get(c.thisObj, "x"), c.vm.get(c.thisObj, "y")));
}

// Compares with the loose equality of the language and does not test the class, so any object with
// matching x and y is equal. Rectangle's equals is stricter.
Value pointEquals(NativeCall& c) {
    Object* o = c.arg(0).objectOrNull();
    if (!o || !c.thisObj) return Value(false);
    return Value(c.vm.looseEquals(c.vm.get(o, "x"), c.vm.get(c.thisObj, "x")) &&
                 c.vm.looseEquals(c.vm.get(o, "y"), c.vm.get(c.thisObj, "y")));
}

Value pointNormalize(NativeCall& c) {
    double x = num(c.vm, c.thisObj, "x"), y = num(c.vm, c.thisObj, "y");
    double len = std::sqrt(x * x + y * y);
    // False for a length of 0 and also for NaN, so such a point stays unchanged and the division
    // below never has a zero divisor.
    if (len > 0) {
        // The scale is the wanted length over the present one: (3, 4) normalized to 10 has k = 10
        // / 5 = 2 and becomes (6, 8).
        double k = c.vm.toNumber(c.arg(0)) / len;
        put(c.vm, c.thisObj, "x", Value(x * k));
        put(c.vm, c.thisObj, "y", Value(y * k));
    }
    return Value();
}

// Changes the point in place, unlike add, and takes two numbers instead of a point.
Value pointOffset(NativeCall& c) {
    put(c.vm, c.thisObj, "x", Value(num(c.vm, c.thisObj, "x") + c.vm.toNumber(c.arg(0))));
    put(c.vm, c.thisObj, "y", Value(num(c.vm, c.thisObj, "y") + c.vm.toNumber(c.arg(1))));
    return Value();
}

Value pointToString(NativeCall& c) {
    if (!c.thisObj) return Value();
    return geom::describe(c.vm, c.thisObj, {{"x", "x"}, {"y", "y"}});
}

Value pointDistance(NativeCall& c) {
    Object *a = c.arg(0).objectOrNull(), *b = c.arg(1).objectOrNull();
    // Without two objects the answer is undefined, not 0 or NaN.
    if (!a || !b) return Value();
    double dx = num(c.vm, a, "x") - num(c.vm, b, "x"), dy = num(c.vm, a, "y") - num(c.vm, b, "y");
    return Value(std::sqrt(dx * dx + dy * dy));
}

Value pointInterpolate(NativeCall& c) {
    Object *a = c.arg(0).objectOrNull(), *b = c.arg(1).objectOrNull();
    double f = c.vm.toNumber(c.arg(2));
    double ax = num(c.vm, a, "x"), ay = num(c.vm, a, "y"), bx = num(c.vm, b, "x"), by = num(c.vm, b, "y");
    // The weight f belongs to the first point: 1 gives a and 0 gives b. With ax = 10, bx = 0 and f
    // = 0.25, x is 0 + 0.25 * 10 = 2.5.
    return Value(geom::makePoint(c.vm, Value(bx + f * (ax - bx)), Value(by + f * (ay - by))));
}

// The angle is in radians, as std::cos and std::sin take it; length 2 at angle 0 gives (2, 0).
Value pointPolar(NativeCall& c) {
    double len = c.vm.toNumber(c.arg(0)), angle = c.vm.toNumber(c.arg(1));
    return Value(geom::makePoint(c.vm, Value(len * std::cos(angle)), Value(len * std::sin(angle))));
}

constexpr NativeMethod kMethods[] = {
    {"add", pointAdd},         {"subtract", pointSubtract}, {"clone", pointClone},
    {"equals", pointEquals},   {"normalize", pointNormalize}, {"offset", pointOffset},
    {"toString", pointToString},
};
constexpr NativeProperty kProperties[] = {{"length", pointLength}};
constexpr NativeMethod kStatics[] = {
    {"distance", pointDistance}, {"interpolate", pointInterpolate}, {"polar", pointPolar},
};

}  // namespace

void registerPoint(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    realm.defineProperties(proto, kProperties);
    // The class is defined without a name because movies reach it as flash.geom.Point, through the
    // define on the package at the end.
    NativeFunction* ctor = realm.defineClass(nullptr, proto, pointCtor);
    realm.protos["Point"] = proto;
    realm.defineMethods(ctor, kStatics);
    flashPackage(realm, "geom")->define("Point", Value(ctor), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
