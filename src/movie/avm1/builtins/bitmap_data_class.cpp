// flash.display.BitmapData: construction within the reference player's size limit,
// its properties, and pixel access, fills and copies. Like the reference player,
// the methods answer -1 for too few arguments or a disposed bitmap, other negative
// codes for bad arguments (as each method documents), and 0 when they ran.
// Effects (noise, threshold, dissolve, compare...) are in bitmap_data_effects.cpp.

#include <algorithm>
#include <cmath>

#include "movie/avm1/builtins/bitmap_data_class.h"
#include "movie/avm1/builtins/flash_package.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

using bitmap::IntPoint;
using bitmap::IntRect;

namespace bitmap {

// Methods reach their bitmap through here, and null is the one sign of a bitmap they must not
// touch, so each tests it before reading a size or a pixel. The charge follows the bitmap's size,
// not the method's work: on a 100 by 100 bitmap even reading the width charges 40000.
BitmapDataObject* self(NativeCall& c) {
    BitmapDataObject* b = live(Value(c.thisObj));
    // A method may touch every pixel: the budget's clock is read before a big one runs, so
    // a loop of them is stopped in time.
    if (b) c.vm.chargeWork(std::size_t(b->width()) * std::size_t(b->height()) * 4);
    return b;
}

// The size is not checked here. A negative side would turn into a huge std::size_t in the charge,
// so callers must pass positive sides: the constructor runs validSize first, and clone reuses the
// sides of an existing bitmap.
BitmapDataObject* make(Vm& vm, Object* proto, int width, int height, bool transparent, std::uint32_t fill) {
    // The pixels count against the heap before they exist, so that a script cannot
    // allocate bitmaps without bound between two collections.
    vm.heap().charge(std::size_t(width) * std::size_t(height) * 4);
    return vm.heap().make<BitmapDataObject>(proto, width, height, transparent, fill);
}

BitmapDataObject* make(Vm& vm, int width, int height, bool transparent, std::uint32_t fill) {
    Object* proto = vm.realm().proto("BitmapData");
    // Falls back to the plain object prototype when the realm has none under this name.
    return make(vm, proto ? proto : vm.realm().objectProto, width, height, transparent, fill);
}

bool validSize(Vm& vm, double width, double height) {
    // Movies of version 10 and up get the larger limit of that player.
    const bool large = vm.swfVersion() >= 10;
    const double side = large ? 8191 : 2880;
    // Written as a negated conjunction so that NaN, which fails every comparison, is refused too.
    if (!(width >= 1 && height >= 1 && width <= side && height <= side)) return false;
    // The larger limit also bounds the area: 8191 by 2048 is 16775168 pixels and passes, while
    // 4096 by 4096 is 16777216 and fails by one.
    return !large || width * height <= 16777215;
}

}  // namespace bitmap

namespace {

using bitmap::self;

Value code(int v) { return Value(double(v)); }

Value bitmapConstruct(NativeCall& c) {
    double w = c.vm.toInteger(c.arg(0)), h = c.vm.toInteger(c.arg(1));
    // The sides stay doubles until they pass this test, because converting an out-of-range double
    // to int is undefined.
    if (c.argc() < 2 || !bitmap::validSize(c.vm, w, h)) {
        c.vm.refuseConstruction();
        return Value();
    }
    bool transparent = c.argc() < 3 || c.vm.toBoolean(c.arg(2));
    std::uint32_t fill = c.argc() < 4 ? 0xFFFFFFFFu : c.vm.toUint32(c.arg(3));
    // The result is a separate object that takes its prototype from thisObj, so an instance of a
    // script subclass keeps that subclass's methods.
    return Value(bitmap::make(c.vm, c.thisObj->proto(), int(w), int(h), transparent, fill));
}

// ---- properties (-1 once disposed) ----

Value bmdWidth(NativeCall& c) {
    BitmapDataObject* b = self(c);
    return b ? Value(double(b->width())) : code(-1);
}

Value bmdHeight(NativeCall& c) {
    BitmapDataObject* b = self(c);
    return b ? Value(double(b->height())) : code(-1);
}

Value bmdTransparent(NativeCall& c) {
    BitmapDataObject* b = self(c);
    // A boolean while the bitmap lives, but the number -1 once it is disposed.
    return b ? Value(b->transparent()) : code(-1);
}

Value bmdRectangle(NativeCall& c) {
    BitmapDataObject* b = self(c);
    return b ? bitmap::makeRectangle(c.vm, 0, 0, b->width(), b->height()) : code(-1);
}

// ---- pixels ----

Value bmdGetPixel(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 2) return code(-1);
    int x = c.vm.toInt32(c.arg(0)), y = c.vm.toInt32(c.arg(1));
    // A point outside gives 0, which a script cannot tell from a black pixel.
    if (!b->contains(x, y)) return code(0);
    return Value(double(b->get32(x, y) & 0xFFFFFF));
}

