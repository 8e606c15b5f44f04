/*
 * Turns the movie model into SWF bytes. A method typically fills a local BitWriter with a tag's
 * body and passes it to tag(), which goes through rawTag() to put a header in front and append
 * both to the writer's stream. define(), control() and frame() take whole model values and pass
 * them on to the methods for single tags. Tags land in call order, so a caller writes things in
 * the order the movie should hold them. Two pieces of state outlive a call: the count of frames
 * shown and whether End was written, both used when a sprite or the whole file is closed.
 */
#include "movie/swf/writer.h"

#include <algorithm>
#include <cstdlib>

#include <zlib.h>

#include "movie/swf/assembler.h"
#include "movie/swf/writer_records.h"

namespace tintara::movie::swf {

TagWriter& TagWriter::rawTag(std::uint16_t code, std::span<const std::uint8_t> body, bool longHeader) {
    // The header word keeps the code in its upper 10 bits and a length in its lower 6, so 1023 is
    // the largest code that fits.
    if (code > 0x3FF) throw WriterError("tag code above 1023");
    if (body.size() > 0xFFFFFFFFu) throw WriterError("tag too long");
    // Length 63 is the mark for the long form, so a body of exactly 63 bytes already needs it.
    // Code 2 with 10 bytes gives 0x008A; in the long form the word is 0x00BF and a 32-bit length
    // follows.
    if (body.size() < 0x3F && !longHeader) {
        out_.u16((std::uint32_t(code) << 6) | std::uint32_t(body.size()));
    } else {
        out_.u16((std::uint32_t(code) << 6) | 0x3F);
        out_.u32(std::uint32_t(body.size()));
    }
    out_.raw(body);
    return *this;
}

TagWriter& TagWriter::define(const Character& c) {
    std::visit(
        [&](const auto& ch) {
            using T = std::decay_t<decltype(ch)>;
            // The branches are chosen at compile time for each alternative of Character. The last
            // else takes the one left over, so a new alternative needs its own branch before it.
            if constexpr (std::is_same_v<T, ShapeCharacter>)
                defineShape(ch.id, ch.shape);
            else if constexpr (std::is_same_v<T, MorphShapeCharacter>)
                defineMorphShape(ch);
            else if constexpr (std::is_same_v<T, BitmapCharacter>)
                defineBitmap(ch);
            else if constexpr (std::is_same_v<T, SpriteCharacter>)
                defineSprite(ch);
            else if constexpr (std::is_same_v<T, ButtonCharacter>)
                defineButton(ch);
            else if constexpr (std::is_same_v<T, FontCharacter>)
                defineFont(ch);
            else if constexpr (std::is_same_v<T, TextCharacter>)
                defineText(ch);
            else
                defineEditText(ch);
        },
        c);
    return *this;
}

TagWriter& TagWriter::defineShape(std::uint16_t id, const Shape& shape) {
    static constexpr TagCode codes[] = {TagCode::DefineShape, TagCode::DefineShape2, TagCode::DefineShape3,
                                        TagCode::DefineShape4};
    // Must come before the lookup at the end, which indexes codes with version - 1.
    if (shape.version < 1 || shape.version > 4) throw WriterError("shape version must be 1 to 4");
    BitWriter b;
    b.u16(id);
    writeRect(b, shape.bounds);
    if (shape.version == 4) {
        writeRect(b, shape.edgeBounds);
        // Five zero bits and the three flags make up exactly one byte.
        b.ubits(5, 0);
        b.flag(shape.usesFillWindingRule);
        b.flag(shape.usesNonScalingStrokes);
        b.flag(shape.usesScalingStrokes);
    }
    writeShapeWithStyle(b, shape);
    return tag(codes[shape.version - 1], b.bytes());
}

TagWriter& TagWriter::defineSprite(std::uint16_t id, const SpriteWriter& sprite) {
    BitWriter b;
    b.u16(id);
    b.u16(sprite.frameCount());
    b.raw(sprite.tagBytes());
    // End has code 0 and length 0, which makes two zero bytes. It is left out when the sprite
    // called end() itself, so the stream does not get a second one.
    if (!sprite.hasEnd()) b.u16(0);  // End
    return tag(TagCode::DefineSprite, b.bytes());
}

TagWriter& TagWriter::defineSprite(std::uint16_t id, const std::function<void(SpriteWriter&)>& build) {
    // The nested writer takes over the SWF version, because place() passes it on when it writes
    // clip actions.
    SpriteWriter s(version_);
    build(s);
    return defineSprite(id, s);
}

TagWriter& TagWriter::defineSprite(const SpriteCharacter& s) {
    SpriteWriter sw(version_);
    for (const auto& f : s.frames) sw.frame(f);
    // The model's count replaces the number of ShowFrame tags just written, so a sprite whose
    // stored count differs from its frames keeps that count.
    sw.setFrameCount(s.frameCount);
    return defineSprite(s.id, sw);
}

// ---- control tags ----

TagWriter& TagWriter::place(const PlaceObject& p) {
    BitWriter b;
    // The first version has no flags byte: character and matrix have fixed places, so a missing
    // character is an error and a missing matrix is written as the identity. A colour transform is
    // simply added at the end when there is one.
    if (p.version == 1) {
        if (!p.characterId) throw WriterError("PlaceObject needs a character");
        b.u16(*p.characterId);
        b.u16(p.depth);
        writeMatrix(b, p.matrix.value_or(Matrix{}));
        if (p.colorTransform) writeColorTransform(b, *p.colorTransform, false);
        return tag(TagCode::PlaceObject, b.bytes());
    }
    if (p.version != 2 && p.version != 3) throw WriterError("PlaceObject version must be 1 to 3");
    const bool v3 = p.version == 3;
    // Each bit announces an optional field written further down; bits and writes must stay in
    // step, or a reader loses its place. The result of placement() sets just the character bit,
    // 0x02.
    std::uint32_t flags = (p.clipActions.empty() ? 0 : 0x80) | (p.clipDepth ? 0x40 : 0) | (p.name ? 0x20 : 0) |
                          (p.ratio ? 0x10 : 0) | (p.colorTransform ? 0x08 : 0) | (p.matrix ? 0x04 : 0) |
                          (p.characterId ? 0x02 : 0) | (p.move ? 0x01 : 0);
    b.u8(flags);
    if (v3) {
        // The optionals are tested for presence, not value: visible = false still sets 0x20 and is
        // later written as a 0 byte.
        std::uint32_t flags2 = (p.backgroundColor ? 0x40 : 0) | (p.visible ? 0x20 : 0) | (p.className ? 0x08 : 0) |
                               (p.cacheAsBitmap ? 0x04 : 0) | (p.blendMode ? 0x02 : 0) | (p.filters ? 0x01 : 0);
        b.u8(flags2);
    } else if (p.className || p.filters || p.blendMode || p.cacheAsBitmap || p.visible || p.backgroundColor) {
        // Version 2 has no second flags byte to announce these fields, so they are refused instead
        // of being dropped silently.
        throw WriterError("PlaceObject2 cannot hold PlaceObject3 fields");
    }
    // From here on the order of the fields is fixed by the format and differs from the order of
    // the bits: the class name, for one, comes before the character id.
    b.u16(p.depth);
    if (v3 && p.className) b.cstring(*p.className);
    if (p.characterId) b.u16(*p.characterId);
    if (p.matrix) writeMatrix(b, *p.matrix);
    if (p.colorTransform) writeColorTransform(b, *p.colorTransform, true);
    if (p.ratio) b.u16(*p.ratio);
    if (p.name) b.cstring(*p.name);
    if (p.clipDepth) b.u16(*p.clipDepth);
    if (v3) {
        if (p.filters) writeFilterList(b, *p.filters);
        if (p.blendMode) b.u8(std::uint32_t(*p.blendMode));
        if (p.cacheAsBitmap) b.u8(*p.cacheAsBitmap ? 1 : 0);
        if (p.visible) b.u8(*p.visible ? 1 : 0);
        if (p.backgroundColor) writeRgba(b, *p.backgroundColor);
    }
    if (!p.clipActions.empty()) writeClipActions(b, p.clipActions, version_);
    return tag(v3 ? TagCode::PlaceObject3 : TagCode::PlaceObject2, b.bytes());
}

TagWriter& TagWriter::remove(std::uint16_t depth) {
    BitWriter b;
    b.u16(depth);
    return tag(TagCode::RemoveObject2, b.bytes());
}

TagWriter& TagWriter::remove(const RemoveObject& r) {
    // A removal that names no character takes the shorter RemoveObject2 form, which holds the
    // depth alone.
    if (!r.characterId) return remove(r.depth);
    BitWriter b;
    b.u16(*r.characterId);
    b.u16(r.depth);
    return tag(TagCode::RemoveObject, b.bytes());
}

TagWriter& TagWriter::showFrame() {
    // This count is the default frame count of the sprite or movie. A ShowFrame written through
    // tag() or rawTag() is not included.
    ++frames_;
    return tag(TagCode::ShowFrame, {});
}

TagWriter& TagWriter::frameLabel(const std::string& name, bool namedAnchor) {
    BitWriter b;
    b.cstring(name);
    // The extra byte is written for named anchors alone; a plain label ends with its name.
    if (namedAnchor) b.u8(1);
    return tag(TagCode::FrameLabel, b.bytes());
}

TagWriter& TagWriter::backgroundColor(const Rgba& c) {
    BitWriter b;
    writeRgb(b, c);
    return tag(TagCode::SetBackgroundColor, b.bytes());
}

TagWriter& TagWriter::scriptLimits(const ScriptLimits& limits) {
    BitWriter b;
    b.u16(limits.maxRecursionDepth);
    b.u16(limits.timeoutSeconds);
    return tag(TagCode::ScriptLimits, b.bytes());
}

TagWriter& TagWriter::fileAttributes(std::uint32_t flags) {
    BitWriter b;
    b.u32(flags);
    return tag(TagCode::FileAttributes, b.bytes());
}

namespace {

void writeAssetList(BitWriter& b, const std::vector<ExportedAsset>& assets) {
    // The list starts with a 16-bit count, so more than 65535 entries cannot be stored.
    if (assets.size() > 0xFFFF) throw WriterError("too many assets");
    b.u16(std::uint32_t(assets.size()));
    for (const auto& a : assets) {
        b.u16(a.characterId);
        b.cstring(a.name);
    }
}

}  // namespace

TagWriter& TagWriter::exportAssets(const std::vector<ExportedAsset>& assets) {
    BitWriter b;
    writeAssetList(b, assets);
    return tag(TagCode::ExportAssets, b.bytes());
}

TagWriter& TagWriter::importAssets(const ImportedAssets& imports, int version) {
    BitWriter b;
    b.cstring(imports.url);
    if (version == 2) {
        b.u8(1);  // reserved, always 1
        b.u8(0);  // reserved
    }
    writeAssetList(b, imports.assets);
    return tag(version == 2 ? TagCode::ImportAssets2 : TagCode::ImportAssets, b.bytes());
}

TagWriter& TagWriter::doAction(std::span<const std::uint8_t> actions) { return tag(TagCode::DoAction, actions); }

TagWriter& TagWriter::doAction(const Assembler& a) { return doAction(a.bytes()); }

TagWriter& TagWriter::doInitAction(std::uint16_t spriteId, std::span<const std::uint8_t> actions) {
    BitWriter b;
    b.u16(spriteId);
    b.raw(actions);
    return tag(TagCode::DoInitAction, b.bytes());
}

TagWriter& TagWriter::doInitAction(std::uint16_t spriteId, const Assembler& a) {
    return doInitAction(spriteId, a.bytes());
}

TagWriter& TagWriter::control(const ControlTag& t) {
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            // Works like define(): the last else takes the remaining alternative, whose spriteId
            // and actions go to doInitAction().
            if constexpr (std::is_same_v<T, PlaceObject>)
                place(c);
            else if constexpr (std::is_same_v<T, RemoveObject>)
                remove(c);
            else if constexpr (std::is_same_v<T, DoAction>)
                doAction(c.actions);
            else
                doInitAction(c.spriteId, c.actions);
        },
        t);
    return *this;
}

