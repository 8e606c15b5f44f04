#pragma once

// Offscreen layers: what the display list renders a subtree into when it must
// be composed as a whole (a blend mode, a filter, a mask, a layer-wide colour
// transform), placed on its target by its origin.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include "movie/render/color_transform.h"
#include "movie/swf/records.h"

namespace tintara::movie::render {

struct Layer {
    QImage image;   // premultiplied ARGB32, transparent where nothing was drawn
    QPoint origin;  // its top-left corner in the target's pixels

    QRect rect() const { return QRect(origin, image.size()); }
    bool isNull() const { return image.isNull(); }
};

// A transparent layer covering the given pixels of the target (a null layer
// when the area is empty or over the bitmap limits).
Layer makeLayer(const QRect& area);
// The same with pixels left as they were, for a layer about to be written over whole.
Layer makeUninitializedLayer(const QRect& area);

// The part of a layer inside `area`, which must lie within it.
Layer croppedLayer(const Layer& layer, const QRect& area);

// The smallest rectangle (in the target's pixels) holding every pixel of the
// layer that is not fully transparent; empty when there is none.
QRect paintedRect(const Layer& layer);

// A painter on the layer whose coordinates are the target's pixels: draw into
// it exactly as into the target.
void beginLayerPainter(QPainter& painter, Layer& layer);

// Composes the layer onto a target image (the stage, or a parent layer whose
// origin is given) with a blend mode.
void compositeLayer(QImage& target, QPoint targetOrigin, const Layer& layer, swf::BlendMode mode);

// Keeps the content only where the mask layer covers it, in proportion to the
// mask's coverage (its alpha); content outside the mask is cleared. Masks are
// drawn with DrawContext::mask, so their coverage ignores their colours.
void applyMask(Layer& content, const Layer& mask);

// A colour transform on a whole layer (premultiplied-aware).
void applyColorTransform(Layer& layer, const ColorTransform& ct);

}  // namespace tintara::movie::render
