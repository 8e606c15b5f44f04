#include "movie/render/fill_brush.h"

#include <algorithm>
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

QGradientStops gradientStops(const swf::Gradient& gradient, const ColorTransform& ct) {
    QGradientStops stops;
    std::vector<swf::GradientRecord> records = gradient.records;
    if (records.empty()) records.push_back(swf::GradientRecord{0, swf::Rgba{0, 0, 0, 0}});
    std::vector<swf::Rgba> colors;
    for (const auto& r : records) colors.push_back(ct.apply(r.color));
    double last = -1;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Ratios must not go backwards; a hostile file's disorder is flattened.
        double pos = std::max(last, records[i].ratio / 255.0);
        if (gradient.interpolation == swf::InterpolationMode::Linear && i > 0) {
            const double from = stops.back().first;
            constexpr int kSteps = 8;  // stops between records approximate linear-light mixing
            for (int s = 1; s < kSteps; ++s) {
                const double t = double(s) / kSteps;
                stops.append({from + (pos - from) * t, mixLinear(colors[i - 1], colors[i], t)});
            }
        }
        stops.append({pos, toQColor(colors[i])});
        last = pos;
    }
    // Qt wants distinct positions in 0..1; equal ones are nudged apart.
    for (int i = 1; i < stops.size(); ++i)
        if (stops[i].first <= stops[i - 1].first) stops[i].first = std::min(1.0, stops[i - 1].first + 1e-9);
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
    gradient.setStops(gradientStops(fill.gradient, ct));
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
        for (int x = 0; x < out.width(); ++x) to[x] = from[std::clamp(x - b, 0, w - 1)];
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
