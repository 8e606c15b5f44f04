// Readers of fonts (DefineFont 1 to 3, DefineFontInfo 1 and 2), static text
// (DefineText 1 and 2) and edit text (DefineEditText).

#include "movie/swf/reader_context.h"

namespace tintara::movie::swf::reader {

namespace {

// Font names are stored with a length; some tools count a trailing NUL in it.
std::string readFontName(ReadContext& ctx, BitReader& r) {
    auto bytes = r.bytes(r.u8());
    // Built from pointer and length, so a NUL inside the name is kept and the loop below strips
    // trailing ones alone.
    std::string name(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!name.empty() && name.back() == '\0') name.pop_back();
    ctx.chargeBytes(name.size());
    return name;
}

// Reads each glyph's SHAPE from [tableStart + offsets[i], tableStart + ends[i]).
void readGlyphShapes(ReadContext& ctx, const BitReader& r, std::size_t tableStart,
                     const std::vector<std::uint32_t>& offsets, std::uint64_t tableEnd, FontCharacter& font) {
    const std::size_t n = offsets.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Computed in 64 bits so that a large 32-bit offset cannot wrap. Offsets count from
        // tableStart, while tableEnd already counts from the start of the data: with tableStart 2,
        // offsets {4, 10} and tableEnd 30, glyph 0 takes bytes 6 to 11 and glyph 1 takes bytes 12
        // to 29.
        const std::uint64_t begin = tableStart + std::uint64_t(offsets[i]);
        const std::uint64_t end = i + 1 < n ? tableStart + std::uint64_t(offsets[i + 1]) : tableEnd;
        // Equal ends pass as an empty range. Offsets that run backwards or past the data must stop
        // here, because subspan() is undefined for them.
        if (begin > end || end > r.size()) throw SwfError("glyph outside its font");
        // A reader over just this range keeps one glyph from running into the next and leaves the
        // caller's position in r unchanged.
        BitReader glyph(r.data().subspan(std::size_t(begin), std::size_t(end - begin)));
        font.glyphs[i].shape.records = readShape(ctx, glyph, 1);
    }
}

}  // namespace

FontCharacter readDefineFont(ReadContext& ctx, BitReader& r) {
    FontCharacter f;
    f.id = r.u16();
    f.version = 1;
    if (r.atEnd()) return f;  // a device font: no outlines
    const std::size_t tableStart = r.pos();
    const std::uint16_t first = r.u16();
    // The tag stores no glyph count. The shapes follow the table directly, so the first offset is
    // also the table's size in bytes: 6 means three 16-bit entries.
    const std::size_t n = first / 2;
    if (n == 0) return f;
    // The first entry has already been read, hence the + 2: with n = 3 the table needs 6 bytes, of
    // which 4 must still remain.
    if (n * 2 > r.remaining() + 2) throw SwfError("glyph table past the tag");
    std::vector<std::uint32_t> offsets{first};
    for (std::size_t i = 1; i < n; ++i) offsets.push_back(r.u16());
    ctx.charge<Glyph>(n);
    f.glyphs.resize(n);
    readGlyphShapes(ctx, r, tableStart, offsets, r.size(), f);
    return f;
}

FontCharacter readDefineFont23(ReadContext& ctx, BitReader& r, int fontVersion) {
    FontCharacter f;
    f.id = r.u16();
    f.version = fontVersion;
    const std::uint8_t flags = r.u8();
    f.hasLayout = flags & 0x80;
    f.shiftJis = flags & 0x40;
    f.smallText = flags & 0x20;
    f.ansi = flags & 0x10;
    const bool wideOffsets = flags & 0x08;
    f.wideCodes = flags & 0x04;
    f.italic = flags & 0x02;
    f.bold = flags & 0x01;
    f.languageCode = r.u8();
    f.name = readFontName(ctx, r);
    const std::size_t n = r.u16();

    // Offsets are relative to this point, after the glyph count, so the position has to be taken
    // before the first one is read.
    const std::size_t tableStart = r.pos();
    const std::size_t offsetSize = wideOffsets ? 4 : 2;
    // Checked before reserve(), so a count the tag cannot hold fails before memory is set aside
    // for it.
    if (n * offsetSize > r.remaining()) throw SwfError("glyph table past the tag");
    auto readOffset = [&] { return wideOffsets ? r.u32() : std::uint32_t(r.u16()); };
    std::vector<std::uint32_t> offsets;
    offsets.reserve(n);
    for (std::size_t i = 0; i < n; ++i) offsets.push_back(readOffset());
    ctx.charge<Glyph>(n);
    f.glyphs.resize(n);
    // A font without glyphs may stop here (no code table offset either).
    if (r.remaining() < offsetSize) {
        if (n == 0) return f;
        throw SwfError("truncated font");
    }
    // The code table offset is stored like one more glyph offset, right after the others. It
    // doubles as the end of the last glyph.
    const std::uint64_t codeTable = tableStart + std::uint64_t(readOffset());
    if (codeTable > r.size()) throw SwfError("code table outside its font");
    readGlyphShapes(ctx, r, tableStart, offsets, codeTable, f);

    // The shapes were read through separate readers, so r still stands just after the offsets and
    // has to jump over them.
    r.seek(std::size_t(codeTable));
    for (auto& g : f.glyphs) g.code = f.wideCodes ? r.u16() : r.u8();
    if (!f.hasLayout) return f;
    f.ascent = std::int16_t(r.u16());
    f.descent = std::int16_t(r.u16());
    f.leading = r.s16();
    // Layout data is stored by column: every glyph's advance comes first, then every glyph's
    // bounds. Merging the two loops would misread the tag.
    for (auto& g : f.glyphs) g.advance = r.s16();
    for (auto& g : f.glyphs) g.bounds = readRect(r);
    // Some tools leave out the kerning count when there are no pairs.
    const std::size_t kerningCount = r.remaining() >= 2 ? r.u16() : 0;
    for (std::size_t i = 0; i < kerningCount; ++i) {
        KerningRecord k;
        // Kerning pairs use the same width as the code table, so wideCodes decides both.
        k.left = f.wideCodes ? r.u16() : r.u8();
        k.right = f.wideCodes ? r.u16() : r.u8();
        k.adjustment = r.s16();
        append(ctx, f.kerning, k);
    }
    return f;
}

