// flash.geom.Rectangle: x, y, width and height are plain properties; the edges,
// corners and size are accessors computed from them.

#include <algorithm>
#include <cmath>

#include "movie/avm1/builtins/flash_package.h"
#include "movie/avm1/builtins/geom_util.h"
#include "movie/avm1/builtins/register_builtins.h"

namespace tintara::movie::avm1 {

namespace {

using geom::num;
using geom::put;

// A numeric copy of the four fields. Methods that compute from a Box work on values read
// beforehand, so writing one field back cannot disturb the calculation of the next.
struct Box {
    double x, y, w, h;
};

bool hasNaN(const Box& b) { return std::isnan(b.x) || std::isnan(b.y) || std::isnan(b.w) || std::isnan(b.h); }

Box boxOf(Vm& vm, Object* o) { return {num(vm, o, "x"), num(vm, o, "y"), num(vm, o, "width"), num(vm, o, "height")}; }

// Writes all four fields as numbers. Code that must keep a value unconverted, such as the
// constructor with arguments and clone, calls put directly instead.
void store(Vm& vm, Object* o, const Box& b) {
    put(vm, o, "x", Value(b.x));
    put(vm, o, "y", Value(b.y));
    put(vm, o, "width", Value(b.w));
    put(vm, o, "height", Value(b.h));
}

Object* makeRect(Vm& vm, const Box& b) {
    Object* r = geom::instanceOf(vm, "Rectangle");
    store(vm, r, b);
    return r;
}

// As with Point, zeros are used only when there are no arguments at all; otherwise each field
// takes its argument as it is, including absent ones.
Value rectCtor(NativeCall& c) {
    if (!c.thisObj) return Value();
    if (c.argc() == 0) {
        store(c.vm, c.thisObj, {0, 0, 0, 0});
    } else {
        put(c.vm, c.thisObj, "x", c.arg(0));
        put(c.vm, c.thisObj, "y", c.arg(1));
        put(c.vm, c.thisObj, "width", c.arg(2));
        put(c.vm, c.thisObj, "height", c.arg(3));
    }
    return Value();
}

// Left and top hand back the stored value itself, whatever its type, while right and bottom are
// sums and so always numbers.
Value getLeft(NativeCall& c) { return c.thisObj ? c.vm.get(c.thisObj, "x") : Value(); }
Value getTop(NativeCall& c) { return c.thisObj ? c.vm.get(c.thisObj, "y") : Value(); }
Value getRight(NativeCall& c) { return Value(num(c.vm, c.thisObj, "x") + num(c.vm, c.thisObj, "width")); }
Value getBottom(NativeCall& c) { return Value(num(c.vm, c.thisObj, "y") + num(c.vm, c.thisObj, "height")); }
Value getTopLeft(NativeCall& c) {
    if (!c.thisObj) return Value();
    return Value(geom::makePoint(c.vm, c.vm.get(c.thisObj, "x"), c.vm.get(c.thisObj, "y")));
}
// Reuses the two edge getters on the same call: x = 10, y = 0, width = 5 and height = 8 give the
// point (15, 8).
Value getBottomRight(NativeCall& c) { return Value(geom::makePoint(c.vm, getRight(c), getBottom(c))); }
// The size is a Point whose x is the width and whose y is the height; setSize reads it back the
// same way.
Value getSize(NativeCall& c) {
    if (!c.thisObj) return Value();
    return Value(geom::makePoint(c.vm, c.vm.get(c.thisObj, "width"), c.vm.get(c.thisObj, "height")));
}

// Moving an edge keeps the opposite edge where it is.
void moveLeft(Vm& vm, Object* o, const Value& v) {
    // The width has to be worked out while x still holds the old edge. For x = 10 and width = 20,
    // left = 15 gives 10 + 20 - 15 = 15, so the right edge stays at 30; writing x first would
    // leave the width at 20 and shift that edge to 35.
    put(vm, o, "width", Value(num(vm, o, "x") + num(vm, o, "width") - vm.toNumber(v)));
    // The new edge is stored as given; only the subtraction above uses it as a number.
    put(vm, o, "x", v);
}
void moveTop(Vm& vm, Object* o, const Value& v) {
    put(vm, o, "height", Value(num(vm, o, "y") + num(vm, o, "height") - vm.toNumber(v)));
    put(vm, o, "y", v);
}

Value setLeft(NativeCall& c) {
    if (c.thisObj) moveLeft(c.vm, c.thisObj, c.arg(0));
    return Value();
}
Value setTop(NativeCall& c) {
    if (c.thisObj) moveTop(c.vm, c.thisObj, c.arg(0));
    return Value();
}
// Only the width changes and x stays: with x = 10, right = 25 gives a width of 15. An edge left of
// x gives a negative width, which isEmpty counts as empty.
Value setRight(NativeCall& c) {
    if (c.thisObj) put(c.vm, c.thisObj, "width", Value(c.vm.toNumber(c.arg(0)) - num(c.vm, c.thisObj, "x")));
    return Value();
}
Value setBottom(NativeCall& c) {
    if (c.thisObj) put(c.vm, c.thisObj, "height", Value(c.vm.toNumber(c.arg(0)) - num(c.vm, c.thisObj, "y")));
    return Value();
}
Value setTopLeft(NativeCall& c) {
    if (!c.thisObj) return Value();
    Object* p = c.arg(0).objectOrNull();
    // Both coordinates are read before either edge moves, so the point's values are fixed by then.
    // An argument that is not an object supplies undefined for both.
    Value x = p ? c.vm.get(p, "x") : Value(), y = p ? c.vm.get(p, "y") : Value();
    moveLeft(c.vm, c.thisObj, x);
    moveTop(c.vm, c.thisObj, y);
    return Value();
}
// The corner moves by resizing alone: x and y are only read, so the top left corner stays where it
// is.
Value setBottomRight(NativeCall& c) {
    if (!c.thisObj) return Value();
    Object* p = c.arg(0).objectOrNull();
    put(c.vm, c.thisObj, "width", Value(num(c.vm, p, "x") - num(c.vm, c.thisObj, "x")));
    put(c.vm, c.thisObj, "height", Value(num(c.vm, p, "y") - num(c.vm, c.thisObj, "y")));
    return Value();
}
Value setSize(NativeCall& c) {
    if (!c.thisObj) return Value();
    Object* p = c.arg(0).objectOrNull();
    put(c.vm, c.thisObj, "width", p ? c.vm.get(p, "x") : Value());
    put(c.vm, c.thisObj, "height", p ? c.vm.get(p, "y") : Value());
    return Value();
}

Value rectToString(NativeCall& c) {
    if (!c.thisObj) return Value();
    // The printed labels differ from the property names for the last two: w stands for width and h
    // for height.
    return geom::describe(c.vm, c.thisObj, {{"x", "x"}, {"y", "y"}, {"w", "width"}, {"h", "height"}});
}

Value rectClone(NativeCall& c) {
    if (!c.thisObj) return Value();
    Object* r = geom::instanceOf(c.vm, "Rectangle");
    // Copies the fields with get and put, not through a Box, so values that are not numbers
    // survive in the clone.
    for (const char* n : {"x", "y", "width", "height"}) put(c.vm, r, n, c.vm.get(c.thisObj, n));
    return Value(r);
}

// Written as negated comparisons so that NaN counts as empty, together with zero and negative
// sizes; b.w <= 0 would be false for NaN.
bool isEmpty(const Box& b) { return !(b.w > 0) || !(b.h > 0); }

Value rectIsEmpty(NativeCall& c) { return Value(isEmpty(boxOf(c.vm, c.thisObj))); }
Value rectSetEmpty(NativeCall& c) {
    if (c.thisObj) store(c.vm, c.thisObj, {0, 0, 0, 0});
    return Value();
}

// The reference player's version chains four comparisons with &&, so a comparison
// with NaN (which answers undefined) makes the whole answer undefined.
Value containsXY(const Box& b, double x, double y) {
    // Each row is a left and right operand, in the order the tests run: left edge, right edge, top
    // edge, bottom edge.
    const double pairs[4][2] = {{x, b.x}, {b.x + b.w, x}, {y, b.y}, {b.y + b.h, y}};
    for (int i = 0; i < 4; ++i) {
        double l = pairs[i][0], r = pairs[i][1];
        // NaN is looked for one row at a time, so an earlier failure wins: an x left of the
        // rectangle answers false even if y is NaN.
        if (std::isnan(l) || std::isnan(r)) return Value();
        // Even rows allow equality and odd rows do not, so the left and top edges are inside and
        // the right and bottom ones outside. For x = 0 and width = 10, a point at 0 passes and one
        // at 10 fails, since 10 > 10 is false.
        bool ok = (i % 2 == 0) ? l >= r : l > r;
        if (!ok) return Value(false);
    }
    return Value(true);
}

Value rectContains(NativeCall& c) {
    return containsXY(boxOf(c.vm, c.thisObj), c.vm.toNumber(c.arg(0)), c.vm.toNumber(c.arg(1)));
}
Value rectContainsPoint(NativeCall& c) {
    Object* p = c.arg(0).objectOrNull();
    return containsXY(boxOf(c.vm, c.thisObj), num(c.vm, p, "x"), num(c.vm, p, "y"));
}
Value rectContainsRectangle(NativeCall& c) {
    Box a = boxOf(c.vm, c.thisObj), b = boxOf(c.vm, c.arg(0).objectOrNull());
    // Here all eight numbers are checked up front, so a single NaN makes the answer undefined
    // whatever the other comparisons would say.
    if (hasNaN(a) || hasNaN(b)) return Value();
    // The far edges may coincide, unlike in the test for a point, so a rectangle contains itself.
    return Value(b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h);
}
// Looks for the realm's Rectangle prototype anywhere along the chain, so an instance of a derived
// class also passes. A null object gives false.
bool isRectangle(Vm& vm, Object* o) {
    Object* proto = vm.realm().proto("Rectangle");
    for (Object* p = o ? o->proto() : nullptr; p; p = p->proto())
        if (p == proto) return true;
    return false;
}

Value rectEquals(NativeCall& c) {
    Object* o = c.arg(0).objectOrNull();
    // Only another Rectangle can be equal, not an object with the same fields.
    if (!o || !c.thisObj || !isRectangle(c.vm, o)) return Value(false);
    Box a = boxOf(c.vm, c.thisObj), b = boxOf(c.vm, o);
    // Plain comparison of doubles: a rectangle with a NaN field is not equal even to itself.
    return Value(a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h);
}
Value rectInflate(NativeCall& c) {
    Box b = boxOf(c.vm, c.thisObj);
    double dx = c.vm.toNumber(c.arg(0)), dy = c.vm.toNumber(c.arg(1));
    // The size grows by twice the amount because both sides move, which keeps the centre: x = 10
    // and width = 20 inflated by 3 become 7 and 26.
    if (c.thisObj) store(c.vm, c.thisObj, {b.x - dx, b.y - dy, b.w + 2 * dx, b.h + 2 * dy});
    return Value();
}
Value rectInflatePoint(NativeCall& c) {
    Object* p = c.arg(0).objectOrNull();
    Box b = boxOf(c.vm, c.thisObj);
    double dx = num(c.vm, p, "x"), dy = num(c.vm, p, "y");
    if (c.thisObj) store(c.vm, c.thisObj, {b.x - dx, b.y - dy, b.w + 2 * dx, b.h + 2 * dy});
    return Value();
}
// Moves x and y only; width and height are not written, so they keep their stored values.
Value rectOffset(NativeCall& c) {
    Box b = boxOf(c.vm, c.thisObj);
    if (c.thisObj) {
        put(c.vm, c.thisObj, "x", Value(b.x + c.vm.toNumber(c.arg(0))));
        put(c.vm, c.thisObj, "y", Value(b.y + c.vm.toNumber(c.arg(1))));
    }
    return Value();
}
Value rectOffsetPoint(NativeCall& c) {
    Object* p = c.arg(0).objectOrNull();
    Box b = boxOf(c.vm, c.thisObj);
    if (c.thisObj) {
        put(c.vm, c.thisObj, "x", Value(b.x + num(c.vm, p, "x")));
        put(c.vm, c.thisObj, "y", Value(b.y + num(c.vm, p, "y")));
    }
    return Value();
}

Box intersect(const Box& a, const Box& b) {
    // NaN must be caught first, because std::max and std::min give results that depend on the
    // argument order when one is NaN.
    if (hasNaN(a) || hasNaN(b)) return {0, 0, 0, 0};
    double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    double r = std::min(a.x + a.w, b.x + b.w), btm = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only touch have r equal to l or btm equal to t, and give the same zero box
    // as ones that lie apart.
    if (!(r > l) || !(btm > t)) return {0, 0, 0, 0};
    // For {0, 0, 10, 10} and {5, 5, 10, 10} the edges are l = t = 5 and r = btm = 10, so the
    // result is {5, 5, 5, 5}.
    return {l, t, r - l, btm - t};
}

Value rectIntersection(NativeCall& c) {
    return Value(makeRect(c.vm, intersect(boxOf(c.vm, c.thisObj), boxOf(c.vm, c.arg(0).objectOrNull()))));
}
Value rectIntersects(NativeCall& c) {
    // Relies on intersect returning the zero box when there is no overlap, which isEmpty then
    // recognises; sharing just an edge is therefore no intersection.
    return Value(!isEmpty(intersect(boxOf(c.vm, c.thisObj), boxOf(c.vm, c.arg(0).objectOrNull()))));
}
// Each edge is the smaller or larger of the two, NaN when either is (no test for
// empty rectangles, unlike intersection).
double lesser(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::min(a, b); }
double greater(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::max(a, b); }

// Works on edges and turns them back into a size at the end. An empty rectangle still pulls the
// result towards its position: {0, 0, 0, 0} with {20, 20, 10, 10} gives {0, 0, 30, 30}.
Value rectUnion(NativeCall& c) {
    Box a = boxOf(c.vm, c.thisObj), b = boxOf(c.vm, c.arg(0).objectOrNull());
    double l = lesser(a.x, b.x), t = lesser(a.y, b.y);
    double r = greater(a.x + a.w, b.x + b.w), btm = greater(a.y + a.h, b.y + b.h);
    return Value(makeRect(c.vm, {l, t, r - l, btm - t}));
}

constexpr NativeMethod kMethods[] = {
    {"toString", rectToString},      {"clone", rectClone},          {"isEmpty", rectIsEmpty},
    {"setEmpty", rectSetEmpty},      {"contains", rectContains},    {"containsPoint", rectContainsPoint},
    {"containsRectangle", rectContainsRectangle}, {"equals", rectEquals}, {"inflate", rectInflate},
    {"inflatePoint", rectInflatePoint}, {"offset", rectOffset},     {"offsetPoint", rectOffsetPoint},
    {"intersection", rectIntersection}, {"intersects", rectIntersects}, {"union", rectUnion},
};

// These are all derived from x, y, width and height, which are stored on each instance and so do
// not appear in this table.
constexpr NativeProperty kProperties[] = {
    {"left", getLeft, setLeft},         {"top", getTop, setTop},
    {"right", getRight, setRight},      {"bottom", getBottom, setBottom},
    {"topLeft", getTopLeft, setTopLeft}, {"bottomRight", getBottomRight, setBottomRight},
    {"size", getSize, setSize},
};

}  // namespace

void registerRectangle(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    realm.defineProperties(proto, kProperties);
    NativeFunction* ctor = realm.defineClass(nullptr, proto, rectCtor);
    // isRectangle compares against the realm's entry of this name, so it has to be the same
    // prototype the constructor was defined with; otherwise equals would refuse real rectangles.
    realm.protos["Rectangle"] = proto;
    flashPackage(realm, "geom")->define("Rectangle", Value(ctor), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
