// Readers of bitmap and button characters. Bitmaps are never decoded here:
// the reader keeps spans into the movie's bytes and the declared size, which
// it checks against the caps.

#include <algorithm>
#include <optional>
#include <utility>

#include "movie/swf/reader_context.h"
#include "movie/swf/tag_codes.h"

namespace tintara::movie::swf::reader {

namespace {

// Big-endian reads for JPEG and PNG headers. Neither checks its range, so callers first make sure
// that i + 1 (be16) or i + 3 (be32) lies inside d.
std::uint32_t be16(std::span<const std::uint8_t> d, std::size_t i) { return (std::uint32_t(d[i]) << 8) | d[i + 1]; }
std::uint32_t be32(std::span<const std::uint8_t> d, std::size_t i) { return (be16(d, i) << 16) | be16(d, i + 2); }

// C4, C8 and CC fall in the same marker range but are not frame headers, so reading a size from
// them would give garbage.
bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The frame size in a JPEG stream's headers. Walks the marker segments up to
// the first frame header and stops at the scan data, so it costs only the
// headers. Stray EOI/SOI pairs (as some tools wrote at the start) are stepped over.
std::optional<std::pair<std::uint32_t, std::uint32_t>> jpegSize(std::span<const std::uint8_t> d) {
    std::size_t i = 0;
    while (i + 1 < d.size()) {
        // Not at a marker: move one byte at a time until the next 0xFF.
        if (d[i] != 0xFF) {
            ++i;
            continue;
        }
        const std::uint8_t m = d[i + 1];
        // 0xFF may be repeated as fill before a marker. Moving by one lets the second 0xFF be
        // tried as the marker's start.
        if (m == 0xFF) {
            ++i;
            continue;
        }
        // These codes have no length field, so the two bytes after them must not be taken for one.
        if (m == 0x00 || m == 0x01 || m == 0xD8 || m == 0xD9 || (m >= 0xD0 && m <= 0xD7)) {
            i += 2;
            continue;
        }
        if (i + 4 > d.size()) break;
        const std::size_t length = be16(d, i + 2);
        if (isStartOfFrame(m)) {
            // After the marker come length (2 bytes), precision (1), height (2) and width (2), so
            // the last byte needed is at i + 8. Height is stored first; the pair returned is
            // width, then height.
            if (i + 9 > d.size()) break;
            return std::pair{be16(d, i + 7), be16(d, i + 5)};
        }
        if (m == 0xDA) break;  // scan data follows
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 67
        // puts the next marker at 71. Even a length of 0 moves forward, so the walk ends.
        i += 2 + length;
    }
    return std::nullopt;
}

// JPEG, or the PNG or GIF data that DefineBitsJPEG2 and up may hold instead.
std::optional<std::pair<std::uint32_t, std::uint32_t>> imageSize(std::span<const std::uint8_t> d) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The signature (8 bytes) and the IHDR chunk's length and type (4 each) put the width at 16
    // and the height at 20.
    if (d.size() >= 24 && std::equal(kPng, kPng + 8, d.begin())) return std::pair{be32(d, 16), be32(d, 20)};
    // The version after "GIF" is not looked at; the size that follows it is little-endian.
    if (d.size() >= 10 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F')
        return std::pair{std::uint32_t(d[6] | (d[7] << 8)), std::uint32_t(d[8] | (d[9] << 8))};
    return jpegSize(d);
}

void checkBitmapSize(const ReadContext& ctx, std::uint32_t width, std::uint32_t height) {
    // Widened to 64 bits because a PNG header can declare sides whose product overflows 32. The
    // pixel cap matters even when both sides pass: by default 16384x4000 is refused, being
    // 65,536,000 pixels.
    const std::uint64_t pixels = std::uint64_t(width) * height;
    if (width > ctx.limits.maxBitmapSide || height > ctx.limits.maxBitmapSide ||
        pixels > ctx.limits.maxBitmapPixels)
        throw SwfError("bitmap of " + std::to_string(width) + "x" + std::to_string(height) +
                       " pixels is over the size limit");
}

}  // namespace

BitmapCharacter readDefineBits(ReadContext& ctx, BitReader& r, std::uint16_t code) {
    BitmapCharacter b;
    // readDefinition only peeks at the id, so it is still unread here.
    b.id = r.u16();
    switch (TagCode(code)) {
        case TagCode::DefineBits:
            b.format = BitmapFormat::Jpeg;
            b.usesJpegTables = true;
            b.imageData = r.bytes(r.remaining());
            break;
        case TagCode::DefineBitsJPEG2:
            b.format = BitmapFormat::Jpeg;
            b.imageData = r.bytes(r.remaining());
            break;
        case TagCode::DefineBitsJPEG3:
        case TagCode::DefineBitsJPEG4: {
            b.format = BitmapFormat::JpegAlpha;
            const std::uint32_t alphaOffset = r.u32();
            // 8.8 fixed point: a stored 384 gives 1.5. It must be read before the check below,
            // since the alpha offset counts from the byte after it.
            if (TagCode(code) == TagCode::DefineBitsJPEG4) b.deblocking = r.u16() / 256.0;
            if (alphaOffset > r.remaining()) throw SwfError("alpha data offset past the tag");
            // The offset doubles as the image's length: with 100 bytes left and an offset of 80,
            // the image gets 80 and the alpha plane 20.
            b.imageData = r.bytes(alphaOffset);
            b.alphaData = r.bytes(r.remaining());
            break;
        }
        default: {  // DefineBitsLossless and DefineBitsLossless2
            b.format = TagCode(code) == TagCode::DefineBitsLossless2 ? BitmapFormat::LosslessAlpha
                                                                       : BitmapFormat::Lossless;
            b.losslessFormat = r.u8();
            b.width = r.u16();
            b.height = r.u16();
            // Only format 3 stores this byte; reading it for another would eat the start of the
            // zlib data.
            if (b.losslessFormat == 3) b.colorTableSize = r.u8();
            b.imageData = r.bytes(r.remaining());
            checkBitmapSize(ctx, b.width, b.height);
            return b;
        }
    }
    if (auto size = imageSize(b.imageData)) {
        checkBitmapSize(ctx, size->first, size->second);
        // The check above comes first so that, under the default side cap of 16384, the narrowing
        // loses nothing.
        b.width = std::uint16_t(size->first);
        b.height = std::uint16_t(size->second);
    }
    return b;
}

// ---- buttons -----------------------------------------------------------------------

namespace {

// Returns false at the end mark (a zero flag byte).
bool readButtonRecord(ReadContext& ctx, BitReader& r, int buttonVersion, ButtonRecord& rec) {
    const std::uint8_t flags = r.u8();
    if (flags == 0) return false;
    // Version 1 records have neither field, so these bits are ignored there.
    const bool hasBlendMode = buttonVersion >= 2 && (flags & 0x20);
    const bool hasFilters = buttonVersion >= 2 && (flags & 0x10);
    rec.hitTest = flags & 0x08;
    rec.down = flags & 0x04;
    rec.over = flags & 0x02;
    rec.up = flags & 0x01;
    rec.characterId = r.u16();
    rec.depth = r.u16();
    rec.matrix = readMatrix(r);
    if (buttonVersion >= 2) {
        rec.colorTransform = readColorTransform(r, true);
        if (hasFilters) rec.filters = readFilterList(ctx, r);
        if (hasBlendMode) rec.blendMode = toBlendMode(r.u8());
    }
    return true;
}

void readCondActions(ReadContext& ctx, BitReader& r, ButtonCharacter& b) {
    for (;;) {
        const std::size_t start = r.pos();
        const std::uint16_t size = r.u16();
        ButtonCondAction a;
        // Read as bits, not with u16, so the first byte is the high one: bytes 08 00 give 0x0800,
        // which is OverDownToOverUp.
        a.conditions = std::uint16_t(r.ubits(16));
        // A size of 0 marks the last entry, whose actions fill the rest of the tag. It is the only
        // normal way out of the loop.
        if (size == 0) {
            a.actions = copyBytes(ctx, r.bytes(r.remaining()));
            append(ctx, b.actions, std::move(a));
            return;
        }
        // The size includes the four bytes of size and conditions, so 20 means 16 bytes of actions
        // and 4 means none. A value below 4 would make the subtraction negative.
        if (size < 4 || std::size_t(size) - 4 > r.remaining()) throw SwfError("button condition runs past its tag");
        a.actions = copyBytes(ctx, r.bytes(size - 4));
        append(ctx, b.actions, std::move(a));
        r.seek(start + size);
    }
}

}  // namespace

ButtonCharacter readDefineButton(ReadContext& ctx, BitReader& r, int buttonVersion) {
    ButtonCharacter b;
    b.id = r.u16();
    b.version = buttonVersion;
    std::size_t actionsAt = 0;
    if (buttonVersion >= 2) {
        b.trackAsMenu = r.u8() & 0x01;
        // The offset counts from its own field, not from the tag's start: the field is at 3, so an
        // offset of 40 means position 43. No real target can be 0, which leaves 0 free to mean no
        // actions.
        const std::size_t base = r.pos();
        const std::uint16_t offset = r.u16();
        if (offset != 0) actionsAt = base + offset;
    }
    for (;;) {
        ButtonRecord rec;
        if (!readButtonRecord(ctx, r, buttonVersion, rec)) break;
        append(ctx, b.records, std::move(rec));
    }
    // Version 1 has no offset or conditions: its actions start right after the records' end mark.
    // The entry is added even when it is empty.
    if (buttonVersion < 2) {
        ButtonCondAction a;
        a.conditions = button_condition::OverDownToOverUp;
        a.actions = copyBytes(ctx, r.bytes(r.remaining()));
        append(ctx, b.actions, std::move(a));
        return b;
    }
    if (actionsAt == 0) return b;  // no actions
    // The target may not lie inside the records just read. One exactly at the tag's end is
    // accepted and gives no actions.
    if (actionsAt < r.pos() || actionsAt > r.size()) throw SwfError("button action offset outside the tag");
    r.seek(actionsAt);
    if (!r.atEnd()) readCondActions(ctx, r, b);
    return b;
}

// The caller has already read the button id and passes only version 1 buttons, so transforms
// stored in version 2 records are not overwritten. One transform goes to every record, and a later
// tag for the same button replaces it.
void applyButtonCxform(BitReader& r, ButtonCharacter& button) {
    const ColorTransform cx = readColorTransform(r, false);
    for (auto& rec : button.records) rec.colorTransform = cx;
}

}  // namespace tintara::movie::swf::reader
