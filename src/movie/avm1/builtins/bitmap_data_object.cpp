// BitmapData's pixel store and the argument readers its methods share.

#include "movie/avm1/builtins/bitmap_data_object.h"

#include <algorithm>
#include <cmath>

#include "movie/avm1/builtins/geom_util.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

// Width and height must not be negative, since the cast to size_t would turn a negative one into a
// huge count.
BitmapDataObject::BitmapDataObject(Object* proto, int width, int height, bool transparent, std::uint32_t fill)
    : Object(proto), width_(width), height_(height), transparent_(transparent) {
    // transparent_ is already set by the initialiser list, which stored() needs to choose the form
    // of the fill.
    pixels_.assign(std::size_t(width) * std::size_t(height), stored(fill));
}

// With both sizes at zero, contains() refuses every point and clipTo() leaves nothing.
// shrink_to_fit asks for the memory back, as clear() alone keeps the capacity that byteSize()
// counts.
void BitmapDataObject::dispose() {
    disposed_ = true;
    width_ = height_ = 0;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

std::uint32_t BitmapDataObject::stored(std::uint32_t argb) const {
    return transparent_ ? bitmap::premultiply(argb) : argb;
}

std::uint32_t BitmapDataObject::get32(int x, int y) const {
    return transparent_ ? bitmap::unpremultiply(at(x, y)) : at(x, y) | 0xFF000000u;
}

// No bounds check here or in at(), so the caller must have tested the point with contains() or
// clipped it.
void BitmapDataObject::set32(int x, int y, std::uint32_t argb) { at(x, y) = stored(argb); }

std::size_t BitmapDataObject::byteSize() const { return Object::byteSize() + pixels_.capacity() * 4; }

namespace bitmap {

// Rounded to nearest on the way in; on the way out halves round down, which is
// what brings back the reference player's values for translucent pixels.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    // A channel of 100 at alpha 128 becomes (12800 + 127) / 255 = 50.
    auto ch = [&](int shift) { return ((((argb >> shift) & 0xFF) * a + 127) / 255) << shift; };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

std::uint32_t unpremultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : argb;
    auto ch = [&](int shift) {
        // The same channel comes back as (50 * 255 + 63) / 128 = 100. The cap matters when a
        // stored channel exceeds its alpha: 2 at alpha 1 would give 510 and spill into the next
        // channel.
        return std::min<std::uint32_t>(255, (((argb >> shift) & 0xFF) * 255 + (a - 1) / 2) / a) << shift;
    };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

BitmapDataObject* live(const Value& v) {
    auto* b = dynamic_cast<BitmapDataObject*>(v.objectOrNull());
    return b && !b->disposed() ? b : nullptr;
}

std::optional<IntRect> rectArg(Vm& vm, const Value& v) {
    Object* o = v.objectOrNull();
    if (!o) return std::nullopt;
    for (const char* name : {"x", "y", "width", "height"})
        if (!vm.has(o, name)) return std::nullopt;
    // Braces fix the order of evaluation, so x is read and converted first and height last.
    return IntRect{vm.toInt32(vm.get(o, "x")), vm.toInt32(vm.get(o, "y")), vm.toInt32(vm.get(o, "width")),
                   vm.toInt32(vm.get(o, "height"))};
}

IntPoint pointArg(Vm& vm, const Value& v) {
    Object* o = v.objectOrNull();
    if (!o) return IntPoint{};
    return IntPoint{vm.toInt32(vm.get(o, "x")), vm.toInt32(vm.get(o, "y"))};
}

bool clipTo(const BitmapDataObject& b, IntRect& r) {
    // The edges are summed in 64 bits because x + width can overflow an int. On a bitmap 10 wide,
    // x = -5 and width = 20 give edges 0 and 10. A zero or negative size ends in false, with r
    // left unchanged.
    std::int64_t x0 = std::max<std::int64_t>(r.x, 0), y0 = std::max<std::int64_t>(r.y, 0);
    std::int64_t x1 = std::min<std::int64_t>(std::int64_t(r.x) + r.width, b.width());
    std::int64_t y1 = std::min<std::int64_t>(std::int64_t(r.y) + r.height, b.height());
    if (x1 <= x0 || y1 <= y0) return false;
    r = IntRect{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return true;
}

Value makeRectangle(Vm& vm, double x, double y, double width, double height) {
    Object* r = geom::instanceOf(vm, "Rectangle");
    geom::put(vm, r, "x", Value(x));
    geom::put(vm, r, "y", Value(y));
    geom::put(vm, r, "width", Value(width));
    geom::put(vm, r, "height", Value(height));
    return Value(r);
}

}  // namespace bitmap

}  // namespace tintara::movie::avm1
