#pragma once

// Small helpers for the renderer's tests: canvases, drawing a shape at a
// pixel offset, reading a pixel back as straight RGBA, and a JPEG encoder for
// bitmap fixtures.

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include "movie/render/color_transform.h"
#include "movie/render/compiled_shape.h"
#include "movie/render/shape_painter.h"
#include "movie/swf/movie.h"
#include "movie/swf/writer.h"

namespace tintara::movie::render::test {

inline QImage canvas(int w, int h, QColor fill = Qt::white) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Twips to pixels, then moved by (dx, dy) pixels.
inline QTransform pixels(double dx = 0, double dy = 0) { return QTransform(0.05, 0, 0, 0.05, dx, dy); }

inline void draw(QImage& target, const swf::Shape& shape, const QTransform& m = pixels(),
                 const ColorTransform& ct = {}, BitmapSource* bitmaps = nullptr) {
    const CompiledShape compiled = compileShape(shape);
    DrawContext ctx;
    ctx.matrix = m;
    ctx.colorTransform = ct;
    ctx.bitmaps = bitmaps;
    QPainter painter(&target);
    drawShape(painter, compiled, ctx);
}

// A pixel as straight (unpremultiplied) RGBA, for readable expectations.
struct Px {
    int r, g, b, a;
    bool operator==(const Px&) const = default;
};
inline Px px(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return Px{c.red(), c.green(), c.blue(), c.alpha()};
}
// The premultiplied value as stored.
inline Px raw(const QImage& image, int x, int y) {
    const QRgb p = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    return Px{qRed(p), qGreen(p), qBlue(p), qAlpha(p)};
}
inline bool near(const Px& a, const Px& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// Writes a movie, reads it back and returns it: fixtures as real files would be.
std::shared_ptr<const swf::Movie> roundTrip(swf::MovieWriter& writer);

// The first shape character of a movie with the given id.
const swf::Shape& shapeOf(const swf::Movie& movie, std::uint16_t id);

// Baseline JPEG of an RGB image (3 bytes a pixel), by libjpeg.
std::vector<std::uint8_t> encodeJpeg(int w, int h, const std::vector<std::uint8_t>& rgb, int quality = 95);

}  // namespace tintara::movie::render::test
