// BitmapData's whole-image operations: compare, copyChannel, getColorBoundsRect,
// threshold, noise, pixelDissolve, merge, paletteMap, floodFill, colorTransform,
// draw; and the static loadBitmap. They work on straight (unpremultiplied) colours,
// as scripts see them.

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "movie/avm1/builtins/bitmap_data_class.h"
#include "movie/avm1/builtins/color_transform_object.h"
#include "movie/avm1/builtins/library_bitmaps.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1::bitmap {

namespace {

Value code(int v) { return Value(double(v)); }

// compare(other): 0 when equal, else a new bitmap of the differences: per pixel the
// colour difference (alpha 255) or, with equal colours, the alpha difference (colour
// white). -2 for no bitmap, -3/-4 for another width/height.
Value bmdCompare(NativeCall& c) {
    BitmapDataObject* a = self(c);
    if (!a || c.argc() < 1) return code(-1);
    BitmapDataObject* b = live(c.arg(0));
    if (!b) return code(-2);
    if (a->width() != b->width()) return code(-3);
    if (a->height() != b->height()) return code(-4);
    BitmapDataObject* diff = nullptr;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) {
            std::uint32_t p = a->get32(x, y), q = b->get32(x, y);
            if (p == q) continue;
            std::uint32_t d;
            if ((p & 0xFFFFFF) != (q & 0xFFFFFF)) {
                auto ch = [&](int shift) { return (((p >> shift) - (q >> shift)) & 0xFF) << shift; };
                d = 0xFF000000u | ch(16) | ch(8) | ch(0);
            } else {
                d = ((((p >> 24) - (q >> 24)) & 0xFF) << 24) | 0xFFFFFF;
            }
            if (!diff) diff = make(c.vm, a->width(), a->height(), true, 0);
            diff->set32(x, y, d);
        }
    return diff ? Value(diff) : code(0);
}

int channelShift(std::uint32_t channel) {
    switch (channel) {
        case 1: return 16;
        case 2: return 8;
        case 4: return 0;
        case 8: return 24;
        default: return -1;
    }
}

// copyChannel(source, sourceRect, destPoint, sourceChannel, destChannel); channels
// 1 red, 2 green, 4 blue, 8 alpha. The reference player answers -1 even when it
// copied; -2 for no bitmap, -3 for a disposed one, -4 for no rectangle.
Value bmdCopyChannel(NativeCall& c) {
    BitmapDataObject* d = self(c);
    if (!d || c.argc() < 5) return code(-1);
    auto* src = dynamic_cast<BitmapDataObject*>(c.arg(0).objectOrNull());
    if (!src) return code(-2);
    if (src->disposed()) return code(-3);
    auto r = rectArg(c.vm, c.arg(1));
    if (!r) return code(-4);
    IntPoint p = pointArg(c.vm, c.arg(2));
    // An unknown source channel reads as 0; an unknown destination takes nothing.
    int from = channelShift(c.vm.toUint32(c.arg(3))), to = channelShift(c.vm.toUint32(c.arg(4)));
    if (to < 0 || (to == 24 && !d->transparent())) return code(-1);
    copyArea(*d, *src, *r, p, [&](int, int, std::uint32_t s, std::uint32_t& dst) {
        std::uint32_t v = from < 0 ? 0 : (unpremultiply(s) >> from) & 0xFF;
        dst = d->stored((unpremultiply(dst) & ~(0xFFu << to)) | (v << to));
    });
    return code(-1);
}

