#pragma once

// Blend modes composing a layer onto what is below it, on premultiplied ARGB32.

#include <QImage>
#include <QPoint>

#include "movie/swf/records.h"

namespace tintara::movie::render {

// Composes src onto dst with its top-left corner at offset (in dst pixels).
// Uses Qt's composition where it computes exactly the mode's formula, and the
// engine's own loops for subtract and invert, which Qt lacks.
void blendImage(QImage& dst, const QImage& src, QPoint offset, swf::BlendMode mode);

// The slow, obviously right form of the same, one pixel at a time in floating
// point, from the formulas of each mode. Kept to check the fast path against.
QRgb blendPixelReference(QRgb dst, QRgb src, swf::BlendMode mode);
void blendImageReference(QImage& dst, const QImage& src, QPoint offset, swf::BlendMode mode);

}  // namespace tintara::movie::render
