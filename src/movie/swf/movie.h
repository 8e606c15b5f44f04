#pragma once

// A parsed movie: its header, its dictionary of characters and its timeline of
// control tags, as the reader makes it. Bitmaps stay undecoded (spans into the
// movie's bytes, which the Movie owns) until the renderer first draws them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "movie/swf/header.h"
#include "movie/swf/records.h"

namespace tintara::movie::swf {

// ---- characters -------------------------------------------------------------

enum class BitmapFormat : std::uint8_t {
    Jpeg,          // DefineBits (uses the movie's JPEGTables) and DefineBitsJPEG2
    JpegAlpha,     // DefineBitsJPEG3 / 4: JPEG (or PNG/GIF) data plus zlib alpha plane
    Lossless,      // DefineBitsLossless: zlib colour-mapped, 15- or 24-bit
    LosslessAlpha, // DefineBitsLossless2: zlib colour-mapped or 32-bit premultiplied ARGB
};

struct BitmapCharacter {
    std::uint16_t id = 0;
    BitmapFormat format = BitmapFormat::Jpeg;
    bool usesJpegTables = false;             // DefineBits
    std::span<const std::uint8_t> imageData; // JPEG/PNG/GIF stream, or zlib data for lossless
    std::span<const std::uint8_t> alphaData; // JpegAlpha: zlib alpha plane
    std::uint8_t losslessFormat = 0;         // 3 = colour-mapped, 4 = 15-bit, 5 = 24/32-bit
    // Declared size: a lossless bitmap's header, or the JPEG/PNG/GIF stream's own
    // header when the reader finds it there (0 when it does not; the decoder decides).
    std::uint16_t width = 0, height = 0;
    std::uint16_t colorTableSize = 0;        // colour-mapped: entries minus one, as stored
    double deblocking = 0;                   // DefineBitsJPEG4
};

// A DefineSound as far as scripts see it (the samples are never played).
struct SoundInfo {
    std::uint16_t id = 0;
    std::uint8_t format = 0;      // 0/3 raw, 1 ADPCM, 2 MP3, 4-6 Nellymoser, 11 Speex
    std::uint8_t rateIndex = 0;   // 5.5, 11, 22 or 44 kHz
    std::uint32_t sampleCount = 0;  // per channel
    bool operator==(const SoundInfo&) const = default;
    // Length in milliseconds, rounded, as Sound.duration reports it.
    double durationMs() const {
        constexpr double kRates[] = {5512.5, 11025, 22050, 44100};
        return std::round(double(sampleCount) * 1000.0 / kRates[rateIndex & 3]);
    }
};

struct ShapeCharacter {
    std::uint16_t id = 0;
    Shape shape;
    bool operator==(const ShapeCharacter&) const = default;
};

struct MorphShapeCharacter {
    std::uint16_t id = 0;
    int version = 1;
    Rect startBounds, endBounds, startEdgeBounds, endEdgeBounds;
    // Start and end styles are paired by index; start and end edges likewise.
    std::vector<FillStyle> startFills, endFills;
    std::vector<LineStyle> startLines, endLines;
    std::vector<ShapeRecord> startEdges, endEdges;
    bool operator==(const MorphShapeCharacter&) const = default;
};


struct Frame;  // below

// A sprite has its own timeline.
struct SpriteCharacter {
    std::uint16_t id = 0;
    std::uint16_t frameCount = 0;
    std::vector<Frame> frames;
    bool operator==(const SpriteCharacter&) const = default;
};

struct ButtonRecord {
    bool up = false, over = false, down = false, hitTest = false;
    std::uint16_t characterId = 0;
    std::uint16_t depth = 0;
    Matrix matrix;
    std::optional<ColorTransform> colorTransform;  // DefineButton2 / DefineButtonCxform
    std::vector<Filter> filters;
    std::optional<BlendMode> blendMode;
    bool operator==(const ButtonRecord&) const = default;
};

// DefineButton2 condition bits, in the order of the file's 16-bit field read
// most significant bit first (see button_condition).
namespace button_condition {
inline constexpr std::uint16_t IdleToOverDown = 1u << 15, OutDownToIdle = 1u << 14,
                               OutDownToOverDown = 1u << 13, OverDownToOutDown = 1u << 12,
                               OverDownToOverUp = 1u << 11, OverUpToOverDown = 1u << 10,
                               OverUpToIdle = 1u << 9, IdleToOverUp = 1u << 8,
                               KeyPressMask = 0xFE,  // key code << 1
                               OverDownToIdle = 1u << 0;
inline constexpr std::uint8_t keyCode(std::uint16_t conditions) { return (conditions & KeyPressMask) >> 1; }
}  // namespace button_condition

struct ButtonCondAction {
    std::uint16_t conditions = 0;  // button_condition bits
    std::vector<std::uint8_t> actions;
    bool operator==(const ButtonCondAction&) const = default;
};

struct ButtonCharacter {
    std::uint16_t id = 0;
    int version = 1;
    bool trackAsMenu = false;
    std::vector<ButtonRecord> records;
    std::vector<ButtonCondAction> actions;  // version 1: one entry, conditions = OverDownToOverUp
    bool operator==(const ButtonCharacter&) const = default;
};

struct Glyph {
    Shape shape;                        // in the font's EM square (1024, or 20480 for DefineFont3)
    std::uint16_t code = 0;             // character code (DefineFont2/3, DefineFontInfo)
    std::int16_t advance = 0;           // layout data
    std::optional<Rect> bounds;
    bool operator==(const Glyph&) const = default;
};

struct KerningRecord {
    std::uint16_t left = 0, right = 0;
    std::int16_t adjustment = 0;
    bool operator==(const KerningRecord&) const = default;
};

struct FontCharacter {
    std::uint16_t id = 0;
    int version = 1;                    // DefineFont 1..3
    std::string name;
    bool bold = false, italic = false, smallText = false, wideCodes = false, shiftJis = false, ansi = false;
    std::uint8_t languageCode = 0;
    std::vector<Glyph> glyphs;
    bool hasLayout = false;
    std::int16_t ascent = 0, descent = 0, leading = 0;
    std::vector<KerningRecord> kerning;
    double emSquare() const { return version >= 3 ? 20480.0 : 1024.0; }
    bool operator==(const FontCharacter&) const = default;
};

struct GlyphEntry {
    std::uint32_t index = 0;
    std::int32_t advance = 0;
    bool operator==(const GlyphEntry&) const = default;
};

struct TextRecord {
    std::optional<std::uint16_t> fontId;
    std::optional<Rgba> color;
    std::optional<std::int16_t> xOffset, yOffset;
    std::optional<std::uint16_t> height;  // twips
    std::vector<GlyphEntry> glyphs;
    bool operator==(const TextRecord&) const = default;
};

struct TextCharacter {
    std::uint16_t id = 0;
    int version = 1;                    // DefineText 1 (RGB) or 2 (RGBA)
    Rect bounds;
    Matrix matrix;
    std::vector<TextRecord> records;
    bool operator==(const TextCharacter&) const = default;
};

struct EditTextCharacter {
    std::uint16_t id = 0;
    Rect bounds;
    bool wordWrap = false, multiline = false, password = false, readOnly = false, autoSize = false,
         noSelect = false, border = false, wasStatic = false, html = false, useOutlines = false;
    std::optional<std::uint16_t> fontId;
    std::optional<std::string> fontClass;
    std::optional<std::uint16_t> fontHeight;
    std::optional<Rgba> textColor;
    std::optional<std::uint16_t> maxLength;
    std::uint8_t align = 0;             // 0 left, 1 right, 2 centre, 3 justify
    std::uint16_t leftMargin = 0, rightMargin = 0, indent = 0;
    std::int16_t leading = 0;
    std::string variableName;
    std::optional<std::string> initialText;
    // From a CSMTextSettings tag: advanced anti-aliasing, grid fit (0 none, 1 pixel, 2 subpixel).
    bool advancedAntiAlias = false;
    std::uint8_t gridFit = 1;
    float thickness = 0, sharpness = 0;
    bool operator==(const EditTextCharacter&) const = default;
};

using Character = std::variant<ShapeCharacter, MorphShapeCharacter, BitmapCharacter, SpriteCharacter,
                               ButtonCharacter, FontCharacter, TextCharacter, EditTextCharacter>;

// ---- timeline -----------------------------------------------------------------

struct RemoveObject {
    std::uint16_t depth = 0;
    std::optional<std::uint16_t> characterId;  // RemoveObject (version 1)
    bool operator==(const RemoveObject&) const = default;
};

struct DoAction {
    std::vector<std::uint8_t> actions;
    bool operator==(const DoAction&) const = default;
};

struct DoInitAction {
    std::uint16_t spriteId = 0;
    std::vector<std::uint8_t> actions;
    bool operator==(const DoInitAction&) const = default;
};

struct StartSound {  // kept so that the order of tags is visible; never played
    std::uint16_t soundId = 0;
    bool operator==(const StartSound&) const = default;
};

// The control tags of one frame in file order (the order matters: places,
// removes and actions run in it).
using ControlTag = std::variant<PlaceObject, RemoveObject, DoAction, DoInitAction>;

struct Frame {
    std::vector<ControlTag> tags;
    std::vector<std::string> labels;  // FrameLabel tags of this frame (usually 0 or 1)
    bool operator==(const Frame&) const = default;
};

struct ExportedAsset {
    std::uint16_t characterId = 0;
    std::string name;
    bool operator==(const ExportedAsset&) const = default;
};

struct ImportedAssets {
    std::string url;
    std::vector<ExportedAsset> assets;  // id in this movie, name in the other
    bool operator==(const ImportedAssets&) const = default;
};

struct ScriptLimits {  // ScriptLimits tag, as declared by the movie
    std::uint16_t maxRecursionDepth = 0;
    std::uint16_t timeoutSeconds = 0;
    bool operator==(const ScriptLimits&) const = default;
};

struct Movie {
    MovieHeader header;
    std::vector<std::uint8_t> bytes;            // uncompressed movie; spans above point here
    std::optional<Rgba> backgroundColor;        // SetBackgroundColor
    std::uint32_t fileAttributes = 0;           // FileAttributes flags, when present
    std::span<const std::uint8_t> jpegTables;   // JPEGTables
    std::map<std::uint16_t, std::shared_ptr<const Character>> characters;
    std::map<std::uint16_t, SoundInfo> sounds;  // DefineSound, by id (first definition wins)
    std::map<std::uint16_t, std::uint32_t> spriteBytes;  // DefineSprite: bytes of its timeline tags
    std::vector<Frame> frames;                  // main timeline, header.frameCount entries at least
    std::vector<ExportedAsset> exports;
    std::vector<ImportedAssets> imports;
    std::optional<ScriptLimits> scriptLimits;
    bool truncated = false;  // the file ended inside a tag or without an End tag
    // The file ended inside a tag: everything after its last whole frame is dropped (a file
    // without one whole frame is refused), and `frames` holds just the whole frames.
    bool cut = false;
    std::uint32_t fileFrames = 0;  // frames the file holds (before padding to the header's count)

    // Frames the main timeline plays: the frames the file holds, whatever the header says
    // (authoring tools left counts of 1 or 0 in movies of several frames).
    int playableFrames() const { return std::max(1, static_cast<int>(fileFrames)); }

    const SoundInfo* sound(std::uint16_t id) const {
        auto it = sounds.find(id);
        return it == sounds.end() ? nullptr : &it->second;
    }
    const Character* character(std::uint16_t id) const {
        auto it = characters.find(id);
        return it == characters.end() ? nullptr : it->second.get();
    }
};

// Reads a whole movie file (FWS or CWS). Throws SwfError for malformed or
// over-limit input (the message names the tag and its offset); never reads
// outside the given bytes and decodes no bitmap. A file without End gives the
// frames up to there with `truncated` set; one cut inside a tag keeps its whole
// frames only (and sets `cut`), or is refused before its first ShowFrame. The first
// definition of a character id wins. Caps: limits.h (see reader.h for others).
std::shared_ptr<const Movie> readMovie(std::span<const std::uint8_t> file);

}  // namespace tintara::movie::swf