// getColorBoundsRect(mask, color[, findColor]): the box around the pixels whose
// masked colour is (or, with findColor false, is not) `color`. As in the reference
// player, a transparent bitmap tests its premultiplied pixels against the masked
// colour, an opaque one its stored pixels (given alpha included) against the colour
// as given.
Value bmdGetColorBoundsRect(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 2) return code(-1);
    std::uint32_t mask = c.vm.toUint32(c.arg(0)), color = c.vm.toUint32(c.arg(1));
    bool find = c.argc() < 3 || c.vm.toBoolean(c.arg(2));
    int x0 = b->width(), y0 = b->height(), x1 = -1, y1 = -1;
    for (int y = 0; y < b->height(); ++y)
        for (int x = 0; x < b->width(); ++x) {
            bool same = b->transparent() ? (b->at(x, y) & mask) == (color & mask) : (b->at(x, y) & mask) == color;
            if (same != find) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (x1 < 0) return makeRectangle(c.vm, 0, 0, 0, 0);
    return makeRectangle(c.vm, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

bool compareOp(std::string_view op, std::uint32_t a, std::uint32_t b, bool& ok) {
    ok = true;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    ok = false;
    return false;
}

// threshold(source, sourceRect, destPoint, operation, threshold[, color, mask,
// copySource]): pixels whose masked value passes the test become `color`, the
// others the source's (with copySource) or stay. Answers how many passed.
Value bmdThreshold(NativeCall& c) {
    BitmapDataObject* d = self(c);
    if (!d || c.argc() < 5) return code(-1);
    BitmapDataObject* src = live(c.arg(0));
    if (!src) return code(-2);
    auto r = rectArg(c.vm, c.arg(1));
    if (!r) return code(-3);
    IntPoint p = pointArg(c.vm, c.arg(2));
    Str op = c.vm.toString(c.arg(3));
    std::uint32_t threshold = c.vm.toUint32(c.arg(4));
    std::uint32_t color = c.argc() > 5 ? c.vm.toUint32(c.arg(5)) : 0;
    std::uint32_t mask = c.argc() > 6 ? c.vm.toUint32(c.arg(6)) : 0xFFFFFFFFu;
    bool copySource = c.argc() > 7 && c.vm.toBoolean(c.arg(7));
    bool ok = false;
    compareOp(op.view(), 0, 0, ok);
    if (!ok) return code(0);
    int count = 0;
    const std::uint32_t paint = d->stored(color);
    copyArea(*d, *src, *r, p, [&](int, int, std::uint32_t s, std::uint32_t& dst) {
        std::uint32_t v = unpremultiply(s);
        bool known = false;
        if (compareOp(op.view(), v & mask, threshold & mask, known)) {
            dst = paint;
            ++count;
        } else if (copySource) {
            dst = d->stored(v);
        }
    });
    return Value(double(count));
}

// The reference player's generator: Park and Miller's minimal standard.
struct ParkMiller {
    explicit ParkMiller(std::int32_t seed) : state(seed > 0 ? std::uint32_t(seed) : std::uint32_t(1 - std::int64_t(seed))) {
        state %= 2147483647u;
        if (state == 0) state = 1;
    }
    std::uint32_t next() {
        state = std::uint32_t(std::uint64_t(state) * 16807u % 2147483647u);
        return state;
    }
    std::uint32_t state;
};

// noise stores its pixels with a coarser premultiplication than setPixel32
// (divided by 256), which shows in the colours read back from translucent ones.
std::uint32_t noisePremultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    auto ch = [&](int shift) { return ((((argb >> shift) & 0xFF) * a + 128) >> 8) << shift; };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

// noise(seed[, low, high, channels, grayScale]).
Value bmdNoise(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 1) return code(-1);
    ParkMiller rng(c.vm.toInt32(c.arg(0)));
    auto level = [&](std::size_t i, int fallback) {
        return c.argc() > i ? std::clamp(c.vm.toInt32(c.arg(i)), 0, 255) : fallback;
    };
    int low = level(1, 0), high = level(2, 255);
    std::uint32_t channels = c.argc() > 3 ? c.vm.toUint32(c.arg(3)) : 7;
    bool gray = c.argc() > 4 && c.vm.toBoolean(c.arg(4));
    const std::uint32_t range = high >= low ? std::uint32_t(high - low + 1) : 1;
    auto value = [&]() { return std::min<std::uint32_t>(255, std::uint32_t(low) + rng.next() % range); };
    for (int y = 0; y < b->height(); ++y)
        for (int x = 0; x < b->width(); ++x) {
            std::uint32_t argb = 0;
            if (gray) {
                std::uint32_t v = value();
                argb = (v << 16) | (v << 8) | v;
            } else {
                if (channels & 1) argb |= value() << 16;
                if (channels & 2) argb |= value() << 8;
                if (channels & 4) argb |= value();
            }
            // An opaque bitmap draws no alpha values from the sequence.
            std::uint32_t a = (channels & 8) && b->transparent() ? value() : 255;
            b->at(x, y) = noisePremultiply(argb | (a << 24));
        }
    return code(0);
}

// A straight colour through a ColorTransform's multipliers and offsets.
std::uint32_t transformed(const ColorTransformObject& ct, std::uint32_t argb) {
    std::uint32_t out = 0;
    const int shifts[4] = {16, 8, 0, 24};
    for (int i = 0; i < 4; ++i) {
        double v = double((argb >> shifts[i]) & 0xFF) * ct.v[i] + ct.v[4 + i];
        out |= std::uint32_t(std::clamp(std::isfinite(v) ? std::floor(v) : 0.0, 0.0, 255.0)) << shifts[i];
    }
    return out;
}

// colorTransform(rect, colorTransform).
Value bmdColorTransform(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 2) return code(-1);
    auto r = rectArg(c.vm, c.arg(0));
    auto* ct = nativeAs<ColorTransformObject>(c.arg(1).objectOrNull());
    if (!r || !ct) return code(-1);
    if (!clipTo(*b, *r)) return code(0);
    for (int y = r->y; y < r->y + r->height; ++y)
        for (int x = r->x; x < r->x + r->width; ++x) {
            b->set32(x, y, transformed(*ct, b->get32(x, y)));
        }
    return code(0);
}