TagWriter& TagWriter::frame(const Frame& f) {
    // ShowFrame closes the frame, so labels and tags have to be written before it to belong to
    // this one.
    for (const auto& l : f.labels) frameLabel(l);
    for (const auto& t : f.tags) control(t);
    return showFrame();
}

TagWriter& TagWriter::end() {
    // Remembered so that finish() or defineSprite() does not append another End.
    ended_ = true;
    return tag(TagCode::End, {});
}

// ---- the file ----

Bytes MovieWriter::finish() {
    BitWriter body;  // everything after the 8-byte header
    writeRect(body, options_.stage);
    // The rate is stored in 8.8 fixed point, rounded to the nearest step: 24 becomes 6144
    // (0x1800), and 29.97 becomes 7672.
    body.u16(std::uint32_t(std::lround(options_.frameRate * 256.0)) & 0xFFFF);
    body.u16(options_.frameCount.value_or(framesWritten()));
    body.raw(tagBytes());
    if (!ended()) body.u16(0);  // End

    // Counts the 8 header bytes and the body before compression, also in a compressed file, so it
    // can be larger than the file itself.
    const std::uint32_t length = options_.fileLength.value_or(std::uint32_t(8 + body.size()));
    BitWriter file;
    // The signature reads CWS or FWS. These first 8 bytes stay uncompressed, since they tell a
    // reader whether to inflate the rest.
    file.u8(options_.compressed ? 'C' : 'F');
    file.u8('W');
    file.u8('S');
    file.u8(options_.version);
    file.u32(length);
    if (options_.compressed)
        file.raw(zlibCompress(body.bytes()));
    else
        file.raw(body.bytes());
    // take() empties the local writer, not this object: the tag stream and the options are left as
    // they were, so finish() can be called again.
    return file.take();
}

