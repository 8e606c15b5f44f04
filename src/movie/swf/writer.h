#pragma once

// Writes SWF movies: the fixtures of the tests, the effects movie and the
// template compiler's output. The writer takes the reader's own types
// (records.h, movie.h), so what a test writes can be compared with what the
// reader gives back.
//
//   swf::MovieWriter w({.version = 8, .stage = {0, 2000, 0, 1000}, .compressed = true});
//   w.defineShape(1, swf::rectangleShape({0, 2000, 0, 1000}, {255, 0, 0}));
//   w.place({.depth = 1, .characterId = 1});
//   w.doAction(swf::Assembler().Push("hello").Trace());
//   w.showFrame();
//   std::vector<std::uint8_t> file = w.finish();
//
// Values the format cannot hold throw WriterError; rawTag() writes anything,
// for tests of malformed movies.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "movie/swf/bit_writer.h"
#include "movie/swf/movie.h"
#include "movie/swf/records.h"
#include "movie/swf/tag_codes.h"

namespace tintara::movie::swf {

class Assembler;
class SpriteWriter;

using Bytes = std::vector<std::uint8_t>;

// A stream of tags: the body of a movie or of a sprite. Every method writes
// one tag (or a definition's few) at the end of the stream.
class TagWriter {
public:
    explicit TagWriter(int swfVersion) : version_(swfVersion) {}

    int swfVersion() const { return version_; }
    std::uint16_t framesWritten() const { return frames_; }
    const Bytes& tagBytes() const { return out_.bytes(); }

    // ---- characters ----
    TagWriter& define(const Character& c);  // any character of the reader's model
    TagWriter& defineShape(std::uint16_t id, const Shape& shape);  // DefineShape<shape.version>
    TagWriter& defineMorphShape(const MorphShapeCharacter& m);     // DefineMorphShape<m.version>
    // Bitmaps as the model holds them (image data written as given):
    // Jpeg -> DefineBits (usesJpegTables) or DefineBitsJPEG2; JpegAlpha -> DefineBitsJPEG3,
    // or DefineBitsJPEG4 when deblocking is set; Lossless(Alpha) -> DefineBitsLossless(2).
    TagWriter& defineBitmap(const BitmapCharacter& b);
    TagWriter& jpegTables(std::span<const std::uint8_t> tables);
    TagWriter& defineBits(std::uint16_t id, std::span<const std::uint8_t> jpeg);        // uses JPEGTables
    TagWriter& defineBitsJpeg2(std::uint16_t id, std::span<const std::uint8_t> jpeg);
    // alpha: one uncompressed byte per pixel (compressed here).
    TagWriter& defineBitsJpeg3(std::uint16_t id, std::span<const std::uint8_t> jpeg,
                               std::span<const std::uint8_t> alpha);
    TagWriter& defineBitsJpeg4(std::uint16_t id, std::span<const std::uint8_t> jpeg,
                               std::span<const std::uint8_t> alpha, double deblocking);
    // Straight (not premultiplied) RGBA rows, 4 bytes a pixel: DefineBitsLossless2, 32-bit.
    TagWriter& defineBitmapRgba(std::uint16_t id, int width, int height, std::span<const std::uint8_t> rgba);
    // RGB rows, 3 bytes a pixel: DefineBitsLossless, 24-bit.
    TagWriter& defineBitmapRgb(std::uint16_t id, int width, int height, std::span<const std::uint8_t> rgb);
    // Colour-mapped: one palette index a pixel. With alpha the palette is RGBA
    // (DefineBitsLossless2), without it RGB (DefineBitsLossless).
    TagWriter& defineBitmapColorMapped(std::uint16_t id, int width, int height, const std::vector<Rgba>& palette,
                                       std::span<const std::uint8_t> indices, bool alpha);
    TagWriter& defineSprite(std::uint16_t id, const SpriteWriter& sprite);
    TagWriter& defineSprite(std::uint16_t id, const std::function<void(SpriteWriter&)>& build);
    TagWriter& defineSprite(const SpriteCharacter& s);  // its frames, as the reader gives them
    // DefineFont (version 1: glyph shapes only), DefineFont2, DefineFont3.
    TagWriter& defineFont(const FontCharacter& f);
    // DefineFontInfo (1) or DefineFontInfo2 (2) for a version 1 font: name, flags, codes.
    TagWriter& defineFontInfo(const FontCharacter& f, int infoVersion = 1);
    TagWriter& defineText(const TextCharacter& t);  // DefineText<t.version>
    TagWriter& defineEditText(const EditTextCharacter& e);
    TagWriter& defineButton(const ButtonCharacter& b);  // DefineButton<b.version>
    TagWriter& defineButtonCxform(std::uint16_t buttonId, const ColorTransform& cx);