// draw(source[, matrix, colorTransform, blendMode, clipRect, smoothing]) for a bitmap
// source: each destination pixel inside the clip takes the source pixel under its
// centre (through the inverse matrix), colour-transformed, composited normally.
// Drawing a clip needs the renderer and is not done here.
Value bmdDraw(NativeCall& c) {
    BitmapDataObject* d = self(c);
    if (!d || c.argc() < 1) return code(-1);
    BitmapDataObject* src = live(c.arg(0));
    if (!src) return code(-1);
    double a = 1, b = 0, cc = 0, dd = 1, tx = 0, ty = 0;
    if (Object* m = c.arg(1).objectOrNull()) {
        auto field = [&](const char* name, double fallback) {
            double v = c.vm.toNumber(c.vm.get(m, name));
            return std::isfinite(v) ? v : fallback;
        };
        a = field("a", 1), b = field("b", 0), cc = field("c", 0), dd = field("d", 1), tx = field("tx", 0), ty = field("ty", 0);
    }
    const double det = a * dd - b * cc;
    if (det == 0) return code(0);
    auto* ct = nativeAs<ColorTransformObject>(c.arg(2).objectOrNull());
    IntRect area{0, 0, d->width(), d->height()};
    if (auto clip = rectArg(c.vm, c.arg(4))) area = *clip;
    if (!clipTo(*d, area)) return code(0);
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            // The source point under this pixel's centre.
            double px = x + 0.5 - tx, py = y + 0.5 - ty;
            double sx = (dd * px - cc * py) / det, sy = (-b * px + a * py) / det;
            if (!(sx >= 0 && sy >= 0 && sx < src->width() && sy < src->height())) continue;
            std::uint32_t s = src->colour(int(sx), int(sy));
            if (ct) s = premultiply(transformed(*ct, unpremultiply(s)));
            std::uint32_t& dst = d->at(x, y);
            dst = d->colourOf(dst);
            dst = landed(*d, over(s, dst));
        }
    return code(0);
}

// A step through 0..n-1 that visits every index once per cycle.
std::uint64_t dissolveStep(std::uint64_t n) {
    std::uint64_t step = n * 618 / 1000 + 1;
    while (std::gcd(step, n) != 1) ++step;
    return step;
}

// pixelDissolve(source, sourceRect, destPoint[, seed, numPixels, fillColor]): each call
// replaces the pixel at the seed's place in the area both rectangles share and then
// numPixels more, walking a cycle through the area, and answers the place it reached
// (the seed of the next call). A bitmap dissolving itself takes fillColor, another
// bitmap's pixels come from the source.
Value bmdPixelDissolve(NativeCall& c) {
    BitmapDataObject* d = self(c);
    if (!d || c.argc() < 3) return code(-1);
    BitmapDataObject* src = live(c.arg(0));
    if (!src) return code(-1);
    auto r = rectArg(c.vm, c.arg(1));
    if (!r) return code(-4);
    IntPoint p = pointArg(c.vm, c.arg(2));
    double seed = std::fabs(c.vm.toInteger(c.arg(3)));
    // Without a pixel count the reference player dissolves nothing.
    if (c.argc() < 5) return Value(seed);
    double count = c.vm.toInteger(c.arg(4));
    std::uint32_t fill = c.vm.toUint32(c.arg(5));
    // The shared area, in source coordinates.
    std::int64_t dx = std::int64_t(p.x) - r->x, dy = std::int64_t(p.y) - r->y;
    std::int64_t x0 = std::max<std::int64_t>({r->x, 0, -dx}), y0 = std::max<std::int64_t>({r->y, 0, -dy});
    std::int64_t x1 = std::min<std::int64_t>({std::int64_t(r->x) + r->width, src->width(), d->width() - dx});
    std::int64_t y1 = std::min<std::int64_t>({std::int64_t(r->y) + r->height, src->height(), d->height() - dy});
    if (x1 <= x0 || y1 <= y0) return code(0);
    const std::uint64_t w = std::uint64_t(x1 - x0), n = w * std::uint64_t(y1 - y0);
    const std::uint64_t step = dissolveStep(n);
    std::uint64_t at = std::uint64_t(std::fmod(seed, double(n)));
    const std::uint32_t paint = d->stored(fill);
    auto replace = [&](std::uint64_t i) {
        int sx = int(x0 + std::int64_t(i % w)), sy = int(y0 + std::int64_t(i / w));
        d->at(int(sx + dx), int(sy + dy)) = src == d ? paint : d->stored(src->get32(sx, sy));
    };
    replace(at);
    // More than the area changes nothing more.
    for (double k = 0; k < std::min(count, double(n)); ++k) {
        at = (at + step) % n;
        replace(at);
    }
    return Value(double(at));
}