Bytes zlibCompress(std::span<const std::uint8_t> data) {
    // compressBound() gives the largest possible result, so the buffer is big enough for any
    // input. compress2() then replaces size with the length really used, and the vector is cut to
    // it below.
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw WriterError("zlib compression failed");
    out.resize(size);
    return out;
}

// ---- conveniences ----

std::vector<ShapeRecord> rectangleRecords(const Rect& r, std::uint32_t fill1, std::uint32_t line) {
    StyleChange start;
    start.moveTo = std::pair{r.xMin, r.yMin};
    // Index 0 leaves the field unset, so the record carries no fill or line change at all.
    if (fill1) start.fill1 = fill1;
    if (line) start.line = line;
    const std::int32_t w = r.xMax - r.xMin, h = r.yMax - r.yMin;
    std::vector<ShapeRecord> records{start};
    // Goes right, down, left and up, back to the starting corner. With y pointing down this is
    // clockwise, so the inside lies on the right of every edge, the side that fill1 paints.
    appendStraightEdge(records, w, 0);
    appendStraightEdge(records, 0, h);
    appendStraightEdge(records, -w, 0);
    appendStraightEdge(records, 0, -h);
    return records;
}

void appendStraightEdge(std::vector<ShapeRecord>& records, std::int32_t dx, std::int32_t dy) {
    constexpr std::int64_t kMaxStep = 65535;  // the largest delta of a 17-bit edge field
    // Widened before abs(), because the most negative 32-bit value has no positive counterpart in
    // 32 bits.
    const std::int64_t longest = std::max(std::abs(std::int64_t(dx)), std::abs(std::int64_t(dy)));
    // Rounds up, with at least one piece: 65535 gives 1, 100000 gives 2, and a zero-length edge
    // still gives one record.
    const std::int64_t pieces = std::max<std::int64_t>(1, (longest + kMaxStep - 1) / kMaxStep);
    // Each piece ends on the true line, so the pieces add up to the whole edge exactly.
    for (std::int64_t i = 0; i < pieces; ++i) {
        // Each delta is the difference of two rounded positions along the edge. For dx = 100000
        // and dy = 5 in two pieces this gives (50000, 2) and (50000, 3); rounding 5 / 2 on its own
        // each time would lose a twip.
        records.push_back(StraightEdge{std::int32_t(dx * (i + 1) / pieces - dx * i / pieces),
                                       std::int32_t(dy * (i + 1) / pieces - dy * i / pieces)});
    }
}

Shape rectangleShape(const Rect& r, const Rgba& fill, int version) {
    Shape s;
    s.version = version;
    s.bounds = r;
    // There is no outline to widen the shape, so the edge bounds equal the shape bounds.
    if (version == 4) s.edgeBounds = r;
    s.fillStyles = {solidFill(fill)};
    // Fill index 1 is the single style set above, as indices are 1-based.
    s.records = rectangleRecords(r, 1);
    return s;
}

FillStyle solidFill(const Rgba& c) {
    FillStyle f;
    f.type = FillType::Solid;
    f.color = c;
    return f;
}

PlaceObject placement(std::uint16_t depth, std::uint16_t characterId) {
    // The defaults give version 2 with move unset, so this places a new object and does not change
    // one already at the depth.
    PlaceObject p;
    p.depth = depth;
    p.characterId = characterId;
    return p;
}

FillStyle bitmapFill(std::uint16_t bitmapId, const Matrix& m, FillType type) {
    FillStyle f;
    f.type = type;
    f.bitmapId = bitmapId;
    f.matrix = m;
    return f;
}

}  // namespace tintara::movie::swf
