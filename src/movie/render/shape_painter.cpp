#include "movie/render/shape_painter.h"

#include <algorithm>
#include <cmath>

#include "movie/render/fill_brush.h"
#include "movie/swf/limits.h"

namespace tintara::movie::render {

namespace {

const swf::Rgba kMaskColor{255, 255, 255, 255};

Qt::PenCapStyle toCap(swf::CapStyle cap) {
    switch (cap) {
    case swf::CapStyle::None: return Qt::FlatCap;
    case swf::CapStyle::Square: return Qt::SquareCap;
    default: return Qt::RoundCap;
    }
}

Qt::PenJoinStyle toJoin(swf::JoinStyle join) {
    switch (join) {
    case swf::JoinStyle::Bevel: return Qt::BevelJoin;
    case swf::JoinStyle::Miter: return Qt::MiterJoin;
    default: return Qt::RoundJoin;
    }
}

// How much the matrix scales lengths along x and y (the lengths of its axes).
double axisScale(const QTransform& m, bool horizontal) {
    return horizontal ? std::hypot(m.m11(), m.m12()) : std::hypot(m.m21(), m.m22());
}

std::optional<QBrush> fillBrush(const swf::FillStyle& style, const DrawContext& ctx) {
    if (ctx.mask) return solidBrush(kMaskColor, ColorTransform{});
    if (isGradient(style.type)) return gradientBrush(style, ctx.colorTransform);
    if (isBitmap(style.type)) {
        if (!ctx.bitmaps) return std::nullopt;
        if (isClippedBitmap(style.type)) {
            const QImage* clamped = ctx.bitmaps->clampedBitmap(style.bitmapId);
            if (!clamped) return std::nullopt;
            const bool padded = clamped != ctx.bitmaps->bitmap(style.bitmapId);
            return bitmapBrush(*clamped, style, ctx.colorTransform, padded ? kClampBorder : 0);
        }
        const QImage* image = ctx.bitmaps->bitmap(style.bitmapId);
        if (!image) return std::nullopt;  // a missing bitmap draws nothing
        return bitmapBrush(*image, style, ctx.colorTransform);
    }
    return solidBrush(style.color, ctx.colorTransform);
}

// Only an opaque fill may be drawn twice over its own pixels unseen.
bool isOpaque(const swf::FillStyle& style, const ColorTransform& ct) {
    if (ct.aMul < 1 || ct.aAdd < 0) return false;
    if (style.type == swf::FillType::Solid) return ct.apply(style.color).a == 255;
    if (isGradient(style.type))
        return std::all_of(style.gradient.records.begin(), style.gradient.records.end(),
                           [&](const swf::GradientRecord& r) { return ct.apply(r.color).a == 255; });
    return false;
}

const QPainterPath& clippedPath(const CompiledFill& fill, const QImage& image) {
    if (fill.clippedFor != image.size()) {
        QPainterPath area;
        area.addPolygon(toQTransform(fill.style.matrix).map(QPolygonF(QRectF(0, 0, image.width(), image.height()))));
        area.closeSubpath();
        fill.clippedPath = fill.path.intersected(area);
        fill.clippedFor = image.size();
    }
    return fill.clippedPath;
}

void drawFill(QPainter& painter, const CompiledFill& fill, const DrawContext& ctx) {
    if (!fill.hasStyle) {
        painter.fillPath(fill.path, solidBrush(ctx.mask ? kMaskColor : ctx.glyphColor,
                                               ctx.mask ? ColorTransform{} : ctx.colorTransform));
        return;
    }
    auto brush = fillBrush(fill.style, ctx);
    if (!brush) return;
    if (isBitmap(fill.style.type) && !ctx.mask) {
        const QImage* image = ctx.bitmaps->bitmap(fill.style.bitmapId);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, ctx.antialias && isSmoothedBitmap(fill.style.type));
        if (isClippedBitmap(fill.style.type)) {
            painter.fillPath(clippedPath(fill, *image), *brush);
            return;
        }
    }
    painter.fillPath(fill.path, *brush);
    // Aliased fills sharing an edge tile exactly: only anti-aliasing leaves a seam.
    if (ctx.antialias && !fill.seams.isEmpty() && (ctx.mask || isOpaque(fill.style, ctx.colorTransform))) {
        QPen seamPen(*brush, 1.0);
        seamPen.setCosmetic(true);
        seamPen.setCapStyle(Qt::FlatCap);
        painter.strokePath(fill.seams, seamPen);
    }
}

}  // namespace

QPen linePen(const swf::LineStyle& style, const DrawContext& ctx) {
    QBrush brush;
    if (ctx.mask) {
        brush = solidBrush(kMaskColor, ColorTransform{});
    } else if (style.fill) {
        brush = fillBrush(*style.fill, ctx).value_or(QBrush(Qt::transparent));
    } else {
        brush = solidBrush(style.color, ctx.colorTransform);
    }
    QPen pen(brush, 0);
    pen.setCapStyle(toCap(style.startCap));
    pen.setJoinStyle(toJoin(style.join));
    if (style.join == swf::JoinStyle::Miter) pen.setMiterLimit(std::max(1.0, style.miterLimit));

    // The width a stroke gets on the target, in pixels. Strokes thinner than a
    // pixel (and hairlines, width 0) are drawn one pixel wide.
    const double sx = style.noHScale ? ctx.stageScale : axisScale(ctx.matrix, true);
    const double sy = style.noVScale ? ctx.stageScale : axisScale(ctx.matrix, false);
    // A hostile matrix can ask for more than Qt takes; no stroke needs to be wider than a picture.
    const double pixels = std::min(style.width * (sx + sy) / 2, double(limits::kMaxBitmapSide));
    if (style.width == 0 || pixels <= 1.0) {
        pen.setCosmetic(true);
        pen.setWidthF(1.0);
    } else if (style.noHScale || style.noVScale) {
        pen.setCosmetic(true);
        pen.setWidthF(pixels);
    } else {
        pen.setWidthF(style.width);
    }
    return pen;
}

namespace {

// Aliased thin strokes are filled as outlines in target pixels, a little up and left:
// a pixel whose centre lies on the outline's left or top edge is in, on its right or
// bottom edge out (fills take the opposite edges), so a one-pixel line along a pixel
// boundary covers the pixels above or left of it.
constexpr double kStrokeNudge = 1.0 / 64;

void strokeLine(QPainter& painter, const CompiledLine& line, const DrawContext& ctx) {
    const QPen pen = linePen(line.style, ctx);
    if (ctx.antialias || !pen.isCosmetic()) {
        painter.strokePath(line.path, pen);
        return;
    }
    QPainterPathStroker stroker(pen);
    const QTransform device = painter.worldTransform() * QTransform::fromTranslate(-kStrokeNudge, -kStrokeNudge);
    const QPainterPath outline = stroker.createStroke(device.map(line.path));
    painter.save();
    painter.resetTransform();
    painter.fillPath(outline, pen.brush());
    painter.restore();
}

}  // namespace

void drawShape(QPainter& painter, const CompiledShape& shape, const DrawContext& ctx) {
    painter.save();
    painter.setTransform(ctx.matrix, true);
    painter.setRenderHint(QPainter::Antialiasing, ctx.antialias);
    painter.setPen(Qt::NoPen);
    for (const auto& layer : shape.layers) {
        for (const auto& fill : layer.fills) drawFill(painter, fill, ctx);
        for (const auto& line : layer.lines) strokeLine(painter, line, ctx);
    }
    painter.restore();
}

}  // namespace tintara::movie::render