// merge(source, sourceRect, destPoint, redMultiplier, greenMultiplier, blueMultiplier,
// alphaMultiplier): per channel (source × m + destination × (256 − m)) / 256.
Value bmdMerge(NativeCall& c) {
    BitmapDataObject* d = self(c);
    if (!d || c.argc() < 7) return code(-1);
    BitmapDataObject* src = live(c.arg(0));
    if (!src) return code(-2);
    auto r = rectArg(c.vm, c.arg(1));
    if (!r) return code(-3);
    IntPoint p = pointArg(c.vm, c.arg(2));
    std::uint32_t mult[4];
    for (int i = 0; i < 4; ++i) mult[i] = std::uint32_t(std::clamp(c.vm.toInt32(c.arg(3 + std::size_t(i))), 0, 256));
    copyArea(*d, *src, *r, p, [&](int, int, std::uint32_t s, std::uint32_t& dst) {
        std::uint32_t a = unpremultiply(s), b = unpremultiply(dst), out = 0;
        const int shifts[4] = {16, 8, 0, 24};
        for (int i = 0; i < 4; ++i) {
            std::uint32_t ca = (a >> shifts[i]) & 0xFF, cb = (b >> shifts[i]) & 0xFF;
            out |= ((ca * mult[i] + cb * (256 - mult[i])) / 256) << shifts[i];
        }
        dst = d->stored(out);
    });
    return code(0);
}

// paletteMap(source, sourceRect, destPoint[, redArray, greenArray, blueArray,
// alphaArray]): each channel looks up its array (256 entries); the four answers are
// added. A channel without an array keeps its value.
Value bmdPaletteMap(NativeCall& c) {
    BitmapDataObject* d = self(c);
    if (!d || c.argc() < 3) return code(-1);
    BitmapDataObject* src = live(c.arg(0));
    if (!src) return code(-2);
    auto r = rectArg(c.vm, c.arg(1));
    if (!r) return code(-3);
    IntPoint p = pointArg(c.vm, c.arg(2));
    const int shifts[4] = {16, 8, 0, 24};
    std::uint32_t table[4][256];
    for (int i = 0; i < 4; ++i) {
        Object* a = c.arg(3 + std::size_t(i)).objectOrNull();
        for (std::uint32_t v = 0; v < 256; ++v)
            table[i][v] = a ? c.vm.toUint32(c.vm.get(a, std::to_string(v))) : v << shifts[i];
    }
    copyArea(*d, *src, *r, p, [&](int, int, std::uint32_t s, std::uint32_t& dst) {
        std::uint32_t v = unpremultiply(s), out = 0;
        for (int i = 0; i < 4; ++i) out += table[i][(v >> shifts[i]) & 0xFF];
        dst = d->stored(out);
    });
    return code(0);
}

// floodFill(x, y, color): the 4-connected area of the pixel's colour takes `color`.
Value bmdFloodFill(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 3) return code(-1);
    int x = c.vm.toInt32(c.arg(0)), y = c.vm.toInt32(c.arg(1));
    if (!b->contains(x, y)) return code(0);
    const std::uint32_t from = b->at(x, y), to = b->stored(c.vm.toUint32(c.arg(2)));
    if (from == to) return code(0);
    // Span by span from an explicit stack of span seeds: an area may be the whole bitmap.
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (b->at(sx, sy) != from) continue;
        int left = sx, right = sx;
        while (left > 0 && b->at(left - 1, sy) == from) --left;
        while (right + 1 < b->width() && b->at(right + 1, sy) == from) ++right;
        for (int i = left; i <= right; ++i) b->at(i, sy) = to;
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= b->height()) continue;
            // One seed per run of matching pixels along the span.
            for (int i = left; i <= right; ++i)
                if (b->at(i, ny) == from && (i == left || b->at(i - 1, ny) != from)) seeds.emplace_back(i, ny);
        }
    }
    return code(0);
}

