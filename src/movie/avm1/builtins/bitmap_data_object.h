#pragma once

// flash.display.BitmapData's instances: a width × height image of 32-bit ARGB
// pixels, stored premultiplied (as the reference player keeps them, so colours
// of translucent pixels lose precision the same way). An opaque bitmap keeps the
// alpha byte it was given (getColorBoundsRect sees it) and reads as alpha 255.
// Shared by the class's files and by whatever draws a bitmap on a clip.

#include <cstdint>
#include <optional>
#include <vector>

#include "movie/avm1/object.h"

namespace tintara::movie::avm1 {

struct NativeCall;
class Vm;

class BitmapDataObject : public Object {
public:
    BitmapDataObject(Object* proto, int width, int height, bool transparent, std::uint32_t fill);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    bool disposed() const { return disposed_; }
    void dispose();
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // The stored pixels, row by row (opaque ones with their given alpha byte).
    std::uint32_t& at(int x, int y) { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    std::uint32_t at(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    // The premultiplied colour of a pixel (alpha 255 in an opaque bitmap).
    std::uint32_t colour(int x, int y) const { return transparent_ ? at(x, y) : at(x, y) | 0xFF000000u; }
    std::uint32_t colourOf(std::uint32_t storedPixel) const { return transparent_ ? storedPixel : storedPixel | 0xFF000000u; }

    // Straight ARGB in and out, through the premultiplied store.
    std::uint32_t get32(int x, int y) const;
    void set32(int x, int y, std::uint32_t argb);
    // What a straight colour becomes when stored here.
    std::uint32_t stored(std::uint32_t argb) const;

    std::size_t byteSize() const override;

private:
    int width_, height_;
    bool transparent_;
    bool disposed_ = false;
    std::vector<std::uint32_t> pixels_;
};

namespace bitmap {

std::uint32_t premultiply(std::uint32_t argb);
std::uint32_t unpremultiply(std::uint32_t argb);

// The live (not disposed) bitmap behind a value, or null.
BitmapDataObject* live(const Value& v);

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A rectangle argument: any object with x, y, width and height (whole pixels).
std::optional<IntRect> rectArg(Vm& vm, const Value& v);
// A point argument: x and y of any object; (0, 0) for anything else.
struct IntPoint {
    int x = 0, y = 0;
};
IntPoint pointArg(Vm& vm, const Value& v);

// Clips `r` to the bitmap; false when nothing is left.
bool clipTo(const BitmapDataObject& b, IntRect& r);

// A new flash.geom.Rectangle.
Value makeRectangle(Vm& vm, double x, double y, double width, double height);

}  // namespace bitmap

}  // namespace tintara::movie::avm1
