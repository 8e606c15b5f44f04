#pragma once

// Encoders for the records inside tags (rectangles, matrices, styles, shape
// records, filters, clip actions). Each uses the fewest bits the format allows,
// as the authoring tool does, and throws WriterError for values it cannot hold.

#include <vector>

#include "movie/swf/bit_writer.h"
#include "movie/swf/records.h"

namespace tintara::movie::swf {

void writeRgb(BitWriter& w, const Rgba& c);
void writeRgba(BitWriter& w, const Rgba& c);
void writeRect(BitWriter& w, const Rect& r);
void writeMatrix(BitWriter& w, const Matrix& m);
void writeColorTransform(BitWriter& w, const ColorTransform& cx, bool withAlpha);

// shapeVersion is that of DefineShape (1..4): it decides RGB or RGBA, the
// extended counts and LineStyle2.
void writeGradient(BitWriter& w, const Gradient& g, bool focal, int shapeVersion);
void writeFillStyle(BitWriter& w, const FillStyle& f, int shapeVersion);
void writeFillStyles(BitWriter& w, const std::vector<FillStyle>& fills, int shapeVersion);
void writeLineStyles(BitWriter& w, const std::vector<LineStyle>& lines, int shapeVersion);

// Shape records up to and including the end record, starting with the given
// style bit counts (SHAPE in fonts and morph shapes, the tail of SHAPEWITHSTYLE).
void writeShapeRecords(BitWriter& w, const std::vector<ShapeRecord>& records, int fillBits, int lineBits,
                       int shapeVersion);
// The bit counts the records need for the given style arrays: enough for every
// style and for every index the records use before their first new styles.
int fillBitsFor(std::size_t fillCount, const std::vector<ShapeRecord>& records);
int lineBitsFor(std::size_t lineCount, const std::vector<ShapeRecord>& records);
// SHAPE: the two bit counts (for styles arrays of the given sizes kept
// elsewhere: a font's one fill, a morph shape's arrays), then the records.
void writeShape(BitWriter& w, const std::vector<ShapeRecord>& records, int shapeVersion, std::size_t fillCount,
                std::size_t lineCount);
// SHAPEWITHSTYLE.
void writeShapeWithStyle(BitWriter& w, const Shape& shape);

void writeFilter(BitWriter& w, const Filter& f);
void writeFilterList(BitWriter& w, const std::vector<Filter>& filters);

// CLIPACTIONS; event masks take 2 bytes before SWF 6 and 4 from then on.
void writeClipActions(BitWriter& w, const std::vector<ClipAction>& actions, int swfVersion);

}  // namespace tintara::movie::swf
