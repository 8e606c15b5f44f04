// Fill and line styles and shape records, for DefineShape 1..4, fonts and morph shapes.
#include <algorithm>
#include <initializer_list>

#include "movie/swf/writer_records.h"

namespace tintara::movie::swf {

namespace {

// Alpha is stored from DefineShape3 on; for older shapes it is dropped.
void writeColor(BitWriter& w, const Rgba& c, int shapeVersion) {
    if (shapeVersion >= 3)
        writeRgba(w, c);
    else
        writeRgb(w, c);
}

// Style array counts: one byte, or 0xFF and 16 bits from DefineShape2 on.
void writeStyleCount(BitWriter& w, std::size_t count, int shapeVersion) {
    // 254 styles fit in one byte. 255 would be read as the marker, so it already takes the long
    // form, and DefineShape1, which has no long form, cannot hold it.
    if (count < 0xFF) {
        w.u8(std::uint32_t(count));
        return;
    }
    if (shapeVersion < 2 || count > 0xFFFF) throw WriterError("too many styles for this shape version");
    w.u8(0xFF);
    w.u16(std::uint32_t(count));
}

// The largest fill and line indices in records[from..], up to and including the
// next record with new styles: its own indices still use the old bit counts.
void maxIndices(const std::vector<ShapeRecord>& records, std::size_t from, std::uint32_t& fill, std::uint32_t& line) {
    // Both results are reset first, so records without any style change give 0 for each.
    fill = line = 0;
    for (std::size_t i = from; i < records.size(); ++i) {
        const auto* sc = std::get_if<StyleChange>(&records[i]);
        if (!sc) continue;
        fill = std::max({fill, sc->fill0.value_or(0), sc->fill1.value_or(0)});
        line = std::max(line, sc->line.value_or(0));
        // The test comes after the indices are counted, because the record that brings new styles
        // still writes its own indices with the old widths. Later records are measured separately
        // against the new arrays.
        if (sc->hasNewStyles) break;
    }
}

// Indices start at 1 and 0 means no style, so the count itself must be representable: 3 styles
// need 2 bits, 4 styles need 3. An index above the count widens the field further. The limit of 15
// comes from the 4-bit field that stores the width.
int bitsFor(std::size_t count, std::uint32_t maxIndex) {
    const int n = BitWriter::ubitsFor(std::max(std::uint32_t(count), maxIndex));
    if (n > 15) throw WriterError("style index needs more than 15 bits");
    return n;
}

int fillBitsFrom(std::size_t count, const std::vector<ShapeRecord>& records, std::size_t from) {
    std::uint32_t fill, line;
    maxIndices(records, from, fill, line);
    return bitsFor(count, fill);
}

int lineBitsFrom(std::size_t count, const std::vector<ShapeRecord>& records, std::size_t from) {
    std::uint32_t fill, line;
    maxIndices(records, from, fill, line);
    return bitsFor(count, line);
}

// The 4-bit field holds 0 to 15 and stands for 2 to 17 bits. Small deltas are therefore widened to
// 2 bits, and anything past 17 cannot be stored.
int edgeBits(std::initializer_list<std::int32_t> values) {
    int n = 2;  // the field stores the count minus 2
    for (auto v : values) n = std::max(n, BitWriter::sbitsFor(v));
    if (n > 17) throw WriterError("edge delta needs more than 17 bits");
    return n;
}

// The two widths are references to the counters of writeShapeRecords, so a record with new styles
// changes how all records after it are written. The next argument is the index of the record after
// this one, where the search for the new widths begins.
void writeStyleChange(BitWriter& w, const StyleChange& sc, int& fillBits, int& lineBits, int shapeVersion,
                      const std::vector<ShapeRecord>& records, std::size_t next) {
    // With all five flags clear, the record would be the same six zero bits that end a shape.
    if (!sc.moveTo && !sc.fill0 && !sc.fill1 && !sc.line && !sc.hasNewStyles)
        throw WriterError("a style change that changes nothing would read as the end of the shape");
    if (sc.hasNewStyles && shapeVersion < 2) throw WriterError("new styles need DefineShape2 or later");
    w.flag(false);  // not an edge
    w.flag(sc.hasNewStyles);
    w.flag(sc.line.has_value());
    w.flag(sc.fill1.has_value());
    w.flag(sc.fill0.has_value());
    w.flag(sc.moveTo.has_value());
    if (sc.moveTo) {
        const int n = std::max(BitWriter::sbitsFor(sc.moveTo->first), BitWriter::sbitsFor(sc.moveTo->second));
        if (n > 31) throw WriterError("move needs more than 31 bits");
        w.ubits(5, std::uint32_t(n));
        w.sbits(n, sc.moveTo->first);
        w.sbits(n, sc.moveTo->second);
    }
    // The indices must come before the new styles and use the old widths, since the reader learns
    // the new ones only at the end of this record.
    if (sc.fill0) w.ubits(fillBits, *sc.fill0);
    if (sc.fill1) w.ubits(fillBits, *sc.fill1);
    if (sc.line) w.ubits(lineBits, *sc.line);
    if (sc.hasNewStyles) {
        writeFillStyles(w, sc.newFillStyles, shapeVersion);
        writeLineStyles(w, sc.newLineStyles, shapeVersion);
        // Replaced only after the indices above are written. The new widths are stored right
        // behind the new style arrays and hold until another record brings new styles.
        fillBits = fillBitsFrom(sc.newFillStyles.size(), records, next);
        lineBits = lineBitsFrom(sc.newLineStyles.size(), records, next);
        w.ubits(4, std::uint32_t(fillBits));
        w.ubits(4, std::uint32_t(lineBits));
    }
}

void writeStraightEdge(BitWriter& w, const StraightEdge& e) {
    const int n = edgeBits({e.dx, e.dy});
    w.flag(true);  // edge
    w.flag(true);  // straight
    w.ubits(4, std::uint32_t(n - 2));
    // An edge along one axis stores a single delta and a bit for its direction. For dx 0 and dy
    // -20 the width is 6, stored as 4, followed by a clear general flag, a set vertical flag and
    // six bits of dy.
    const bool general = e.dx != 0 && e.dy != 0;
    w.flag(general);
    if (general) {
        w.sbits(n, e.dx);
        w.sbits(n, e.dy);
    } else {
        // An edge of zero length is neither general nor vertical, so it is written as a horizontal
        // one with a delta of 0.
        const bool vertical = e.dx == 0 && e.dy != 0;
        w.flag(vertical);
        w.sbits(n, vertical ? e.dy : e.dx);
    }
}

void writeCurvedEdge(BitWriter& w, const CurvedEdge& e) {
    // One width covers all four deltas. The control point is relative to the current position and
    // the anchor is relative to the control point.
    const int n = edgeBits({e.controlDx, e.controlDy, e.anchorDx, e.anchorDy});
    w.flag(true);   // edge
    w.flag(false);  // curved
    w.ubits(4, std::uint32_t(n - 2));
    w.sbits(n, e.controlDx);
    w.sbits(n, e.controlDy);
    w.sbits(n, e.anchorDx);
    w.sbits(n, e.anchorDy);
}

}  // namespace

void writeGradient(BitWriter& w, const Gradient& g, bool focal, int shapeVersion) {
    // The count has only 4 bits. The check stands before the first write, so a gradient that is
    // too long writes nothing of itself.
    if (g.records.size() > 15) throw WriterError("a gradient holds at most 15 colours");
    w.ubits(2, std::uint32_t(g.spread));
    w.ubits(2, std::uint32_t(g.interpolation));
    w.ubits(4, std::uint32_t(g.records.size()));
    for (const auto& r : g.records) {
        w.u8(r.ratio);
        writeColor(w, r.color, shapeVersion);
    }
    // The focal point is present only for focal gradients. The reader knows that from the fill
    // type, as there is no flag for it here.
    if (focal) w.fixed8_8(g.focalPoint);
}

// The type byte tells the reader which fields follow, so what each case writes has to match it. A
// bitmap fill has its id before the matrix, while a gradient fill has the matrix first.
void writeFillStyle(BitWriter& w, const FillStyle& f, int shapeVersion) {
    w.u8(std::uint32_t(f.type));
    switch (f.type) {
        case FillType::Solid:
            writeColor(w, f.color, shapeVersion);
            break;
        case FillType::LinearGradient:
        case FillType::RadialGradient:
        case FillType::FocalGradient:
            writeMatrix(w, f.matrix);
            writeGradient(w, f.gradient, f.type == FillType::FocalGradient, shapeVersion);
            break;
        case FillType::RepeatingBitmap:
        case FillType::ClippedBitmap:
        case FillType::NonSmoothedRepeatingBitmap:
        case FillType::NonSmoothedClippedBitmap:
            w.u16(f.bitmapId);
            writeMatrix(w, f.matrix);
            break;
    }
}

void writeFillStyles(BitWriter& w, const std::vector<FillStyle>& fills, int shapeVersion) {
    writeStyleCount(w, fills.size(), shapeVersion);
    for (const auto& f : fills) writeFillStyle(w, f, shapeVersion);
}

// Before DefineShape4 a line is just a width and a colour. From then on two whole bytes of caps,
// joins and flags follow the width, and the colour may give way to a fill.
void writeLineStyles(BitWriter& w, const std::vector<LineStyle>& lines, int shapeVersion) {
    writeStyleCount(w, lines.size(), shapeVersion);
    for (const auto& l : lines) {
        w.u16(l.width);
        if (shapeVersion < 4) {
            writeColor(w, l.color, shapeVersion);
            continue;
        }
        w.ubits(2, std::uint32_t(l.startCap));
        w.ubits(2, std::uint32_t(l.join));
        w.flag(l.fill.has_value());
        w.flag(l.noHScale);
        w.flag(l.noVScale);
        w.flag(l.pixelHinting);
        // Five reserved bits, with noClose and the end cap after them, complete the second byte,
        // so what follows starts on a byte boundary.
        w.ubits(5, 0);
        w.flag(l.noClose);
        w.ubits(2, std::uint32_t(l.endCap));
        // The miter limit has no flag; the reader expects it exactly when the join field says
        // miter.
        if (l.join == JoinStyle::Miter) w.fixed8_8(l.miterLimit);
        // The fill flag above tells the reader which of the two follows. Plain RGBA is right here,
        // as only version 4 lines get this far.
        if (l.fill)
            writeFillStyle(w, *l.fill, shapeVersion);
        else
            writeRgba(w, l.color);
    }
}

// Scans from the first record, so the result holds up to and including the first record with new
// styles. After that writeStyleChange works out new widths itself.
int fillBitsFor(std::size_t fillCount, const std::vector<ShapeRecord>& records) {
    return fillBitsFrom(fillCount, records, 0);
}

int lineBitsFor(std::size_t lineCount, const std::vector<ShapeRecord>& records) {
    return lineBitsFrom(lineCount, records, 0);
}

// The widths must be the ones the caller has just written to the stream. They are taken by value,
// so updates made by new styles stay within this call.
void writeShapeRecords(BitWriter& w, const std::vector<ShapeRecord>& records, int fillBits, int lineBits,
                       int shapeVersion) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        if (const auto* sc = std::get_if<StyleChange>(&r))
            writeStyleChange(w, *sc, fillBits, lineBits, shapeVersion, records, i + 1);
        else if (const auto* se = std::get_if<StraightEdge>(&r))
            writeStraightEdge(w, *se);
        else
            writeCurvedEdge(w, std::get<CurvedEdge>(r));
    }
    // A clear edge flag and five clear state flags mark the end.
    w.ubits(6, 0);  // end record
    w.align();
}

void writeShape(BitWriter& w, const std::vector<ShapeRecord>& records, int shapeVersion, std::size_t fillCount,
                std::size_t lineCount) {
    // Both widths are worked out before anything is written, because they stand ahead of the
    // records they describe. The same numbers go to the stream and to writeShapeRecords, which
    // keeps reader and writer in step.
    const int fillBits = fillBitsFor(fillCount, records), lineBits = lineBitsFor(lineCount, records);
    w.align();
    w.ubits(4, std::uint32_t(fillBits));
    w.ubits(4, std::uint32_t(lineBits));
    writeShapeRecords(w, records, fillBits, lineBits, shapeVersion);
}

// The style arrays come first and their sizes feed the index widths, so the counts passed to
// writeShape must be those of the arrays just written.
void writeShapeWithStyle(BitWriter& w, const Shape& shape) {
    writeFillStyles(w, shape.fillStyles, shape.version);
    writeLineStyles(w, shape.lineStyles, shape.version);
    writeShape(w, shape.records, shape.version, shape.fillStyles.size(), shape.lineStyles.size());
}

}  // namespace tintara::movie::swf
