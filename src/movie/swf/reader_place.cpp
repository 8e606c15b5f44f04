// Readers of the display list's control tags: PlaceObject 1 to 3 and
// RemoveObject 1 and 2.

#include "movie/swf/reader_context.h"

namespace tintara::movie::swf::reader {

namespace {

// This version has no flag byte: id, depth and matrix are read unconditionally, and whether a
// colour transform follows is told by the data left after the matrix. It carries no alpha terms,
// so those keep their defaults.
PlaceObject readPlaceObject1(BitReader& r) {
    PlaceObject p;
    p.version = 1;
    p.characterId = r.u16();
    p.depth = r.u16();
    p.matrix = readMatrix(r);
    if (!r.atEnd()) p.colorTransform = readColorTransform(r, false);
    return p;
}

// PlaceObject2 and 3 share their layout; 3 adds a second flag byte and the
// fields it announces.
PlaceObject readPlaceObject23(ReadContext& ctx, BitReader& r, int placeVersion) {
    PlaceObject p;
    p.version = placeVersion;
    const std::uint8_t f1 = r.u8();
    // Version 2 gets 0 here, which turns off the fields of the second byte, so one sequence of
    // reads serves both versions.
    const std::uint8_t f2 = placeVersion >= 3 ? r.u8() : 0;
    const bool hasClipActions = f1 & 0x80;
    const bool hasClipDepth = f1 & 0x40;
    const bool hasName = f1 & 0x20;
    const bool hasRatio = f1 & 0x10;
    const bool hasColorTransform = f1 & 0x08;
    const bool hasMatrix = f1 & 0x04;
    const bool hasCharacter = f1 & 0x02;
    p.move = f1 & 0x01;
    const bool hasBackground = f2 & 0x40;
    const bool hasVisible = f2 & 0x20;
    const bool hasImage = f2 & 0x10;
    const bool hasClassName = f2 & 0x08;
    const bool hasCacheAsBitmap = f2 & 0x04;
    const bool hasBlendMode = f2 & 0x02;
    const bool hasFilters = f2 & 0x01;

    // The fields follow in a fixed order that differs from the order of the flag bits, and each
    // read starts where the last one ended, so these lines must not be reordered. For f1 = 0x26
    // (name, matrix, character) the reads are depth, id, matrix, name.
    p.depth = r.u16();
    if (hasClassName || (hasImage && hasCharacter)) p.className = readString(ctx, r);
    if (hasCharacter) p.characterId = r.u16();
    if (hasMatrix) p.matrix = readMatrix(r);
    if (hasColorTransform) p.colorTransform = readColorTransform(r, true);
    if (hasRatio) p.ratio = r.u16();
    if (hasName) p.name = readString(ctx, r);
    if (hasClipDepth) p.clipDepth = r.u16();
    if (hasFilters) p.filters = readFilterList(ctx, r);
    if (hasBlendMode) p.blendMode = toBlendMode(r.u8());
    // Some tools set the flag without storing the byte; the flag alone means on.
    if (hasCacheAsBitmap) p.cacheAsBitmap = r.atEnd() ? true : r.u8() != 0;
    if (hasVisible) p.visible = r.u8() != 0;
    if (hasBackground) p.backgroundColor = readRgba(r);
    // This list may end by running out of data instead of by an end mark, so nothing can be read
    // after it.
    if (hasClipActions) p.clipActions = readClipActions(ctx, r);
    return p;
}

}  // namespace

PlaceObject readPlaceObject(ReadContext& ctx, BitReader& r, int placeVersion) {
    return placeVersion == 1 ? readPlaceObject1(r) : readPlaceObject23(ctx, r, placeVersion);
}

// Only version 1 stores the character id; for version 2 the depth alone is read and characterId
// keeps its default.
RemoveObject readRemoveObject(BitReader& r, int removeVersion) {
    RemoveObject o;
    if (removeVersion == 1) o.characterId = r.u16();
    o.depth = r.u16();
    return o;
}

}  // namespace tintara::movie::swf::reader
