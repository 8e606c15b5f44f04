#pragma once

// A shape turned into paths once, ready to draw at any matrix: per fill style
// one closed region, per line style one stroked path, in shape twips.

#include <memory>
#include <vector>

#include <QPainterPath>
#include <QRectF>
#include <QSize>

#include "movie/swf/records.h"

namespace tintara::movie::render {

struct CompiledFill {
    swf::FillStyle style;
    bool hasStyle = true;  // false for font glyphs, whose only fill takes the text colour
    QPainterPath path;
    // Edges this fill shares with a fill drawn after it. Stroked a pixel wide in
    // the fill's own colour, they close the hairline seam that anti-aliasing
    // leaves between two fills meeting on an edge; the later fill covers the rest.
    QPainterPath seams;
    // Clipped bitmap fills: the path within the bitmap's rectangle, made on the
    // first draw (the bitmap's size is known only then).
    mutable QPainterPath clippedPath;
    mutable QSize clippedFor;
};

struct CompiledLine {
    swf::LineStyle style;
    QPainterPath path;
};

// A shape's styles change at each record with new styles; each such group is
// drawn fills first, then lines, before the next group.
struct CompiledLayer {
    std::vector<CompiledFill> fills;
    std::vector<CompiledLine> lines;
};

struct CompiledShape {
    std::vector<CompiledLayer> layers;
    QRectF bounds;  // twips, from the edges (lines' widths not included)
};

// Builds the regions from Flash's edge records: every edge has the fill on its
// left (fill0) and on its right (fill1); an edge is added to fill1 as it runs
// and to fill0 reversed, then each fill's edges are joined end to start into
// closed contours. Regions are filled even-odd unless the shape asks for the
// non-zero winding rule.
CompiledShape compileShape(const swf::Shape& shape);

// Glyph outlines: the same, with every fill index meaning the text colour.
CompiledShape compileGlyph(const swf::Shape& glyph);

}  // namespace tintara::movie::render
