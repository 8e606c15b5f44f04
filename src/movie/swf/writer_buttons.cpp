// Buttons (DefineButton 1 and 2, DefineButtonCxform) and morph shapes.
#include "movie/swf/writer.h"
#include "movie/swf/writer_records.h"

namespace tintara::movie::swf {

namespace {

// A version 1 record ends after the matrix. Version 2 goes on with a colour transform, then
// filters, then the blend mode, and the reader finds the optional two through the flags. Filters
// and blend modes on a version 1 button are not written.
void writeButtonRecord(BitWriter& b, const ButtonRecord& r, int buttonVersion) {
    const bool v2 = buttonVersion >= 2;
    const bool hasBlend = v2 && r.blendMode.has_value(), hasFilters = v2 && !r.filters.empty();
    // The low four bits are the states, the next two announce the optional parts. A record shown
    // in the up and over states with filters gets 0x10 | 0x02 | 0x01 = 0x13.
    const std::uint32_t flags = (hasBlend ? 0x20 : 0) | (hasFilters ? 0x10 : 0) | (r.hitTest ? 0x08 : 0) |
                                (r.down ? 0x04 : 0) | (r.over ? 0x02 : 0) | (r.up ? 0x01 : 0);
    // A record with no state flags would read as the end of the list.
    if (flags == 0) throw WriterError("a button record needs at least one state");
    b.u8(flags);
    b.u16(r.characterId);
    b.u16(r.depth);
    writeMatrix(b, r.matrix);
    if (!v2) return;
    // No flag covers the colour transform, so version 2 needs one in every record. A default one
    // is written if the record has none.
    writeColorTransform(b, r.colorTransform.value_or(ColorTransform{}), true);
    if (hasFilters) writeFilterList(b, r.filters);
    if (hasBlend) b.u8(std::uint32_t(*r.blendMode));
}

// MORPHFILLSTYLE: start and end paired; the type is the start's.
void writeMorphFill(BitWriter& b, const FillStyle& s, const FillStyle& e) {
    // Only the start style's type is looked at. The end style supplies the colours, matrices and
    // focal point that pair with it, so both should be of the same kind.
    b.u8(std::uint32_t(s.type));
    switch (s.type) {
        case FillType::Solid:
            writeRgba(b, s.color);
            writeRgba(b, e.color);
            return;
        case FillType::LinearGradient:
        case FillType::RadialGradient:
        case FillType::FocalGradient: {
            writeMatrix(b, s.matrix);
            writeMatrix(b, e.matrix);
            const auto& sr = s.gradient.records;
            const auto& er = e.gradient.records;
            // One count serves both gradients and their entries are interleaved, start then end.
            // With unequal lengths the loop would have no partner for some entries.
            if (sr.size() != er.size()) throw WriterError("morph gradients differ in length");
            if (sr.size() > 15) throw WriterError("a gradient holds at most 15 colours");
            // Spread and interpolation are stored once and come from the start gradient; those of
            // the end gradient are not used.
            b.ubits(2, std::uint32_t(s.gradient.spread));
            b.ubits(2, std::uint32_t(s.gradient.interpolation));
            b.ubits(4, std::uint32_t(sr.size()));
            for (std::size_t i = 0; i < sr.size(); ++i) {
                b.u8(sr[i].ratio);
                writeRgba(b, sr[i].color);
                b.u8(er[i].ratio);
                writeRgba(b, er[i].color);
            }
            if (s.type == FillType::FocalGradient) {
                b.fixed8_8(s.gradient.focalPoint);
                b.fixed8_8(e.gradient.focalPoint);
            }
            return;
        }
        // The bitmap is stored once, from the start style, so only its placement can change during
        // the morph.
        default:  // bitmaps
            b.u16(s.bitmapId);
            writeMatrix(b, s.matrix);
            writeMatrix(b, e.matrix);
            return;
    }
}

// Widths are paired, but caps, joins and flags are stored once and come from the start line. What
// follows is either a fill pair or a colour pair, never both, and the fill flag tells the reader
// which.
void writeMorphLine(BitWriter& b, const LineStyle& s, const LineStyle& e, int morphVersion) {
    b.u16(s.width);
    b.u16(e.width);
    if (morphVersion >= 2) {
        b.ubits(2, std::uint32_t(s.startCap));
        b.ubits(2, std::uint32_t(s.join));
        b.flag(s.fill.has_value());
        b.flag(s.noHScale);
        b.flag(s.noVScale);
        b.flag(s.pixelHinting);
        b.ubits(5, 0);
        b.flag(s.noClose);
        b.ubits(2, std::uint32_t(s.endCap));
        if (s.join == JoinStyle::Miter) b.fixed8_8(s.miterLimit);
        if (s.fill) {
            // If the end line has no fill, the start fill is used for both ends and does not
            // change during the morph.
            writeMorphFill(b, *s.fill, e.fill.value_or(*s.fill));
            return;
        }
    }
    // Reached by version 1 lines and by version 2 lines without a fill.
    writeRgba(b, s.color);
    writeRgba(b, e.color);
}

// 0xFF announces a 16-bit count, so it cannot be a count itself. 254 styles take one byte; 255
// styles take three, the marker and then the count.
void writeMorphCount(BitWriter& b, std::size_t n) {
    if (n > 0xFFFF) throw WriterError("too many morph styles");
    if (n < 0xFF) {
        b.u8(std::uint32_t(n));
    } else {
        b.u8(0xFF);
        b.u16(std::uint32_t(n));
    }
}

}  // namespace

// Both versions begin with the id and the records. Version 1 then has one plain block of actions
// that runs to the end of the tag, while version 2 has a chain of blocks, each with its own
// conditions, reached through an offset.
TagWriter& TagWriter::defineButton(const ButtonCharacter& button) {
    const bool v2 = button.version >= 2;
    BitWriter b;
    b.u16(button.id);
    std::size_t offsetAt = 0;
    if (v2) {
        b.u8(button.trackAsMenu ? 1 : 0);
        offsetAt = b.size();
        b.u16(0);  // ActionOffset, patched below
    }
    for (const auto& r : button.records) writeButtonRecord(b, r, button.version);
    b.u8(0);  // end of records
    if (!v2) {
        // Version 1 has room for one block and no conditions, so only the first entry's action
        // bytes are written.
        if (!button.actions.empty()) b.raw(button.actions.front().actions);
        return tag(TagCode::DefineButton, b.bytes());
    }
    if (!button.actions.empty()) {
        // The offset counts from its own field. That field sits at byte 3, after the id and the
        // menu byte, so actions starting at byte 20 give 20 - 3 = 17. For a button without actions
        // it stays 0, which means there are none.
        b.patchU16(offsetAt, std::uint32_t(b.size() - offsetAt));
        for (std::size_t i = 0; i < button.actions.size(); ++i) {
            const auto& a = button.actions[i];
            const bool last = i + 1 == button.actions.size();
            // Counts the size and condition fields, two bytes each, as well as the actions, so it
            // is the distance to the next block. Ten bytes of actions give 14.
            const std::size_t size = 4 + a.actions.size();
            if (!last && size > 0xFFFF) throw WriterError("button action too long");
            // A size of 0 marks the last block, which runs to the end of the tag. That is why the
            // length limit above does not apply to it.
            b.u16(last ? 0 : std::uint32_t(size));
            b.u8(a.conditions >> 8);  // the condition field is read most significant bit first
            b.u8(a.conditions & 0xFF);
            b.raw(a.actions);
        }
    }
    return tag(TagCode::DefineButton2, b.bytes());
}

// This tag has no alpha terms, so the alpha parts of the transform are not written.
TagWriter& TagWriter::defineButtonCxform(std::uint16_t buttonId, const ColorTransform& cx) {
    BitWriter b;
    b.u16(buttonId);
    writeColorTransform(b, cx, false);
    return tag(TagCode::DefineButtonCxform, b.bytes());
}

TagWriter& TagWriter::defineMorphShape(const MorphShapeCharacter& m) {
    // The loops below walk the start arrays and read the end arrays at the same index, and the tag
    // stores one count per pair of arrays.
    if (m.startFills.size() != m.endFills.size() || m.startLines.size() != m.endLines.size())
        throw WriterError("morph start and end styles differ in number");
    const bool v2 = m.version >= 2;
    BitWriter b;
    b.u16(m.id);
    writeRect(b, m.startBounds);
    writeRect(b, m.endBounds);
    if (v2) {
        writeRect(b, m.startEdgeBounds);
        writeRect(b, m.endEdgeBounds);
        b.u8(0);  // reserved and stroke hints
    }
    // The position is remembered because the length of the styles and start edges is known only
    // once they are written.
    const std::size_t offsetAt = b.size();
    b.u32(0);  // offset of the end edges, patched below
    writeMorphCount(b, m.startFills.size());
    for (std::size_t i = 0; i < m.startFills.size(); ++i) writeMorphFill(b, m.startFills[i], m.endFills[i]);
    writeMorphCount(b, m.startLines.size());
    for (std::size_t i = 0; i < m.startLines.size(); ++i)
        writeMorphLine(b, m.startLines[i], m.endLines[i], m.version);
    writeShape(b, m.startEdges, 3, m.startFills.size(), m.startLines.size());
    // Unlike the button's offset, this one counts from the end of its own four bytes. With the
    // field at byte 30 and the end edges at byte 130 it is 130 - 30 - 4 = 96.
    b.patchU32(offsetAt, std::uint32_t(b.size() - offsetAt - 4));
    // The end edges have no style arrays of their own, so the counts are 0 and the index widths
    // follow only from what the records use.
    writeShape(b, m.endEdges, 3, 0, 0);
    return tag(v2 ? TagCode::DefineMorphShape2 : TagCode::DefineMorphShape, b.bytes());
}

}  // namespace tintara::movie::swf