// Completes a font that was read earlier. The tag has no count of its own: one code is read for
// each glyph already in font, so the glyphs must be there first.
void applyFontInfo(ReadContext& ctx, BitReader& r, int infoVersion, FontCharacter& font) {
    font.name = readFontName(ctx, r);
    const std::uint8_t flags = r.u8();
    // The bits are laid out differently from those in readDefineFont23: 0x10 means shiftJis here
    // but ansi there.
    font.smallText = flags & 0x20;
    font.shiftJis = flags & 0x10;
    font.ansi = flags & 0x08;
    font.italic = flags & 0x04;
    font.bold = flags & 0x02;
    font.wideCodes = flags & 0x01;
    if (infoVersion >= 2) font.languageCode = r.u8();
    for (auto& g : font.glyphs) g.code = font.wideCodes ? r.u16() : r.u8();
}

// ---- static text ---------------------------------------------------------------

TextCharacter readDefineText(ReadContext& ctx, BitReader& r, int textVersion) {
    TextCharacter t;
    t.id = r.u16();
    t.version = textVersion;
    t.bounds = readRect(r);
    t.matrix = readMatrix(r);
    const int glyphBits = r.u8();
    const int advanceBits = r.u8();
    // Both sizes come from a whole byte, so values up to 255 can arrive; they are checked once
    // here, before the loop uses them for each glyph.
    if (glyphBits > 32 || advanceBits > 32) throw SwfError("impossible glyph field sizes");
    for (;;) {
        const std::uint8_t head = r.u8();
        if (head == 0) break;
        TextRecord rec;
        std::size_t count;
        // A set high bit marks a record with style changes. Height shares the font's flag but is
        // stored after the offsets, so the two tests of 0x08 cannot be merged. A head of 0x8C
        // gives font id, colour, height, then the glyph count.
        if (head & 0x80) {
            if (head & 0x08) rec.fontId = r.u16();
            if (head & 0x04) rec.color = textVersion >= 2 ? readRgba(r) : readRgb(r);
            if (head & 0x01) rec.xOffset = r.s16();
            if (head & 0x02) rec.yOffset = r.s16();
            if (head & 0x08) rec.height = r.u16();
            count = r.u8();
        } else {
            count = head & 0x7F;  // the oldest movies' glyph-only record
        }
        ctx.charge<GlyphEntry>(count);
        rec.glyphs.resize(count);
        // Entries are packed bit by bit with no padding between them.
        for (auto& g : rec.glyphs) {
            g.index = r.ubits(glyphBits);
            g.advance = r.sbits(advanceBits);
        }
        // The next head byte starts on a byte boundary: three glyphs of 5 + 8 bits use 39 bits,
        // and one bit is skipped.
        r.align();
        append(ctx, t.records, std::move(rec));
    }
    return t;
}

// ---- edit text ------------------------------------------------------------------

EditTextCharacter readDefineEditText(ReadContext& ctx, BitReader& r) {
    EditTextCharacter e;
    e.id = r.u16();
    e.bounds = readRect(r);
    const std::uint8_t f1 = r.u8();
    const std::uint8_t f2 = r.u8();
    // Both flag bytes come before all optional fields, so they are decoded up front; the reads
    // below must keep the order of the file.
    const bool hasText = f1 & 0x80;
    e.wordWrap = f1 & 0x40;
    e.multiline = f1 & 0x20;
    e.password = f1 & 0x10;
    e.readOnly = f1 & 0x08;
    const bool hasTextColor = f1 & 0x04;
    const bool hasMaxLength = f1 & 0x02;
    const bool hasFont = f1 & 0x01;
    const bool hasFontClass = f2 & 0x80;
    e.autoSize = f2 & 0x40;
    const bool hasLayout = f2 & 0x20;
    e.noSelect = f2 & 0x10;
    e.border = f2 & 0x08;
    e.wasStatic = f2 & 0x04;
    e.html = f2 & 0x02;
    e.useOutlines = f2 & 0x01;
    if (hasFont) e.fontId = r.u16();
    if (hasFontClass) e.fontClass = readString(ctx, r);
    // One height serves either way of naming the font, so it is read once even when both flags are
    // set.
    if (hasFont || hasFontClass) e.fontHeight = r.u16();
    if (hasTextColor) e.textColor = readRgba(r);
    if (hasMaxLength) e.maxLength = r.u16();
    if (hasLayout) {
        e.align = r.u8();
        e.leftMargin = r.u16();
        e.rightMargin = r.u16();
        e.indent = r.u16();
        e.leading = r.s16();
    }
    // The variable name has no flag and is read every time, before the optional initial text.
    e.variableName = readString(ctx, r);
    if (hasText) e.initialText = readString(ctx, r);
    return e;
}

}  // namespace tintara::movie::swf::reader
