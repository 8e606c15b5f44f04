// flash.geom.Matrix: a, b, c, d, tx, ty as plain properties (a constructor given any
// argument stores all six as passed, undefined included).

#include <cmath>

#include "movie/avm1/builtins/flash_package.h"
#include "movie/avm1/builtins/geom_util.h"
#include "movie/avm1/builtins/register_builtins.h"

namespace tintara::movie::avm1 {

namespace {

using geom::num;
using geom::put;

// The order must match the members of M and the array in write, and it is also the order of the
// constructor's arguments.
constexpr const char* kFields[] = {"a", "b", "c", "d", "tx", "ty"};

// Maps a point by x' = a*x + c*y + tx and y' = b*x + d*y + ty. Methods compute on this copy, so
// storing one property cannot disturb the calculation of the next.
struct M {
    double a, b, c, d, tx, ty;
};

// A null object gives NaN in all six members, because num answers NaN for it. Callers can thus
// pass objectOrNull() without a check.
M read(Vm& vm, Object* o) {
    return {num(vm, o, "a"), num(vm, o, "b"), num(vm, o, "c"), num(vm, o, "d"), num(vm, o, "tx"), num(vm, o, "ty")};
}

void write(Vm& vm, Object* o, const M& m) {
    const double v[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    for (int i = 0; i < 6; ++i) put(vm, o, kFields[i], Value(v[i]));
}

// this = this followed by n.
M concat(const M& m, const M& n) {
    // Order matters. With m moving by tx = 10 and n scaling by 2, tx becomes 10 * 2 + 0 * 0 + 0 =
    // 20; the other way round it would stay 10.
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d,
            m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
}

Value matrixCtor(NativeCall& c) {
    if (!c.thisObj) return Value();
    if (c.argc() == 0) {
        write(c.vm, c.thisObj, {1, 0, 0, 1, 0, 0});
    } else {
        for (std::size_t i = 0; i < 6; ++i) put(c.vm, c.thisObj, kFields[i], c.arg(i));
    }
    return Value();
}

Value matrixIdentity(NativeCall& c) {
    if (c.thisObj) write(c.vm, c.thisObj, {1, 0, 0, 1, 0, 0});
    return Value();
}

Value matrixClone(NativeCall& c) {
    if (!c.thisObj) return Value();
    Object* m = geom::instanceOf(c.vm, "Matrix");
    // Copies the raw values instead of going through read and write, so a field holding a string
    // or undefined is not turned into a number.
    for (const char* f : kFields) put(c.vm, m, f, c.vm.get(c.thisObj, f));
    return Value(m);
}

Value matrixConcat(NativeCall& c) {
    // With a missing or non-object argument n is all NaN, and so is every field written back.
    if (c.thisObj) write(c.vm, c.thisObj, concat(read(c.vm, c.thisObj), read(c.vm, c.arg(0).objectOrNull())));
    return Value();
}

Value matrixInvert(NativeCall& c) {
    if (!c.thisObj) return Value();
    M m = read(c.vm, c.thisObj);
    // A determinant of zero is not treated specially: the divisions then give infinities or NaN,
    // which are stored.
    double det = m.a * m.d - m.b * m.c;
    M r{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
    // The inverse move is the old translation sent through the inverted a to d, so r must be
    // filled first. For a = 2, d = 4, tx = 6, ty = 8 the determinant is 8, r.a is 0.5 and r.d is
    // 0.25, which gives tx = -3 and ty = -2.
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    write(c.vm, c.thisObj, r);
    return Value();
}

Value matrixRotate(NativeCall& c) {
    if (!c.thisObj) return Value();
    double angle = c.vm.toNumber(c.arg(0));
    double cs = std::cos(angle), sn = std::sin(angle);
    // The angle is in radians. The rotation follows the existing transform, so tx and ty turn
    // about the origin as well.
    write(c.vm, c.thisObj, concat(read(c.vm, c.thisObj), {cs, sn, -sn, cs, 0, 0}));
    return Value();
}

Value matrixScale(NativeCall& c) {
    // Without arguments the matrix is left alone, where converting the missing factors would have
    // overwritten it.
    if (!c.thisObj || c.argc() == 0) return Value();
    double sx = c.vm.toNumber(c.arg(0)), sy = c.vm.toNumber(c.arg(1));
    write(c.vm, c.thisObj, concat(read(c.vm, c.thisObj), {sx, 0, 0, sy, 0, 0}));
    return Value();
}

Value matrixTranslate(NativeCall& c) {
    if (!c.thisObj) return Value();
    M m = read(c.vm, c.thisObj);
    // A move that comes last is simply added; a to d do not affect it. The write below still
    // stores all six fields as numbers.
    m.tx += c.vm.toNumber(c.arg(0));
    m.ty += c.vm.toNumber(c.arg(1));
    write(c.vm, c.thisObj, m);
    return Value();
}

// Only undefined, passed or missing, selects the fallback; null is converted like any other value.
double numberOr(NativeCall& c, std::size_t i, double fallback) {
    return c.arg(i).isUndefined() ? fallback : c.vm.toNumber(c.arg(i));
}

Value matrixCreateBox(NativeCall& c) {
    if (!c.thisObj) return Value();
    double sx = c.vm.toNumber(c.arg(0)), sy = c.vm.toNumber(c.arg(1));
    // An absent rotation is not taken as zero here (unlike createGradientBox).
    double r = c.vm.toNumber(c.arg(2));
    double cs = std::cos(r), sn = std::sin(r);
    // Same result as identity, rotate, scale and translate in that order, which is why b takes sy
    // and c takes sx. The offsets are stored unscaled.
    write(c.vm, c.thisObj, {cs * sx, sn * sy, -sn * sx, cs * sy, numberOr(c, 3, 0), numberOr(c, 4, 0)});
    return Value();
}

Value matrixCreateGradientBox(NativeCall& c) {
    if (!c.thisObj) return Value();
    double w = c.vm.toNumber(c.arg(0)), h = c.vm.toNumber(c.arg(1));
    double r = numberOr(c, 2, 0);
    double cs = std::cos(r), sn = std::sin(r);
    // The gradient square is 1638.4 pixels (32768 twips) a side.
    double sx = w / 1638.4, sy = h / 1638.4;
    // The square is centred on the origin, so half the box size is added to put its corner at the
    // offset. With w = 200, no rotation and no offset, x runs from -100 to 100 after scaling and
    // from 0 to 200 after the shift.
    write(c.vm, c.thisObj,
          {cs * sx, sn * sy, -sn * sx, cs * sy, numberOr(c, 3, 0) + w / 2, numberOr(c, 4, 0) + h / 2});
    return Value();
}

Value matrixTransformPoint(NativeCall& c) {
    M m = read(c.vm, c.thisObj);
    Object* p = c.arg(0).objectOrNull();
    double x = num(c.vm, p, "x"), y = num(c.vm, p, "y");
    // The result is a new Point and the argument stays unchanged. An argument that is not an
    // object has NaN coordinates and gives a Point of NaNs.
    return Value(geom::makePoint(c.vm, Value(m.a * x + m.c * y + m.tx), Value(m.b * x + m.d * y + m.ty)));
}

Value matrixDeltaTransformPoint(NativeCall& c) {
    M m = read(c.vm, c.thisObj);
    Object* p = c.arg(0).objectOrNull();
    double x = num(c.vm, p, "x"), y = num(c.vm, p, "y");
    // tx and ty are left out, so this maps a distance rather than a position: a pure translation
    // returns the same x and y.
    return Value(geom::makePoint(c.vm, Value(m.a * x + m.c * y), Value(m.b * x + m.d * y)));
}

Value matrixToString(NativeCall& c) {
    if (!c.thisObj) return Value();
    return geom::describe(c.vm, c.thisObj,
                          {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}, {"tx", "tx"}, {"ty", "ty"}});
}

constexpr NativeMethod kMethods[] = {
    {"identity", matrixIdentity},   {"clone", matrixClone},       {"concat", matrixConcat},
    {"invert", matrixInvert},       {"rotate", matrixRotate},     {"scale", matrixScale},
    {"translate", matrixTranslate}, {"createBox", matrixCreateBox}, {"createGradientBox", matrixCreateGradientBox},
    {"transformPoint", matrixTransformPoint}, {"deltaTransformPoint", matrixDeltaTransformPoint},
    {"toString", matrixToString},
};

}  // namespace

void registerMatrix(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    NativeFunction* ctor = realm.defineClass(nullptr, proto, matrixCtor);
    // geom::instanceOf finds the prototype through this entry. Without it, clone would return
    // plain objects that lack the Matrix methods.
    realm.protos["Matrix"] = proto;
    flashPackage(realm, "geom")->define("Matrix", Value(ctor), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
