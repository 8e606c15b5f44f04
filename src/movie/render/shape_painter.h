#pragma once

#include <optional>

#include <QPainter>
#include <QTransform>

#include "movie/render/bitmap_cache.h"
#include "movie/render/color_transform.h"
#include "movie/render/compiled_shape.h"

namespace tintara::movie::render {

struct DrawContext {
    QTransform matrix;              // shape twips to target pixels
    ColorTransform colorTransform;  // applied to every colour drawn
    BitmapSource* bitmaps = nullptr;
    // Pixels per twip of the stage, for strokes that do not scale with their object.
    double stageScale = 1.0 / 20;
    // Draws every fill and line opaque white: the coverage of a mask.
    bool mask = false;
    // The colour of fills without a style (font glyphs).
    swf::Rgba glyphColor{0, 0, 0, 255};
    // Low quality: edges cover the pixels whose centres they enclose, and bitmaps are not smoothed.
    bool antialias = true;
};

// Draws a compiled shape (anti-aliased unless the context says otherwise). The context's matrix goes after the
// painter's own transform (a layer's offset, for one) and is undone afterwards.
void drawShape(QPainter& painter, const CompiledShape& shape, const DrawContext& context);

// The pen of a line style at a given matrix (exposed for the tests of widths).
QPen linePen(const swf::LineStyle& style, const DrawContext& context);

}  // namespace tintara::movie::render
