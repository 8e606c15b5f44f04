#pragma once

// Internal to the reader: what every part of it shares while one movie is read
// (its version, its caps and what the model has cost so far), and the readers
// of the records inside tags. Each reader takes a BitReader limited to its tag.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "movie/swf/bit_reader.h"
#include "movie/swf/error.h"
#include "movie/swf/movie.h"
#include "movie/swf/reader.h"

namespace tintara::movie::swf::reader {

class ReadContext {
public:
    ReadContext(int swfVersion, const ReadLimits& limits) : version(swfVersion), limits(limits) {}

    const int version;  // the movie's SWF version
    const ReadLimits& limits;

    // Accounts for n more elements of type T in the model; refuses the movie
    // once the model would pass its cap.
    template <class T>
    void charge(std::size_t n = 1) {
        chargeBytes(n * sizeof(T));
    }
    void chargeBytes(std::size_t bytes) {
        if (bytes > limits.maxModelBytes - used_)
            throw SwfError("movie too complex: its records would need more than " +
                           std::to_string(limits.maxModelBytes >> 20) + " MiB");
        used_ += bytes;
    }
    std::size_t used() const { return used_; }

private:
    std::size_t used_ = 0;
};

// Appends one element after charging it.
template <class T, class U>
T& append(ReadContext& ctx, std::vector<T>& v, U&& value) {
    ctx.charge<T>();
    v.push_back(std::forward<U>(value));
    return v.back();
}

// 0 and unknown values mean normal, as in the player.
inline BlendMode toBlendMode(std::uint8_t v) { return v >= 1 && v <= 14 ? BlendMode(v) : BlendMode::Normal; }

std::vector<std::uint8_t> copyBytes(ReadContext& ctx, std::span<const std::uint8_t> bytes);
std::string readString(ReadContext& ctx, BitReader& r);  // NUL-terminated

// ---- basic records (reader_records.cpp) --------------------------------------
Rgba readRgb(BitReader& r);
Rgba readRgba(BitReader& r);
Rect readRect(BitReader& r);
Matrix readMatrix(BitReader& r);
ColorTransform readColorTransform(BitReader& r, bool withAlpha);
std::vector<Filter> readFilterList(ReadContext& ctx, BitReader& r);
std::vector<ClipAction> readClipActions(ReadContext& ctx, BitReader& r);

// ---- shapes (reader_shapes.cpp) ------------------------------------------------
std::vector<FillStyle> readFillStyles(ReadContext& ctx, BitReader& r, int shapeVersion);
std::vector<LineStyle> readLineStyles(ReadContext& ctx, BitReader& r, int shapeVersion);
// Records up to the end record (or the end of the data). New style arrays are
// read only where the shape version allows them (DefineShape 2 and up).
std::vector<ShapeRecord> readShapeRecords(ReadContext& ctx, BitReader& r, int shapeVersion, int fillBits,
                                          int lineBits);
// SHAPE: the two bit counts, then the records (glyphs, morph shape edges).
std::vector<ShapeRecord> readShape(ReadContext& ctx, BitReader& r, int shapeVersion);
ShapeCharacter readDefineShape(ReadContext& ctx, BitReader& r, int shapeVersion);
MorphShapeCharacter readDefineMorphShape(ReadContext& ctx, BitReader& r, int morphVersion);

// ---- other characters (reader_characters.cpp, reader_text.cpp) ---------------
BitmapCharacter readDefineBits(ReadContext& ctx, BitReader& r, std::uint16_t code);
ButtonCharacter readDefineButton(ReadContext& ctx, BitReader& r, int buttonVersion);
// DefineButtonCxform: sets the colour transform of every record of the button.
void applyButtonCxform(BitReader& r, ButtonCharacter& button);
FontCharacter readDefineFont(ReadContext& ctx, BitReader& r);
FontCharacter readDefineFont23(ReadContext& ctx, BitReader& r, int fontVersion);
// DefineFontInfo 1/2 for a DefineFont (version 1) font.
void applyFontInfo(ReadContext& ctx, BitReader& r, int infoVersion, FontCharacter& font);
TextCharacter readDefineText(ReadContext& ctx, BitReader& r, int textVersion);
EditTextCharacter readDefineEditText(ReadContext& ctx, BitReader& r);

// ---- control tags (reader_place.cpp) -------------------------------------------
PlaceObject readPlaceObject(ReadContext& ctx, BitReader& r, int placeVersion);
RemoveObject readRemoveObject(BitReader& r, int removeVersion);

}  // namespace tintara::movie::swf::reader
