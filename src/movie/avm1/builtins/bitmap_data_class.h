#pragma once

// What the files of the BitmapData class share (private to them).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "movie/avm1/builtins/bitmap_data_object.h"
#include "movie/avm1/function.h"
#include "movie/avm1/realm.h"

namespace tintara::movie::avm1::bitmap {

// The live bitmap a method was called on, or null.
BitmapDataObject* self(NativeCall& c);
// A new BitmapData (with the class's prototype unless given), its pixels charged to the heap.
BitmapDataObject* make(Vm& vm, Object* proto, int width, int height, bool transparent, std::uint32_t fill);
BitmapDataObject* make(Vm& vm, int width, int height, bool transparent, std::uint32_t fill);
// Whether the reference player makes a bitmap of that size for the running movie.
bool validSize(Vm& vm, double width, double height);

// Premultiplied source over premultiplied destination; the destination's share is
// rounded down, as the reference player's blend does.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    std::uint32_t inv = 255 - (s >> 24);
    auto ch = [&](int shift) {
        std::uint32_t v = ((s >> shift) & 0xFF) + ((d >> shift) & 0xFF) * inv / 255;
        return std::min<std::uint32_t>(v, 255) << shift;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// A premultiplied pixel with its alpha scaled by a / 255.
inline std::uint32_t scaleAlpha(std::uint32_t p, std::uint32_t a) {
    auto ch = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// Calls fn(sourceX, sourceY, sourceColour, destinationPixel&), both premultiplied, for each pixel of
// `rect` of `src` that lands inside `dst` at `at`, both clipped. Reads a snapshot
// when source and destination are the same bitmap.
template <class Fn>
void copyArea(BitmapDataObject& dst, const BitmapDataObject& src, IntRect rect, IntPoint at, Fn&& fn) {
    std::int64_t dx = std::int64_t(at.x) - rect.x, dy = std::int64_t(at.y) - rect.y;
    std::int64_t x0 = std::max<std::int64_t>({rect.x, 0, -dx});
    std::int64_t y0 = std::max<std::int64_t>({rect.y, 0, -dy});
    std::int64_t x1 = std::min<std::int64_t>({std::int64_t(rect.x) + rect.width, src.width(), dst.width() - dx});
    std::int64_t y1 = std::min<std::int64_t>({std::int64_t(rect.y) + rect.height, src.height(), dst.height() - dy});
    if (x1 <= x0 || y1 <= y0) return;
    std::vector<std::uint32_t> snapshot;
    if (&dst == &src) snapshot = src.pixels();
    const std::uint32_t* from = &dst == &src ? snapshot.data() : src.pixels().data();
    for (std::int64_t y = y0; y < y1; ++y)
        for (std::int64_t x = x0; x < x1; ++x) {
            std::uint32_t& d = dst.at(int(x + dx), int(y + dy));
            d = dst.colourOf(d);  // an opaque pixel written here forgets its given alpha
            fn(int(x), int(y), src.colourOf(from[std::size_t(y) * std::size_t(src.width()) + std::size_t(x)]), d);
        }
}

// What a composited premultiplied pixel becomes in `dst`: an opaque bitmap keeps the
// premultiplied colour (as if over black) at full alpha.
inline std::uint32_t landed(const BitmapDataObject& dst, std::uint32_t p) {
    return dst.transparent() ? p : (p | 0xFF000000u);
}

void defineEffects(Realm& realm, Object* proto);
void defineStatics(Realm& realm, Object* ctor);

}  // namespace tintara::movie::avm1::bitmap