// hitTest(firstPoint, firstAlphaThreshold, secondObject[, secondPoint,
// secondAlphaThreshold]): whether a pixel at least as opaque as the threshold, with
// the bitmap's top left at firstPoint, lies at a point, in a rectangle, or under a
// pixel of another bitmap (placed at secondPoint) that passes its own threshold.
Value bmdHitTest(NativeCall& c) {
    BitmapDataObject* b = self(c);
    if (!b || c.argc() < 3) return code(-1);
    IntPoint at = pointArg(c.vm, c.arg(0));
    const std::uint32_t threshold = c.vm.toUint32(c.arg(1)) & 0xFF;
    auto solid = [&](const BitmapDataObject& bmp, std::int64_t x, std::int64_t y, std::uint32_t limit) {
        if (x < 0 || y < 0 || x >= bmp.width() || y >= bmp.height()) return false;
        return (bmp.colour(int(x), int(y)) >> 24) >= limit;
    };
    if (BitmapDataObject* other = live(c.arg(2))) {
        IntPoint op = pointArg(c.vm, c.arg(3));
        const std::uint32_t otherThreshold = c.argc() > 4 ? c.vm.toUint32(c.arg(4)) & 0xFF : 1;
        for (int y = 0; y < b->height(); ++y)
            for (int x = 0; x < b->width(); ++x)
                if (solid(*b, x, y, threshold) &&
                    solid(*other, std::int64_t(x) + at.x - op.x, std::int64_t(y) + at.y - op.y, otherThreshold))
                    return Value(true);
        return Value(false);
    }
    Object* o = c.arg(2).objectOrNull();
    if (!o) return code(-2);
    if (auto r = rectArg(c.vm, c.arg(2))) {
        IntRect area{int(std::int64_t(r->x) - at.x), int(std::int64_t(r->y) - at.y), r->width, r->height};
        if (!clipTo(*b, area)) return Value(false);
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                if (solid(*b, x, y, threshold)) return Value(true);
        return Value(false);
    }
    IntPoint p = pointArg(c.vm, c.arg(2));
    return Value(solid(*b, std::int64_t(p.x) - at.x, std::int64_t(p.y) - at.y, threshold));
}

constexpr NativeMethod kEffects[] = {
    {"hitTest", bmdHitTest},
    {"merge", bmdMerge},
    {"paletteMap", bmdPaletteMap},
    {"floodFill", bmdFloodFill},
    {"pixelDissolve", bmdPixelDissolve},
    {"draw", bmdDraw},
    {"compare", bmdCompare},
    {"copyChannel", bmdCopyChannel},
    {"getColorBoundsRect", bmdGetColorBoundsRect},
    {"threshold", bmdThreshold},
    {"noise", bmdNoise},
    {"colorTransform", bmdColorTransform},
};

}  // namespace

void defineEffects(Realm& realm, Object* proto) { realm.defineMethods(proto, kEffects); }

// BitmapData.loadBitmap(linkageId): a new bitmap holding a bitmap of the calling
// movie's library.
Value bmdLoadBitmap(NativeCall& c) {
    auto* library = dynamic_cast<LibraryBitmaps*>(&c.vm.host());
    if (!library || c.argc() < 1) return Value();
    auto found = library->exportedBitmap(c.vm.currentTarget(), c.vm.toString(c.arg(0)).view());
    if (!found || found->width <= 0 || found->height <= 0 ||
        found->pixels.size() != std::size_t(found->width) * std::size_t(found->height))
        return Value();
    BitmapDataObject* b = make(c.vm, found->width, found->height, found->transparent, 0);
    for (int y = 0; y < b->height(); ++y)
        for (int x = 0; x < b->width(); ++x)
            b->at(x, y) = landed(*b, found->pixels[std::size_t(y) * std::size_t(b->width()) + std::size_t(x)]);
    return Value(b);
}

constexpr NativeMethod kStatics[] = {
    {"loadBitmap", bmdLoadBitmap},
};

void defineStatics(Realm& realm, Object* ctor) { realm.defineMethods(ctor, kStatics); }

}  // namespace tintara::movie::avm1::bitmap
