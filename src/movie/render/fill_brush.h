#pragma once

#include <QBrush>
#include <QImage>
#include <QTransform>

#include "movie/render/color_transform.h"
#include "movie/swf/records.h"

namespace tintara::movie::render {

// SWF matrices map x' = a*x + c*y + tx, y' = b*x + d*y + ty.
QTransform toQTransform(const swf::Matrix& m);

// Solid and gradient fills as a brush in shape twips, with the colour
// transform applied to the colours (cheaper than to the pixels). Gradients live
// in the 32768-twip square centred on the origin, placed by the fill's matrix.
QBrush solidBrush(const swf::Rgba& color, const ColorTransform& ct);
QBrush gradientBrush(const swf::FillStyle& fill, const ColorTransform& ct);

// A bitmap fill's brush: the bitmap (colour-transformed) placed by the fill's
// matrix, in twips per bitmap pixel. Qt's texture brushes repeat; the painter
// clips clipped fills to the bitmap's rectangle. `border` is how many pixels of
// padding the image has round the bitmap proper (see clampedEdges).
QBrush bitmapBrush(const QImage& bitmap, const swf::FillStyle& fill, const ColorTransform& ct, int border = 0);

// The bitmap one pixel larger on every side, the new pixels copies of the
// nearest edge pixel. A clipped fill drawn from it with smoothing blends its
// edges with themselves, not with the opposite side of a repeating texture.
constexpr int kClampBorder = 1;
QImage clampedEdges(const QImage& bitmap);

bool isGradient(swf::FillType type);
bool isBitmap(swf::FillType type);
bool isClippedBitmap(swf::FillType type);
bool isSmoothedBitmap(swf::FillType type);

}  // namespace tintara::movie::render