Value bmdGetPixel32(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 2) return code(-1);
    int x = c.vm.toInt32(c.arg(0)), y = c.vm.toInt32(c.arg(1));
    if (!b->contains(x, y)) return code(0);
    // The sign conversion makes colours with alpha 128 or more negative: 0xFF000000 reads as
    // -16777216, and opaque white as -1, the same number as the error answer.
    return Value(double(std::int32_t(b->get32(x, y))));
}

// setPixel keeps the pixel's alpha.
Value bmdSetPixel(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 3) return code(-1);
    int x = c.vm.toInt32(c.arg(0)), y = c.vm.toInt32(c.arg(1));
    std::uint32_t rgb = c.vm.toUint32(c.arg(2)) & 0xFFFFFF;
    // Alpha bits in the argument are masked off above: 0xFF445566 over a pixel read as 0x80112233
    // writes 0x80445566. A point outside changes nothing and still answers 0.
    if (b->contains(x, y)) b->set32(x, y, (b->get32(x, y) & 0xFF000000u) | rgb);
    return code(0);
}

Value bmdSetPixel32(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 3) return code(-1);
    int x = c.vm.toInt32(c.arg(0)), y = c.vm.toInt32(c.arg(1));
    std::uint32_t argb = c.vm.toUint32(c.arg(2));
    if (b->contains(x, y)) b->set32(x, y, argb);
    return code(0);
}

Value bmdFillRect(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 2) return code(-1);
    auto r = bitmap::rectArg(c.vm, c.arg(0));
    if (!r) return code(-1);
    // Converted to the bitmap's stored form once, since the fill below writes raw pixels instead
    // of going through set32.
    std::uint32_t px = b->stored(c.vm.toUint32(c.arg(1)));
    // Clipping narrows the rectangle in place, so the loop needs no bounds checks; when nothing is
    // left, the answer is still 0.
    if (bitmap::clipTo(*b, *r))
        for (int y = r->y; y < r->y + r->height; ++y)
            std::fill_n(&b->at(r->x, y), r->width, px);
    return code(0);
}

Value bmdClone(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b) return code(-1);
    BitmapDataObject* copy = bitmap::make(c.vm, b->width(), b->height(), b->transparent(), 0);
    // Copies the stored pixels directly, with no conversion to straight colours and back that
    // could change them.
    for (int y = 0; y < b->height(); ++y)
        for (int x = 0; x < b->width(); ++x) copy->at(x, y) = b->at(x, y);
    return Value(copy);
}

Value bmdDispose(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b) return code(-1);
    // From here on self answers null for this object, so a second dispose gives -1.
    b->dispose();
    return code(0);
}

