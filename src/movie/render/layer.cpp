/*
 * Creates pixel layers and copies, measures, paints, blends and masks them. A layer is an image
 * plus an origin, and pixel (x, y) of the image stands at origin + (x, y), so two layers are lined
 * up by the difference of their origins. A null image marks a layer that could not be made.
 */
#include "movie/render/layer.h"

#include <algorithm>
#include <cstring>

#include "movie/render/blend.h"
#include "movie/render/pixel_pool.h"
#include "movie/swf/limits.h"

namespace tintara::movie::render {

namespace {

// Emptiness is tested first, so no negative size reaches the unsigned casts. The 64-bit product
// cannot wrap as a 32-bit one would for 65536 by 65536.
Layer layerOver(const QRect& area, bool cleared) {
    Layer layer;
    if (area.isEmpty() || std::uint64_t(area.width()) > limits::kMaxBitmapSide ||
        std::uint64_t(area.height()) > limits::kMaxBitmapSide ||
        std::uint64_t(area.width()) * std::uint64_t(area.height()) > limits::kMaxBitmapPixels)
        return layer;
    layer.image = cleared ? pooledImage(area.size()) : uninitializedPooledImage(area.size());
    if (layer.image.isNull()) return layer;
    layer.origin = area.topLeft();
    return layer;
}

}  // namespace

Layer makeLayer(const QRect& area) { return layerOver(area, true); }

Layer makeUninitializedLayer(const QRect& area) { return layerOver(area, false); }

// The area must lie wholly within the layer, or the result is null. For a layer at (10, 20) and an
// area starting at (15, 22), copying starts 2 rows down and 20 bytes in.
Layer croppedLayer(const Layer& layer, const QRect& area) {
    if (!layer.rect().contains(area)) return {};
    Layer out = makeUninitializedLayer(area);
    if (out.isNull()) return out;
    const QPoint at = area.topLeft() - layer.origin;
    const std::size_t rowBytes = std::size_t(area.width()) * 4;
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(out.image.scanLine(y), layer.image.constScanLine(y + at.y()) + std::size_t(at.x()) * 4, rowBytes);
    return out;
}

// The smallest rectangle round all pixels that are not entirely zero, in the layer's outer
// coordinates; empty if there are none.
QRect paintedRect(const Layer& layer) {
    int top = -1, bottom = -1, left = layer.image.width(), right = -1;
    for (int y = 0; y < layer.image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(layer.image.constScanLine(y));
        int first = 0, last = layer.image.width() - 1;
        while (first <= last && row[first] == 0) ++first;
        // A blank row is skipped here, so the backward scan below is sure to stop at a nonzero
        // pixel.
        if (first > last) continue;
        while (row[last] == 0) --last;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(layer.origin);
}

// After the shift, drawing at the layer's origin lands on image pixel (0, 0).
void beginLayerPainter(QPainter& painter, Layer& layer) {
    painter.begin(&layer.image);
    painter.translate(-layer.origin);
}

void compositeLayer(QImage& target, QPoint targetOrigin, const Layer& layer, swf::BlendMode mode) {
    if (layer.isNull()) return;
    blendImage(target, layer.image, layer.origin - targetOrigin, mode);
}

// Only the mask's alpha counts, not its colours. Content outside the mask is erased, and a null
// mask erases everything.
void applyMask(Layer& content, const Layer& mask) {
    if (content.isNull()) return;
    QImage& image = content.image;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int my = y + content.origin.y() - mask.origin.y();
        const bool rowInMask = !mask.isNull() && my >= 0 && my < mask.image.height();
        const auto* mline = rowInMask ? reinterpret_cast<const QRgb*>(mask.image.constScanLine(my)) : nullptr;
        for (int x = 0; x < image.width(); ++x) {
            // With content at x 10 and a mask at 12, column 0 maps to -2, outside the mask, and
            // gets coverage 0.
            const int mx = x + content.origin.x() - mask.origin.x();
            const int coverage = (mline && mx >= 0 && mx < mask.image.width()) ? qAlpha(mline[mx]) : 0;
            if (coverage == 255) continue;
            const QRgb p = line[x];
            line[x] = qRgba(qRed(p) * coverage / 255, qGreen(p) * coverage / 255, qBlue(p) * coverage / 255,
                            qAlpha(p) * coverage / 255);
        }
    }
}

void applyColorTransform(Layer& layer, const ColorTransform& ct) { ct.applyTo(layer.image); }

}  // namespace tintara::movie::render
