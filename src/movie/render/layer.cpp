#include "movie/render/layer.h"

#include "movie/render/blend.h"
#include "movie/render/pixel_pool.h"
#include "movie/swf/limits.h"

namespace tintara::movie::render {

Layer makeLayer(const QRect& area) {
    Layer layer;
    if (area.isEmpty() || std::uint64_t(area.width()) > limits::kMaxBitmapSide ||
        std::uint64_t(area.height()) > limits::kMaxBitmapSide ||
        std::uint64_t(area.width()) * std::uint64_t(area.height()) > limits::kMaxBitmapPixels)
        return layer;
    layer.image = pooledImage(area.size());
    if (layer.image.isNull()) return layer;
    layer.origin = area.topLeft();
    return layer;
}

void beginLayerPainter(QPainter& painter, Layer& layer) {
    painter.begin(&layer.image);
    painter.translate(-layer.origin);
}

void compositeLayer(QImage& target, QPoint targetOrigin, const Layer& layer, swf::BlendMode mode) {
    if (layer.isNull()) return;
    blendImage(target, layer.image, layer.origin - targetOrigin, mode);
}

void applyMask(Layer& content, const Layer& mask) {
    if (content.isNull()) return;
    QImage& image = content.image;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int my = y + content.origin.y() - mask.origin.y();
        const bool rowInMask = !mask.isNull() && my >= 0 && my < mask.image.height();
        const auto* mline = rowInMask ? reinterpret_cast<const QRgb*>(mask.image.constScanLine(my)) : nullptr;
        for (int x = 0; x < image.width(); ++x) {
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
