// Readers of shapes and morph shapes: style arrays, shape records, DefineShape
// 1 to 4 and DefineMorphShape 1 and 2.

#include "movie/swf/reader_context.h"

namespace tintara::movie::swf::reader {

namespace {

// Colours have an alpha byte only from shape version 3 on; before that, alpha keeps the Rgba
// default.
Rgba readColor(BitReader& r, int shapeVersion) { return shapeVersion >= 3 ? readRgba(r) : readRgb(r); }

// Array counts: one byte, 0xFF meaning a 16-bit count follows (DefineShape 2 and up).
std::size_t readStyleCount(BitReader& r, bool extended) {
    std::size_t n = r.u8();
    // For extended counts the bytes FF 2C 01 mean 300. Without extension 0xFF is simply 255 and no
    // more bytes are read.
    if (n == 0xFF && extended) n = r.u16();
    return n;
}

// This and the three helpers below take 2-bit fields, which can hold values that have no
// enumerator here. Such values fall back to a default instead of refusing the movie: spread 3
// becomes Pad, interpolation 2 or 3 Normal, cap or join 3 Round.
SpreadMode toSpread(std::uint32_t v) { return v <= 2 ? SpreadMode(v) : SpreadMode::Pad; }
InterpolationMode toInterpolation(std::uint32_t v) {
    return v <= 1 ? InterpolationMode(v) : InterpolationMode::Normal;
}
CapStyle toCap(std::uint32_t v) { return v <= 2 ? CapStyle(v) : CapStyle::Round; }
JoinStyle toJoin(std::uint32_t v) { return v <= 2 ? JoinStyle(v) : JoinStyle::Round; }

bool isGradient(std::uint8_t type) { return type == 0x10 || type == 0x12 || type == 0x13; }
bool isBitmap(std::uint8_t type) { return type >= 0x40 && type <= 0x43; }

// The head is one byte of 2 + 2 + 4 bits, so there are at most 15 records and they start on a byte
// boundary. A head of 0x43 means spread 1, interpolation 0 and 3 records. The focal point is
// stored after the records, and only for fill type 0x13.
Gradient readGradient(ReadContext& ctx, BitReader& r, int shapeVersion, bool focal) {
    r.align();
    Gradient g;
    g.spread = toSpread(r.ubits(2));
    g.interpolation = toInterpolation(r.ubits(2));
    const int count = int(r.ubits(4));
    for (int i = 0; i < count; ++i) {
        GradientRecord rec;
        rec.ratio = r.u8();
        rec.color = readColor(r, shapeVersion);
        append(ctx, g.records, rec);
    }
    if (focal) g.focalPoint = r.fixed8_8();
    return g;
}

FillStyle readFillStyle(ReadContext& ctx, BitReader& r, int shapeVersion) {
    FillStyle f;
    const std::uint8_t type = r.u8();
    if (type == 0x00) {
        f.color = readColor(r, shapeVersion);
    } else if (isGradient(type)) {
        f.matrix = readMatrix(r);
        f.gradient = readGradient(ctx, r, shapeVersion, type == 0x13);
    } else if (isBitmap(type)) {
        f.bitmapId = r.u16();
        f.matrix = readMatrix(r);
    } else {
        // A fill style has no length field, so the data after an unknown type cannot be located
        // and reading stops here.
        throw SwfError("unknown fill style type " + std::to_string(type));
    }
    // Only types accepted by one of the branches above get this far, so the cast never sees an
    // unknown value.
    f.type = FillType(type);
    return f;
}

// The flag bits of LineStyle2 and MorphLineStyle2 (after the width).
struct LineFlags {
    CapStyle startCap, endCap;
    JoinStyle join;
    // hasFill is not copied into the LineStyle by applyLineFlags; it only tells the reader whether
    // a fill or a plain colour comes next.
    bool hasFill, noHScale, noVScale, pixelHinting, noClose;
};
// The fields add up to 16 bits, 5 of them unused. The end cap sits at the very end, apart from the
// start cap, so the order of reads matters.
LineFlags readLineFlags(BitReader& r) {
    LineFlags f{};
    f.startCap = toCap(r.ubits(2));
    f.join = toJoin(r.ubits(2));
    f.hasFill = r.flag();
    f.noHScale = r.flag();
    f.noVScale = r.flag();
    f.pixelHinting = r.flag();
    r.ubits(5);
    f.noClose = r.flag();
    f.endCap = toCap(r.ubits(2));
    r.align();
    return f;
}
void applyLineFlags(LineStyle& l, const LineFlags& f) {
    l.startCap = f.startCap;
    l.endCap = f.endCap;
    l.join = f.join;
    l.noHScale = f.noHScale;
    l.noVScale = f.noVScale;
    l.pixelHinting = f.pixelHinting;
    l.noClose = f.noClose;
}

// Before shape version 4 a line is just a width and a colour. From 4 on the flags decide what
// follows: a miter limit only for miter joins, then either a fill or an RGBA colour, never both.
LineStyle readLineStyle(ReadContext& ctx, BitReader& r, int shapeVersion) {
    LineStyle l;
    l.width = r.u16();
    if (shapeVersion < 4) {
        l.color = readColor(r, shapeVersion);
        return l;
    }
    const LineFlags flags = readLineFlags(r);
    applyLineFlags(l, flags);
    // The limit is stored in 1/256 units: 0x0300 is 768 / 256 = 3.0. For other joins the field is
    // absent, and reading it would shift everything after it.
    if (flags.join == JoinStyle::Miter) l.miterLimit = r.u16() / 256.0;
    if (flags.hasFill)
        l.fill = readFillStyle(ctx, r, shapeVersion);
    else
        l.color = readRgba(r);
    return l;
}

// fillBits and lineBits are both input and output: a record that brings new styles also brings new
// index widths, and the caller needs them for the records that follow.
ShapeRecord readStyleChange(ReadContext& ctx, BitReader& r, std::uint32_t flags, int shapeVersion,
                            bool allowNewStyles, int& fillBits, int& lineBits) {
    StyleChange sc;
    if (flags & 0x01) {
        const int n = int(r.ubits(5));
        const std::int32_t x = r.sbits(n);
        const std::int32_t y = r.sbits(n);
        sc.moveTo = std::pair{x, y};
    }
    // These indexes are still stored at the old widths, so they must be read before the new styles
    // below replace fillBits and lineBits. A field whose flag is clear is left unset.
    if (flags & 0x02) sc.fill0 = r.ubits(fillBits);
    if (flags & 0x04) sc.fill1 = r.ubits(fillBits);
    if (flags & 0x08) sc.line = r.ubits(lineBits);
    // When new styles are not allowed the flag is ignored: no arrays are read and the widths stay
    // as they were.
    if ((flags & 0x10) && allowNewStyles) {
        sc.hasNewStyles = true;
        sc.newFillStyles = readFillStyles(ctx, r, shapeVersion);
        sc.newLineStyles = readLineStyles(ctx, r, shapeVersion);
        fillBits = int(r.ubits(4));
        lineBits = int(r.ubits(4));
    }
    return sc;
}

// The stored width is 2 less than the real one, so 4 bits cover widths 2 to 17. The caller has
// already consumed the bit that marks the record as an edge.
ShapeRecord readEdge(BitReader& r) {
    const bool straight = r.flag();
    const int n = int(r.ubits(4)) + 2;
    if (!straight) {
        CurvedEdge e;
        e.controlDx = r.sbits(n);
        e.controlDy = r.sbits(n);
        e.anchorDx = r.sbits(n);
        e.anchorDy = r.sbits(n);
        return e;
    }
    StraightEdge e;
    // A first flag of 1 means both deltas are stored. Otherwise a second flag picks the single
    // one: 1 for vertical (dy), 0 for horizontal (dx), with the other delta keeping its default.
    if (r.flag()) {
        e.dx = r.sbits(n);
        e.dy = r.sbits(n);
    } else if (r.flag()) {
        e.dy = r.sbits(n);
    } else {
        e.dx = r.sbits(n);
    }
    return e;
}

// The first bit of a record tells an edge (1) from a style change (0). The local copies of
// fillBits and lineBits are updated by readStyleChange, so a change of width lasts until the next
// one or the end of the list.
std::vector<ShapeRecord> readRecords(ReadContext& ctx, BitReader& r, int shapeVersion, bool allowNewStyles,
                                     int fillBits, int lineBits) {
    std::vector<ShapeRecord> records;
    // The smallest record is 6 bits; a shape that simply stops at the end of its
    // data (no end record) is taken as ended.
    while (r.bitsRemaining() >= 6) {
        if (r.flag()) {
            append(ctx, records, readEdge(r));
            continue;
        }
        const std::uint32_t flags = r.ubits(5);
        // A style change with no flags set is the end record, six zero bits in all.
        if (flags == 0) break;
        append(ctx, records, readStyleChange(ctx, r, flags, shapeVersion, allowNewStyles, fillBits, lineBits));
    }
    // Morph shapes may hold a second shape directly after this one, and it starts on a byte
    // boundary.
    r.align();
    return records;
}

// ---- morph shapes ----------------------------------------------------------------

struct MorphFill {
    // The data interleaves the two states of a fill; they are split into two complete styles so
    // that each can go into its own list.
    FillStyle start, end;
};

// Colours have alpha in both morph versions. What is stored once (type, spread, interpolation,
// bitmap id) is copied to both states; matrices, ratios, colours and focal points are stored per
// state, start first.
MorphFill readMorphFill(ReadContext& ctx, BitReader& r) {
    MorphFill m;
    const std::uint8_t type = r.u8();
    if (type == 0x00) {
        m.start.color = readRgba(r);
        m.end.color = readRgba(r);
    } else if (isGradient(type)) {
        m.start.matrix = readMatrix(r);
        m.end.matrix = readMatrix(r);
        // Same layout as a shape gradient's first byte, then start/end record pairs.
        const std::uint8_t head = r.u8();
        // A head of 0x52 gives spread 1, interpolation 1 and 2 record pairs.
        m.start.gradient.spread = m.end.gradient.spread = toSpread(head >> 6);
        m.start.gradient.interpolation = m.end.gradient.interpolation = toInterpolation((head >> 4) & 3);
        const int count = head & 0x0F;
        for (int i = 0; i < count; ++i) {
            GradientRecord s, e;
            s.ratio = r.u8();
            s.color = readRgba(r);
            e.ratio = r.u8();
            e.color = readRgba(r);
            // Both lists grow together, so record i of the start gradient belongs with record i of
            // the end gradient.
            append(ctx, m.start.gradient.records, s);
            append(ctx, m.end.gradient.records, e);
        }
        if (type == 0x13) {
            m.start.gradient.focalPoint = r.fixed8_8();
            m.end.gradient.focalPoint = r.fixed8_8();
        }
    } else if (isBitmap(type)) {
        m.start.bitmapId = m.end.bitmapId = r.u16();
        m.start.matrix = readMatrix(r);
        m.end.matrix = readMatrix(r);
    } else {
        throw SwfError("unknown morph fill style type " + std::to_string(type));
    }
    m.start.type = m.end.type = FillType(type);
    return m;
}

// One line gives one entry in startLines and one in endLines, which keeps a line index valid for
// both. Only version 2 has flags, and these and the miter limit are shared by both states.
void readMorphLine(ReadContext& ctx, BitReader& r, int morphVersion, MorphShapeCharacter& out) {
    LineStyle s, e;
    s.width = r.u16();
    e.width = r.u16();
    if (morphVersion >= 2) {
        const LineFlags flags = readLineFlags(r);
        applyLineFlags(s, flags);
        applyLineFlags(e, flags);
        if (flags.join == JoinStyle::Miter) s.miterLimit = e.miterLimit = r.u16() / 256.0;
        if (flags.hasFill) {
            MorphFill f = readMorphFill(ctx, r);
            s.fill = std::move(f.start);
            e.fill = std::move(f.end);
        } else {
            s.color = readRgba(r);
            e.color = readRgba(r);
        }
    } else {
        s.color = readRgba(r);
        e.color = readRgba(r);
    }
    append(ctx, out.startLines, std::move(s));
    append(ctx, out.endLines, std::move(e));
}

}  // namespace

std::vector<FillStyle> readFillStyles(ReadContext& ctx, BitReader& r, int shapeVersion) {
    const std::size_t count = readStyleCount(r, shapeVersion >= 2);
    std::vector<FillStyle> fills;
    // Each style is charged as it is added, not by the count up front; the records of a gradient
    // are charged separately while it is read.
    for (std::size_t i = 0; i < count; ++i) append(ctx, fills, readFillStyle(ctx, r, shapeVersion));
    return fills;
}

std::vector<LineStyle> readLineStyles(ReadContext& ctx, BitReader& r, int shapeVersion) {
    const std::size_t count = readStyleCount(r, shapeVersion >= 2);
    std::vector<LineStyle> lines;
    for (std::size_t i = 0; i < count; ++i) append(ctx, lines, readLineStyle(ctx, r, shapeVersion));
    return lines;
}

std::vector<ShapeRecord> readShapeRecords(ReadContext& ctx, BitReader& r, int shapeVersion, int fillBits,
                                          int lineBits) {
    return readRecords(ctx, r, shapeVersion, true, fillBits, lineBits);
}

// Used where the styles live outside the shape, so new style arrays are not allowed. Each width
// comes from 4 bits, so an index has at most 15 bits.
std::vector<ShapeRecord> readShape(ReadContext& ctx, BitReader& r, int shapeVersion) {
    r.align();
    if (r.atEnd()) return {};  // an empty glyph may have no bytes at all
    const int fillBits = int(r.ubits(4));
    const int lineBits = int(r.ubits(4));
    return readRecords(ctx, r, shapeVersion, false, fillBits, lineBits);
}

ShapeCharacter readDefineShape(ReadContext& ctx, BitReader& r, int shapeVersion) {
    ShapeCharacter c;
    c.id = r.u16();
    Shape& s = c.shape;
    s.version = shapeVersion;
    s.bounds = readRect(r);
    if (shapeVersion >= 4) {
        s.edgeBounds = readRect(r);
        // Five unused bits and three flags fill one byte, so the fill style count starts on a byte
        // boundary.
        r.ubits(5);
        s.usesFillWindingRule = r.flag();
        s.usesNonScalingStrokes = r.flag();
        s.usesScalingStrokes = r.flag();
    }
    s.fillStyles = readFillStyles(ctx, r, shapeVersion);
    s.lineStyles = readLineStyles(ctx, r, shapeVersion);
    // These widths follow the style arrays and apply to the records until a style change brings
    // new ones.
    const int fillBits = int(r.ubits(4));
    const int lineBits = int(r.ubits(4));
    s.records = readShapeRecords(ctx, r, shapeVersion, fillBits, lineBits);
    return c;
}

MorphShapeCharacter readDefineMorphShape(ReadContext& ctx, BitReader& r, int morphVersion) {
    MorphShapeCharacter m;
    m.id = r.u16();
    m.version = morphVersion;
    m.startBounds = readRect(r);
    m.endBounds = readRect(r);
    if (morphVersion >= 2) {
        m.startEdgeBounds = readRect(r);
        m.endEdgeBounds = readRect(r);
        r.u8();  // reserved, non-scaling and scaling stroke hints
    }
    const std::uint32_t endEdgesOffset = r.u32();
    // The offset counts from the byte after the offset field, so the position is taken before the
    // styles are read. With a base of 40 and an offset of 200 the end edges start at 240.
    const std::size_t offsetBase = r.pos();

    const std::size_t fillCount = readStyleCount(r, true);
    // Each fill adds one entry to both lists, so a fill index in the edges picks the matching
    // start and end style.
    for (std::size_t i = 0; i < fillCount; ++i) {
        MorphFill f = readMorphFill(ctx, r);
        append(ctx, m.startFills, std::move(f.start));
        append(ctx, m.endFills, std::move(f.end));
    }
    const std::size_t lineCount = readStyleCount(r, true);
    for (std::size_t i = 0; i < lineCount; ++i) readMorphLine(ctx, r, morphVersion, m);

    // Edges index the morph style arrays; their style changes never bring new arrays.
    m.startEdges = readShape(ctx, r, 3);
    // The end edges start at the stored offset when it points inside the tag
    // after the start edges; otherwise (offset 0 from some tools) right after them.
    if (endEdgesOffset != 0 && offsetBase + endEdgesOffset >= r.pos() &&
        offsetBase + endEdgesOffset <= r.size())
        r.seek(offsetBase + endEdgesOffset);
    // The version passed only matters for new style arrays, which readShape never reads, so 3
    // suits both morph versions. If the reader stands at the end of the tag here, the end edges
    // come out empty.
    m.endEdges = readShape(ctx, r, 3);
    return m;
}

}  // namespace tintara::movie::swf::reader
