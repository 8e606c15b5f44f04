// Fonts (DefineFont 1 to 3, DefineFontInfo 1 and 2), static text and edit text.
#include <algorithm>

#include "movie/swf/writer.h"
#include "movie/swf/writer_records.h"

namespace tintara::movie::swf {

namespace {

void fontName(BitWriter& b, const std::string& name) {
    if (name.size() > 255) throw WriterError("font name longer than 255 bytes");
    b.u8(std::uint32_t(name.size()));
    b.raw(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

// Glyph outlines use one fill style and no lines, as the authoring tool writes them.
Bytes glyphShape(const Glyph& g) {
    BitWriter b;
    writeShape(b, g.shape.records, 1, 1, 0);
    return b.take();
}

void code(BitWriter& b, std::uint16_t c, bool wide) {
    if (wide)
        b.u16(c);
    else
        b.u8(c);
}

}  // namespace

TagWriter& TagWriter::defineFont(const FontCharacter& f) {
    if (f.glyphs.size() > 0xFFFF) throw WriterError("too many glyphs");
    std::vector<Bytes> shapes;
    for (const auto& g : f.glyphs) shapes.push_back(glyphShape(g));

    BitWriter b;
    b.u16(f.id);
    if (f.version == 1) {
        std::size_t offset = shapes.size() * 2;
        for (const auto& s : shapes) {
            if (offset > 0xFFFF) throw WriterError("font too large for 16-bit offsets");
            b.u16(std::uint32_t(offset));
            offset += s.size();
        }
        for (const auto& s : shapes) b.raw(s);
        return tag(TagCode::DefineFont, b.bytes());
    }
    if (f.version != 2 && f.version != 3) throw WriterError("font version must be 1 to 3");

    const bool wideCodes = f.wideCodes || f.version == 3;
    std::size_t shapeBytes = 0;
    for (const auto& s : shapes) shapeBytes += s.size();
    const bool wideOffsets = (shapes.size() + 1) * 2 + shapeBytes > 0xFFFF;
    b.u8((f.hasLayout ? 0x80 : 0) | (f.shiftJis ? 0x40 : 0) | (f.smallText ? 0x20 : 0) | (f.ansi ? 0x10 : 0) |
         (wideOffsets ? 0x08 : 0) | (wideCodes ? 0x04 : 0) | (f.italic ? 0x02 : 0) | (f.bold ? 0x01 : 0));
    b.u8(f.languageCode);
    fontName(b, f.name);
    b.u16(std::uint32_t(shapes.size()));
    const std::size_t offsetSize = wideOffsets ? 4 : 2;
    std::size_t offset = (shapes.size() + 1) * offsetSize;
    auto writeOffset = [&](std::size_t v) {
        if (wideOffsets)
            b.u32(std::uint32_t(v));
        else
            b.u16(std::uint32_t(v));
    };
    for (const auto& s : shapes) {
        writeOffset(offset);
        offset += s.size();
    }
    writeOffset(offset);  // the code table follows the shapes
    for (const auto& s : shapes) b.raw(s);
    for (const auto& g : f.glyphs) code(b, g.code, wideCodes);
    if (f.hasLayout) {
        b.u16(std::uint16_t(f.ascent));
        b.u16(std::uint16_t(f.descent));
        b.s16(f.leading);
        for (const auto& g : f.glyphs) b.s16(g.advance);
        for (const auto& g : f.glyphs) writeRect(b, g.bounds.value_or(Rect{}));
        if (f.kerning.size() > 0xFFFF) throw WriterError("too many kerning pairs");
        b.u16(std::uint32_t(f.kerning.size()));
        for (const auto& k : f.kerning) {
            code(b, k.left, wideCodes);
            code(b, k.right, wideCodes);
            b.s16(k.adjustment);
        }
    }
    return tag(f.version == 2 ? TagCode::DefineFont2 : TagCode::DefineFont3, b.bytes());
}

TagWriter& TagWriter::defineFontInfo(const FontCharacter& f, int infoVersion) {
    const bool wideCodes = f.wideCodes || infoVersion == 2;  // DefineFontInfo2 always has wide codes
    BitWriter b;
    b.u16(f.id);
    fontName(b, f.name);
    b.u8((f.smallText ? 0x20 : 0) | (f.shiftJis ? 0x10 : 0) | (f.ansi ? 0x08 : 0) | (f.italic ? 0x04 : 0) |
         (f.bold ? 0x02 : 0) | (wideCodes ? 0x01 : 0));
    if (infoVersion == 2) b.u8(f.languageCode);
    for (const auto& g : f.glyphs) code(b, g.code, wideCodes);
    return tag(infoVersion == 2 ? TagCode::DefineFontInfo2 : TagCode::DefineFontInfo, b.bytes());
}

TagWriter& TagWriter::defineText(const TextCharacter& t) {
    int glyphBits = 0, advanceBits = 0;
    for (const auto& r : t.records)
        for (const auto& g : r.glyphs) {
            glyphBits = std::max(glyphBits, BitWriter::ubitsFor(g.index));
            advanceBits = std::max(advanceBits, BitWriter::sbitsFor(g.advance));
        }
    BitWriter b;
    b.u16(t.id);
    writeRect(b, t.bounds);
    writeMatrix(b, t.matrix);
    b.u8(std::uint32_t(glyphBits));
    b.u8(std::uint32_t(advanceBits));
    for (const auto& r : t.records) {
        if (r.glyphs.size() > 255) throw WriterError("a text record holds at most 255 glyphs");
        b.u8(0x80 | (r.fontId ? 0x08 : 0) | (r.color ? 0x04 : 0) | (r.yOffset ? 0x02 : 0) | (r.xOffset ? 0x01 : 0));
        if (r.fontId) b.u16(*r.fontId);
        if (r.color) {
            if (t.version >= 2)
                writeRgba(b, *r.color);
            else
                writeRgb(b, *r.color);
        }
        if (r.xOffset) b.s16(*r.xOffset);
        if (r.yOffset) b.s16(*r.yOffset);
        if (r.fontId) b.u16(r.height.value_or(0));  // the height goes with the font
        b.u8(std::uint32_t(r.glyphs.size()));
        for (const auto& g : r.glyphs) {
            b.ubits(glyphBits, g.index);
            b.sbits(advanceBits, g.advance);
        }
        b.align();
    }
    b.u8(0);  // end of records
    return tag(t.version >= 2 ? TagCode::DefineText2 : TagCode::DefineText, b.bytes());
}

TagWriter& TagWriter::defineEditText(const EditTextCharacter& e) {
    const bool hasLayout = e.align || e.leftMargin || e.rightMargin || e.indent || e.leading;
    BitWriter b;
    b.u16(e.id);
    writeRect(b, e.bounds);
    b.u8((e.initialText ? 0x80 : 0) | (e.wordWrap ? 0x40 : 0) | (e.multiline ? 0x20 : 0) | (e.password ? 0x10 : 0) |
         (e.readOnly ? 0x08 : 0) | (e.textColor ? 0x04 : 0) | (e.maxLength ? 0x02 : 0) | (e.fontId ? 0x01 : 0));
    b.u8((e.fontClass ? 0x80 : 0) | (e.autoSize ? 0x40 : 0) | (hasLayout ? 0x20 : 0) | (e.noSelect ? 0x10 : 0) |
         (e.border ? 0x08 : 0) | (e.wasStatic ? 0x04 : 0) | (e.html ? 0x02 : 0) | (e.useOutlines ? 0x01 : 0));
    if (e.fontId) b.u16(*e.fontId);
    if (e.fontClass) b.cstring(*e.fontClass);
    if (e.fontId || e.fontClass) b.u16(e.fontHeight.value_or(0));
    if (e.textColor) writeRgba(b, *e.textColor);
    if (e.maxLength) b.u16(*e.maxLength);
    if (hasLayout) {
        b.u8(e.align);
        b.u16(e.leftMargin);
        b.u16(e.rightMargin);
        b.u16(e.indent);
        b.s16(e.leading);
    }
    b.cstring(e.variableName);
    if (e.initialText) b.cstring(*e.initialText);
    tag(TagCode::DefineEditText, b.bytes());
    if (!e.advancedAntiAlias && e.gridFit == 1 && e.thickness == 0 && e.sharpness == 0) return *this;
    BitWriter csm;
    csm.u16(e.id);
    csm.u8((e.advancedAntiAlias ? 0x40 : 0) | ((e.gridFit & 7) << 3));
    csm.f32(e.thickness);
    csm.f32(e.sharpness);
    csm.u8(0);
    return tag(TagCode::CSMTextSettings, csm.bytes());
}

}  // namespace tintara::movie::swf
