#pragma once

// One-line fixtures made with the project's SWF writer, for tests that need a
// movie but are about something else (a script, a shape, a bitmap).

#include <cstdint>
#include <utility>
#include <vector>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::testing {

namespace swf = movie::swf;

// A one-frame movie whose frame runs the script (then stops: one run, even when played on).
inline std::vector<std::uint8_t> scriptMovie(const swf::Assembler& script, swf::MovieOptions options = {}) {
    swf::MovieWriter w(options);
    w.doAction(script);
    w.doAction(swf::Assembler().Stop());
    w.showFrame();
    return w.finish();
}

// A one-frame movie showing the shape (character 1) at depth 1.
inline std::vector<std::uint8_t> shapeMovie(const swf::Shape& shape, swf::MovieOptions options = {}) {
    swf::MovieWriter w(options);
    w.defineShape(1, shape);
    w.place(swf::placement(1, 1));
    w.showFrame();
    return w.finish();
}

// A 30 x 20 pixel shape with every kind of fill: a solid red rectangle with a black
// line, and a second region with a radial gradient and a repeating bitmap fill
// (bitmap character 1) bounded by a curve.
inline swf::Shape shapeWithEveryFill() {
    swf::Shape shape = swf::rectangleShape({0, 600, 0, 400}, {255, 0, 0, 255}, 4);
    swf::LineStyle line;
    line.width = 40;
    line.color = {0, 0, 0, 255};
    shape.lineStyles = {line};
    swf::FillStyle gradient;
    gradient.type = swf::FillType::RadialGradient;
    gradient.gradient.records = {{0, {0, 0, 0, 0}}, {255, {255, 255, 255, 255}}};
    gradient.matrix.a = gradient.matrix.d = 0.02;
    shape.fillStyles.push_back(gradient);
    shape.fillStyles.push_back(swf::bitmapFill(1, {.a = 20, .d = 20}, swf::FillType::RepeatingBitmap));
    shape.records = swf::rectangleRecords({0, 600, 0, 400}, 2, 1);
    swf::StyleChange second;
    second.moveTo = std::pair{100, 100};
    second.fill1 = 3;
    shape.records.insert(shape.records.end() - 1, second);
    shape.records.insert(shape.records.end() - 1, swf::CurvedEdge{200, 0, 0, 200});
    shape.records.insert(shape.records.end() - 1, swf::StraightEdge{-200, -200});
    return shape;
}

// Straight RGBA pixels of one colour, for defineBitmapRgba.
inline std::vector<std::uint8_t> solidPixels(int width, int height, swf::Rgba c) {
    std::vector<std::uint8_t> p;
    p.reserve(std::size_t(width) * std::size_t(height) * 4);
    for (int i = 0; i < width * height; ++i) p.insert(p.end(), {c.r, c.g, c.b, c.a});
    return p;
}

// RGBA pixels in a checkerboard of cell x cell squares, a first (top left).
inline std::vector<std::uint8_t> checkerPixels(int width, int height, int cell, swf::Rgba a, swf::Rgba b) {
    std::vector<std::uint8_t> p;
    p.reserve(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const swf::Rgba& c = ((x / cell + y / cell) % 2 == 0) ? a : b;
            p.insert(p.end(), {c.r, c.g, c.b, c.a});
        }
    return p;
}

// A shape filled with the bitmap (character bitmapId) drawn 1:1 at (x, y) twips,
// a pixel being 20 twips.
inline swf::Shape bitmapShape(std::uint16_t bitmapId, int widthPixels, int heightPixels, std::int32_t x = 0,
                              std::int32_t y = 0, swf::FillType type = swf::FillType::ClippedBitmap) {
    const swf::Rect r{x, x + widthPixels * 20, y, y + heightPixels * 20};
    swf::Shape s;
    s.version = 3;
    s.bounds = r;
    s.fillStyles = {swf::bitmapFill(bitmapId, {.a = 20, .d = 20, .tx = x, .ty = y}, type)};
    s.records = swf::rectangleRecords(r, 1);
    return s;
}

}  // namespace tintara::testing
