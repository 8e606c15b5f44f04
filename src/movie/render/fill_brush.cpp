#include "movie/render/fill_brush.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QLinearGradient>
#include <QRadialGradient>

namespace tintara::movie::render {

namespace {

constexpr double kGradientHalf = 16384.0;  // twips, half the gradient square

double toLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double toSrgb(double v) { return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }

QColor mixLinear(const swf::Rgba& a, const swf::Rgba& b, double t) {
    auto channel = [&](int x, int y) {
        const double v = toLinear(x / 255.0) * (1 - t) + toLinear(y / 255.0) * t;
        return static_cast<int>(std::lround(std::clamp(toSrgb(v), 0.0, 1.0) * 255));
    };
    return QColor(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b),
                  static_cast<int>(std::lround(a.a * (1 - t) + b.a * t)));
}

QColor mixNormal(const swf::Rgba& a, const swf::Rgba& b, double t) {
    auto ch = [&](int x, int y) { return static_cast<int>(std::lround(x * (1 - t) + y * t)); };
    return QColor(ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a));
}

// The ramp as a table of 256 colours, filled record by record from where the
// last record ended: each record fills the entries up to its ratio (at least
// one), mixing from the record before it by their ratios. A record at or below
// the ratio before it so still gets an entry of its own, and a ratio that goes
// backwards leaves what is filled alone.
std::array<QColor, 256> rampTable(const swf::Gradient& gradient, const ColorTransform& ct) {
    std::array<QColor, 256> table;
    const auto& records = gradient.records;
    if (records.empty()) {
        table.fill(QColor(0, 0, 0, 0));
        return table;
    }
    const bool linear = gradient.interpolation == swf::InterpolationMode::Linear;
    swf::Rgba prev = ct.apply(records.front().color);
    int prevRatio = records.front().ratio;
    int next = 0;  // the first entry not filled yet
    for (; next <= prevRatio; ++next) table[next] = toQColor(prev);
    for (std::size_t i = 1; i < records.size() && next < 256; ++i) {
        const swf::Rgba cur = ct.apply(records[i].color);
        const int ratio = records[i].ratio;
        for (const int end = std::max(ratio, next); next <= end && next < 256; ++next) {
            const double t = ratio > prevRatio ? std::clamp(double(next - prevRatio) / (ratio - prevRatio), 0.0, 1.0) : 1.0;
            table[next] = linear ? mixLinear(prev, cur, t) : mixNormal(prev, cur, t);
        }
        prev = cur;
        prevRatio = ratio;
    }
    for (; next < 256; ++next) table[next] = toQColor(prev);
    return table;
}

// Stops that give each table entry one band of positions: a linear gradient
// takes the entry nearest to its position, a radial one the entry half a step
// further out (as measured against the reference player's pictures).
QGradientStops gradientStops(const swf::Gradient& gradient, const ColorTransform& ct, bool radial) {
    const double shift = radial ? -0.5 : 0.5;
    const std::array<QColor, 256> table = rampTable(gradient, ct);
    QGradientStops stops;
    stops.reserve(512);
    for (int k = 0; k < 256; ++k) {
        stops.append({k == 0 ? 0.0 : (k - shift) / 256 + 1e-7, table[k]});
        stops.append({k == 255 ? 1.0 : (k + 1 - shift) / 256, table[k]});
    }
    return stops;
}

QGradient::Spread toSpread(swf::SpreadMode mode) {
    switch (mode) {
    case swf::SpreadMode::Reflect: return QGradient::ReflectSpread;
    case swf::SpreadMode::Repeat: return QGradient::RepeatSpread;
    default: return QGradient::PadSpread;
    }
}

}  // namespace

QTransform toQTransform(const swf::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

bool isGradient(swf::FillType t) {
    return t == swf::FillType::LinearGradient || t == swf::FillType::RadialGradient ||
           t == swf::FillType::FocalGradient;
}
bool isBitmap(swf::FillType t) { return (static_cast<int>(t) & 0x40) != 0; }
bool isClippedBitmap(swf::FillType t) {
    return t == swf::FillType::ClippedBitmap || t == swf::FillType::NonSmoothedClippedBitmap;
}
bool isSmoothedBitmap(swf::FillType t) {
    return t == swf::FillType::ClippedBitmap || t == swf::FillType::RepeatingBitmap;
}

QBrush solidBrush(const swf::Rgba& color, const ColorTransform& ct) { return QBrush(ct.applyTo(color)); }

QBrush gradientBrush(const swf::FillStyle& fill, const ColorTransform& ct) {
    QGradient gradient;
    if (fill.type == swf::FillType::LinearGradient) {
        gradient = QLinearGradient(-kGradientHalf, 0, kGradientHalf, 0);
    } else if (fill.type == swf::FillType::FocalGradient) {
        // Qt needs the focal point strictly inside the circle.
        const double focal = std::clamp(fill.gradient.focalPoint, -0.998, 0.998) * kGradientHalf;
        gradient = QRadialGradient(QPointF(0, 0), kGradientHalf, QPointF(focal, 0));
    } else {
        gradient = QRadialGradient(QPointF(0, 0), kGradientHalf);
    }
    gradient.setSpread(toSpread(fill.gradient.spread));
    // Colour and alpha mix separately, as straight values: a stop fading to transparent
    // keeps its own colour on the way instead of taking the other stop's.
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    gradient.setStops(gradientStops(fill.gradient, ct, fill.type != swf::FillType::LinearGradient));
    QBrush brush(gradient);
    brush.setTransform(toQTransform(fill.matrix));
    return brush;
}

QImage clampedEdges(const QImage& bitmap) {
    if (bitmap.isNull()) return {};
    const QImage source = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = source.width(), h = source.height(), b = kClampBorder;
    QImage out(w + 2 * b, h + 2 * b, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return {};
    for (int y = 0; y < out.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(std::clamp(y - b, 0, h - 1)));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        std::fill_n(to, b, from[0]);
        std::copy_n(from, w, to + b);
        std::fill_n(to + b + w, b, from[w - 1]);
    }
    return out;
}

QBrush bitmapBrush(const QImage& bitmap, const swf::FillStyle& fill, const ColorTransform& ct, int border) {
    QBrush brush;
    if (ct.isIdentity()) {
        brush = QBrush(bitmap);
    } else {
        QImage copy = bitmap;
        ct.applyTo(copy);
        brush = QBrush(copy);
    }
    brush.setTransform(QTransform::fromTranslate(-border, -border) * toQTransform(fill.matrix));
    return brush;
}

}  // namespace tintara::movie::render