    // ---- control ----
    TagWriter& place(const PlaceObject& p);  // PlaceObject<p.version>
    TagWriter& remove(std::uint16_t depth);  // RemoveObject2
    TagWriter& remove(const RemoveObject& r);  // RemoveObject when characterId is set
    TagWriter& showFrame();
    TagWriter& frameLabel(const std::string& name, bool namedAnchor = false);
    TagWriter& backgroundColor(const Rgba& c);
    TagWriter& fileAttributes(std::uint32_t flags);
    TagWriter& scriptLimits(const ScriptLimits& limits);
    TagWriter& exportAssets(const std::vector<ExportedAsset>& assets);
    // ImportAssets (version 1) or ImportAssets2 (version 2).
    TagWriter& importAssets(const ImportedAssets& imports, int version = 1);
    TagWriter& doAction(std::span<const std::uint8_t> actions);  // written as given
    TagWriter& doAction(const Assembler& a);                      // its bytes(), End included
    TagWriter& doInitAction(std::uint16_t spriteId, std::span<const std::uint8_t> actions);
    TagWriter& doInitAction(std::uint16_t spriteId, const Assembler& a);
    TagWriter& control(const ControlTag& t);  // any control tag of the model
    // One frame of the model: its labels, its tags, ShowFrame.
    TagWriter& frame(const Frame& f);
    TagWriter& end();

    // Any tag code with any body; longHeader forces the 6-byte header.
    TagWriter& rawTag(std::uint16_t code, std::span<const std::uint8_t> body, bool longHeader = false);
    TagWriter& tag(TagCode code, std::span<const std::uint8_t> body) {
        return rawTag(std::uint16_t(code), body);
    }

protected:
    bool ended() const { return ended_; }

private:
    int version_;
    BitWriter out_;
    std::uint16_t frames_ = 0;
    bool ended_ = false;
};

// A sprite's own tag stream with its frames; its frame count is the number of
// ShowFrame tags unless set.
class SpriteWriter : public TagWriter {
public:
    explicit SpriteWriter(int swfVersion = 8) : TagWriter(swfVersion) {}
    void setFrameCount(std::uint16_t n) { frameCount_ = n; }
    std::uint16_t frameCount() const { return frameCount_.value_or(framesWritten()); }
    bool hasEnd() const { return ended(); }

private:
    std::optional<std::uint16_t> frameCount_;
};

struct MovieOptions {
    std::uint8_t version = 8;
    Rect stage{0, 11000, 0, 8000};  // twips: 550 x 400 pixels
    double frameRate = 24;
    bool compressed = false;                   // CWS
    std::optional<std::uint16_t> frameCount{};  // default: the ShowFrame tags written
    std::optional<std::uint32_t> fileLength{};  // default: the true uncompressed length
};

class MovieWriter : public TagWriter {
public:
    explicit MovieWriter(MovieOptions options = {}) : TagWriter(options.version), options_(options) {}
    // The whole file; appends End unless end() was called.
    Bytes finish();

private:
    MovieOptions options_;
};

// ---- conveniences for fixtures ----

// A DefineShape<version> rectangle filled with one colour (and an optional outline).
Shape rectangleShape(const Rect& r, const Rgba& fill, int version = 3);
// The records that draw the outline of r with fill1 and line as given (1-based, 0 = none).
std::vector<ShapeRecord> rectangleRecords(const Rect& r, std::uint32_t fill1, std::uint32_t line = 0);
// A straight edge of any length: one record, or several in a row where the edge is longer
// than one record's field holds (65535 twips, about 3277 pixels).
void appendStraightEdge(std::vector<ShapeRecord>& records, std::int32_t dx, std::int32_t dy);
FillStyle solidFill(const Rgba& c);
// PlaceObject2 of a character at a depth; set further fields as needed.
PlaceObject placement(std::uint16_t depth, std::uint16_t characterId);
FillStyle bitmapFill(std::uint16_t bitmapId, const Matrix& m, FillType type = FillType::ClippedBitmap);
// zlib as the movie's compressed parts use it.
Bytes zlibCompress(std::span<const std::uint8_t> data);

}  // namespace tintara::movie::swf