// Moves the content; what scrolls in keeps its old pixels.
Value bmdScroll(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 2) return code(-1);
    // Held in 64 bits because the lowest 32-bit value has no positive counterpart in 32 bits, and
    // the absolute value is taken below.
    std::int64_t dx = c.vm.toInt32(c.arg(0)), dy = c.vm.toInt32(c.arg(1));
    const int w = b->width(), h = b->height();
    // A shift by a whole side or more leaves no overlap, so the picture stays as it was.
    if (std::llabs(dx) >= w || std::llabs(dy) >= h) return code(0);
    // Reading from a copy lets one loop order serve all directions. With dx = 1, column 1 is
    // written before column 2 reads it, and in place the first column would smear across the row.
    std::vector<std::uint32_t> old = b->pixels();
    for (int y = 0; y < h; ++y) {
        std::int64_t sy = y - dy;
        if (sy < 0 || sy >= h) continue;
        for (int x = 0; x < w; ++x) {
            std::int64_t sx = x - dx;
            if (sx >= 0 && sx < w) b->at(x, y) = old[std::size_t(sy) * std::size_t(w) + std::size_t(sx)];
        }
    }
    return code(0);
}

// copyPixels(source, sourceRect, destPoint[, alphaBitmap, alphaPoint, mergeAlpha]).
Value bmdCopyPixels(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 3) return code(-1);
    BitmapDataObject* src = bitmap::live(c.arg(0));
    if (!src) return code(-2);
    auto r = bitmap::rectArg(c.vm, c.arg(1));
    if (!r) return code(-3);
    IntPoint p = bitmap::pointArg(c.vm, c.arg(2));
    // Without a live bitmap here the copy goes ahead unmasked.
    BitmapDataObject* alpha = c.argc() > 3 ? bitmap::live(c.arg(3)) : nullptr;
    IntPoint ap = bitmap::pointArg(c.vm, c.arg(4));
    bool merge = c.argc() > 5 && c.vm.toBoolean(c.arg(5));
    bitmap::copyArea(*b, *src, *r, p, [&](int sx, int sy, std::uint32_t s, std::uint32_t& dst) {
        if (alpha) {
            // The alpha bitmap is aligned with the requested rectangle's corner, not the clipped
            // one: with r->x = 10 and ap.x = 3, source column 12 reads alpha column 5.
            int ax = sx - r->x + ap.x, ay = sy - r->y + ap.y;
            // Outside the alpha bitmap the factor is 0, which clears the whole premultiplied
            // pixel. Merging then leaves the destination's colour alone, while a plain copy erases
            // it.
            s = bitmap::scaleAlpha(s, alpha->contains(ax, ay) ? alpha->colour(ax, ay) >> 24 : 0);
        }
        std::uint32_t out = merge ? bitmap::over(s, dst) : s;
        dst = bitmap::landed(*b, out);
    });
    return code(0);
}

constexpr NativeProperty kProperties[] = {
    {"height", bmdHeight, nullptr, 0},
    {"rectangle", bmdRectangle, nullptr, 0},
    {"transparent", bmdTransparent, nullptr, 0},
    {"width", bmdWidth, nullptr, 0},
};

constexpr NativeMethod kMethods[] = {
    {"getPixel", bmdGetPixel},     {"getPixel32", bmdGetPixel32}, {"setPixel", bmdSetPixel},
    {"setPixel32", bmdSetPixel32}, {"fillRect", bmdFillRect},     {"clone", bmdClone},
    {"dispose", bmdDispose},       {"scroll", bmdScroll},         {"copyPixels", bmdCopyPixels},
};

}  // namespace

void registerBitmapData(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    bitmap::defineEffects(realm, proto);
    realm.defineProperties(proto, kProperties);
    NativeFunction* ctor = realm.defineClass(nullptr, proto, bitmapConstruct, bitmapConstruct);
    // Filed under the name that the shorter make overload looks up, so bitmaps made by clone or
    // compare get these methods.
    realm.protos["BitmapData"] = proto;
    bitmap::defineStatics(realm, ctor);
    flashPackage(realm, "display")->define("BitmapData", Value(ctor), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
