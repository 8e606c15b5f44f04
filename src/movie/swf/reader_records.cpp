// Readers of the small records shared by many tags: colours, rectangles,
// matrices, colour transforms, filters and clip actions.

#include "movie/swf/reader_context.h"

namespace tintara::movie::swf::reader {

std::vector<std::uint8_t> copyBytes(ReadContext& ctx, std::span<const std::uint8_t> bytes) {
    // Charged before the copy, so a block that would pass the cap throws before its memory is
    // allocated.
    ctx.chargeBytes(bytes.size());
    return {bytes.begin(), bytes.end()};
}

std::string readString(ReadContext& ctx, BitReader& r) {
    std::string s = r.cstring();
    // The length is known only once the string has been read, so here the charge follows the read.
    ctx.chargeBytes(s.size());
    return s;
}

Rgba readRgb(BitReader& r) {
    Rgba c;
    c.r = r.u8();
    c.g = r.u8();
    c.b = r.u8();
    return c;
}

Rgba readRgba(BitReader& r) {
    Rgba c = readRgb(r);
    c.a = r.u8();
    return c;
}

// One 5-bit width serves all four signed values, stored as both x limits and then both y limits.
// With n = 11 the record is 5 + 44 = 49 bits, and the closing align skips to 56, so it takes 7
// bytes.
Rect readRect(BitReader& r) {
    r.align();
    const int n = int(r.ubits(5));
    Rect rect;
    rect.xMin = r.sbits(n);
    rect.xMax = r.sbits(n);
    rect.yMin = r.sbits(n);
    rect.yMax = r.sbits(n);
    r.align();
    return rect;
}

// Up to three pairs, each with its own 5-bit width. Scale and rotation come behind a presence flag
// and keep the Matrix defaults when absent; the translation has no flag and is read every time.
// Without the first two, and with a translation width of 0, the record is 7 bits, padded to one
// byte.
Matrix readMatrix(BitReader& r) {
    r.align();
    Matrix m;
    if (r.flag()) {
        const int n = int(r.ubits(5));
        m.a = r.fbits(n);
        m.d = r.fbits(n);
    }
    if (r.flag()) {
        const int n = int(r.ubits(5));
        m.b = r.fbits(n);
        m.c = r.fbits(n);
    }
    const int n = int(r.ubits(5));
    m.tx = r.sbits(n);
    m.ty = r.sbits(n);
    r.align();
    return m;
}

// The add flag comes first in the data, but the multiply terms precede the add terms, so both
// flags are read before either group. Both groups share the width n. With both flags, alpha and n
// = 9 the record is 6 + 8 * 9 = 78 bits, padded to 10 bytes. Terms that are not stored keep their
// defaults.
ColorTransform readColorTransform(BitReader& r, bool withAlpha) {
    r.align();
    ColorTransform cx;
    const bool hasAdd = r.flag();
    const bool hasMul = r.flag();
    const int n = int(r.ubits(4));
    if (hasMul) {
        // The width comes from 4 bits, so n is at most 15 and the narrowing to 16 bits loses
        // nothing.
        cx.rMul = std::int16_t(r.sbits(n));
        cx.gMul = std::int16_t(r.sbits(n));
        cx.bMul = std::int16_t(r.sbits(n));
        if (withAlpha) cx.aMul = std::int16_t(r.sbits(n));
    }
    if (hasAdd) {
        cx.rAdd = std::int16_t(r.sbits(n));
        cx.gAdd = std::int16_t(r.sbits(n));
        cx.bAdd = std::int16_t(r.sbits(n));
        if (withAlpha) cx.aAdd = std::int16_t(r.sbits(n));
    }
    r.align();
    return cx;
}

// ---- filters ---------------------------------------------------------------------

namespace {

// The flag byte that ends the shadow and glow filters: inner, knockout,
// composite source, then the pass count (4 or 5 bits, with onTop before a 4-bit one).
struct FilterFlags {
    bool inner, knockout, compositeSource, onTop;
    int passes;
};
// Both layouts fill exactly one byte, 3 + 5 bits or 3 + 1 + 4 bits. The byte 0x23 gives
// compositeSource and 3 passes in either layout, with onTop off.
FilterFlags readFilterFlags(BitReader& r, bool hasOnTop) {
    FilterFlags f{};
    f.inner = r.flag();
    f.knockout = r.flag();
    f.compositeSource = r.flag();
    if (hasOnTop) {
        f.onTop = r.flag();
        f.passes = int(r.ubits(4));
    } else {
        f.onTop = false;
        f.passes = int(r.ubits(5));
    }
    r.align();
    return f;
}

DropShadowFilter readDropShadow(BitReader& r) {
    DropShadowFilter f;
    f.color = readRgba(r);
    f.blurX = r.fixed16_16();
    f.blurY = r.fixed16_16();
    f.angle = r.fixed16_16();
    f.distance = r.fixed16_16();
    f.strength = r.fixed8_8();
    const FilterFlags flags = readFilterFlags(r, false);
    f.inner = flags.inner;
    f.knockout = flags.knockout;
    f.compositeSource = flags.compositeSource;
    f.passes = flags.passes;
    return f;
}

BlurFilter readBlur(BitReader& r) {
    BlurFilter f;
    f.blurX = r.fixed16_16();
    f.blurY = r.fixed16_16();
    f.passes = int(r.ubits(5));
    // The pass count fills only 5 bits of its byte; the align drops the other 3 so that the next
    // filter's id is read from a byte boundary.
    r.align();
    return f;
}

GlowFilter readGlow(BitReader& r) {
    GlowFilter f;
    f.color = readRgba(r);
    f.blurX = r.fixed16_16();
    f.blurY = r.fixed16_16();
    f.strength = r.fixed8_8();
    const FilterFlags flags = readFilterFlags(r, false);
    f.inner = flags.inner;
    f.knockout = flags.knockout;
    f.compositeSource = flags.compositeSource;
    f.passes = flags.passes;
    return f;
}

BevelFilter readBevel(BitReader& r) {
    BevelFilter f;
    // The player stores the highlight colour first, whatever the format notes say.
    f.highlightColor = readRgba(r);
    f.shadowColor = readRgba(r);
    f.blurX = r.fixed16_16();
    f.blurY = r.fixed16_16();
    f.angle = r.fixed16_16();
    f.distance = r.fixed16_16();
    f.strength = r.fixed8_8();
    const FilterFlags flags = readFilterFlags(r, true);
    f.inner = flags.inner;
    f.knockout = flags.knockout;
    f.compositeSource = flags.compositeSource;
    f.onTop = flags.onTop;
    f.passes = flags.passes;
    return f;
}

// Serves filter ids 4 and 7, whose layouts are the same; bevel only records which of the two it
// was.
GradientGlowFilter readGradientGlow(ReadContext& ctx, BitReader& r, bool bevel) {
    GradientGlowFilter f;
    f.bevel = bevel;
    const int count = r.u8();
    // The count comes from one byte, so at most 255 records are charged, and that happens before
    // the resize allocates them.
    ctx.charge<GradientRecord>(count);
    f.gradient.resize(count);
    // The colours are stored together, followed by the ratios, hence two passes over the records.
    // A count of 3 means 12 colour bytes and then 3 ratio bytes.
    for (auto& g : f.gradient) g.color = readRgba(r);
    for (auto& g : f.gradient) g.ratio = r.u8();
    f.blurX = r.fixed16_16();
    f.blurY = r.fixed16_16();
    f.angle = r.fixed16_16();
    f.distance = r.fixed16_16();
    f.strength = r.fixed8_8();
    const FilterFlags flags = readFilterFlags(r, true);
    f.inner = flags.inner;
    f.knockout = flags.knockout;
    f.compositeSource = flags.compositeSource;
    f.onTop = flags.onTop;
    f.passes = flags.passes;
    return f;
}

ConvolutionFilter readConvolution(ReadContext& ctx, BitReader& r) {
    ConvolutionFilter f;
    f.matrixX = r.u8();
    f.matrixY = r.u8();
    f.divisor = r.f32();
    f.bias = r.f32();
    const std::size_t n = std::size_t(f.matrixX) * std::size_t(f.matrixY);
    // Two bytes can ask for up to 255 * 255 = 65025 cells. Checking that the tag really holds 4
    // bytes for each of them refuses a false size before anything is charged or allocated.
    if (n * 4 > r.remaining()) throw SwfError("truncated convolution filter");
    ctx.charge<float>(n);
    f.matrix.resize(n);
    for (auto& v : f.matrix) v = r.f32();
    f.defaultColor = readRgba(r);
    // Six unused bits plus the two flags make up a whole byte, so no align is needed before the
    // next filter.
    r.ubits(6);
    f.clamp = r.flag();
    f.preserveAlpha = r.flag();
    return f;
}

ColorMatrixFilter readColorMatrix(BitReader& r) {
    ColorMatrixFilter f;
    for (float& v : f.matrix) v = r.f32();
    return f;
}

// A filter carries no length of its own, so an unknown id cannot be skipped: the start of the next
// filter would not be known. The whole list is refused instead.
Filter readFilter(ReadContext& ctx, BitReader& r) {
    const int id = r.u8();
    switch (id) {
        case 0: return readDropShadow(r);
        case 1: return readBlur(r);
        case 2: return readGlow(r);
        case 3: return readBevel(r);
        case 4: return readGradientGlow(ctx, r, false);
        case 5: return readConvolution(ctx, r);
        case 6: return readColorMatrix(r);
        case 7: return readGradientGlow(ctx, r, true);
        default: throw SwfError("unknown filter " + std::to_string(id));
    }
}

}  // namespace

std::vector<Filter> readFilterList(ReadContext& ctx, BitReader& r) {
    const int count = r.u8();
    std::vector<Filter> filters;
    // This charges the Filter element itself; gradient records and convolution cells were already
    // charged inside readFilter.
    for (int i = 0; i < count; ++i) append(ctx, filters, readFilter(ctx, r));
    return filters;
}

// ---- clip actions -----------------------------------------------------------------

std::vector<ClipAction> readClipActions(ReadContext& ctx, BitReader& r) {
    // Event masks are 16 bits before SWF 6 and 32 bits from then on, in the same
    // bit order, so the same clip_event bits describe both.
    const bool wide = ctx.version >= 6;
    auto readEvents = [&] { return wide ? r.u32() : std::uint32_t(r.u16()); };
    r.u16();         // reserved
    // The value is not kept, but it has to be read, at the width for this version, to reach the
    // first record.
    readEvents();    // all events: the union of the records' masks
    std::vector<ClipAction> actions;
    for (;;) {
        // Some tools end the tag without the end mark.
        if (r.remaining() < (wide ? 4u : 2u)) break;
        const std::uint32_t events = readEvents();
        // An empty event mask is the end mark, and no size follows it.
        if (events == 0) break;
        const std::uint32_t size = r.u32();
        if (size > r.remaining()) throw SwfError("clip action runs past its tag");
        // The body gets a reader of its own, limited to size bytes, so r already stands at the
        // next record and a key code can't be taken from beyond this one.
        BitReader body(r.bytes(size));
        ClipAction a;
        a.events = events;
        // The key code counts towards size: with size 10 and KeyPress set, one byte is the key and
        // the other 9 are the actions.
        if (events & clip_event::KeyPress) a.keyCode = body.u8();
        a.actions = copyBytes(ctx, body.bytes(body.remaining()));
        append(ctx, actions, std::move(a));
    }
    return actions;
}

}  // namespace tintara::movie::swf::reader
