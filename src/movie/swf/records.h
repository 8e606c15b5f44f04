#pragma once

// The SWF records shared by the reader, the writer and the renderer. Units are
// those of the file: twips for coordinates, 8-bit channels for colours.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tintara::movie::swf {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct Rect {
    std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // twips
    bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty  (SWF's ScaleX, RotateSkew0, RotateSkew1, ScaleY)
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1;
    std::int32_t tx = 0, ty = 0;  // twips
    bool operator==(const Matrix&) const = default;
};

// Multiply terms in 8.8 fixed point (256 = 1.0), add terms in channel units.
struct ColorTransform {
    std::int16_t rMul = 256, gMul = 256, bMul = 256, aMul = 256;
    std::int16_t rAdd = 0, gAdd = 0, bAdd = 0, aAdd = 0;
    bool operator==(const ColorTransform&) const = default;
};

struct GradientRecord {
    std::uint8_t ratio = 0;
    Rgba color;
    bool operator==(const GradientRecord&) const = default;
};

enum class SpreadMode : std::uint8_t { Pad = 0, Reflect = 1, Repeat = 2 };
enum class InterpolationMode : std::uint8_t { Normal = 0, Linear = 1 };

struct Gradient {
    SpreadMode spread = SpreadMode::Pad;
    InterpolationMode interpolation = InterpolationMode::Normal;
    std::vector<GradientRecord> records;
    double focalPoint = 0;  // focal gradients only, -1..1 (8.8 fixed)
    bool operator==(const Gradient&) const = default;
};

enum class FillType : std::uint8_t {
    Solid = 0x00,
    LinearGradient = 0x10,
    RadialGradient = 0x12,
    FocalGradient = 0x13,
    RepeatingBitmap = 0x40,
    ClippedBitmap = 0x41,
    NonSmoothedRepeatingBitmap = 0x42,
    NonSmoothedClippedBitmap = 0x43,
};

struct FillStyle {
    FillType type = FillType::Solid;
    Rgba color;               // Solid
    Matrix matrix;            // gradients and bitmaps
    Gradient gradient;        // gradients
    std::uint16_t bitmapId = 0;  // bitmaps
    bool operator==(const FillStyle&) const = default;
};

enum class CapStyle : std::uint8_t { Round = 0, None = 1, Square = 2 };
enum class JoinStyle : std::uint8_t { Round = 0, Bevel = 1, Miter = 2 };

struct LineStyle {
    std::uint16_t width = 0;  // twips; 0 is a hairline
    Rgba color;
    // LineStyle2 (DefineShape4) fields; defaults are what version 1 lines mean.
    CapStyle startCap = CapStyle::Round, endCap = CapStyle::Round;
    JoinStyle join = JoinStyle::Round;
    bool noHScale = false, noVScale = false, pixelHinting = false, noClose = false;
    double miterLimit = 3;  // 8.8 fixed, Miter joins only
    std::optional<FillStyle> fill;  // LineStyle2 with HasFillFlag
    bool operator==(const LineStyle&) const = default;
};

// One shape record. Style indices are 1-based into the current style arrays
// (0 = none); a record with newStyles replaces the arrays from then on.
struct StyleChange {
    std::optional<std::pair<std::int32_t, std::int32_t>> moveTo;  // twips, absolute
    std::optional<std::uint32_t> fill0, fill1, line;
    bool hasNewStyles = false;
    std::vector<FillStyle> newFillStyles;
    std::vector<LineStyle> newLineStyles;
    bool operator==(const StyleChange&) const = default;
};
struct StraightEdge {
    std::int32_t dx = 0, dy = 0;
    bool operator==(const StraightEdge&) const = default;
};
struct CurvedEdge {
    std::int32_t controlDx = 0, controlDy = 0, anchorDx = 0, anchorDy = 0;
    bool operator==(const CurvedEdge&) const = default;
};
using ShapeRecord = std::variant<StyleChange, StraightEdge, CurvedEdge>;

struct Shape {
    int version = 1;  // DefineShape 1..4
    Rect bounds;
    Rect edgeBounds;  // DefineShape4
    bool usesNonScalingStrokes = false, usesScalingStrokes = false, usesFillWindingRule = false;
    std::vector<FillStyle> fillStyles;
    std::vector<LineStyle> lineStyles;
    std::vector<ShapeRecord> records;
    bool operator==(const Shape&) const = default;
};

enum class BlendMode : std::uint8_t {
    Normal = 1, Layer = 2, Multiply = 3, Screen = 4, Lighten = 5, Darken = 6, Difference = 7,
    Add = 8, Subtract = 9, Invert = 10, Alpha = 11, Erase = 12, Overlay = 13, HardLight = 14,
};

// Flash 8 filters as stored in PlaceObject3 (and built from ActionScript).
struct DropShadowFilter {
    Rgba color;
    double blurX = 4, blurY = 4, angle = 0.785398, distance = 4, strength = 1;  // angle radians
    bool inner = false, knockout = false, compositeSource = true;
    int passes = 1;
    bool operator==(const DropShadowFilter&) const = default;
};
struct BlurFilter {
    double blurX = 4, blurY = 4;
    int passes = 1;
    bool operator==(const BlurFilter&) const = default;
};
struct GlowFilter {
    Rgba color;
    double blurX = 6, blurY = 6, strength = 2;
    bool inner = false, knockout = false, compositeSource = true;
    int passes = 1;
    bool operator==(const GlowFilter&) const = default;
};
struct BevelFilter {
    Rgba shadowColor, highlightColor;
    double blurX = 4, blurY = 4, angle = 0.785398, distance = 4, strength = 1;
    bool inner = true, knockout = false, compositeSource = true, onTop = false;
    int passes = 1;
    bool operator==(const BevelFilter&) const = default;
};
struct GradientGlowFilter {  // also GradientBevel (see bevel flag)
    bool bevel = false;
    std::vector<GradientRecord> gradient;
    double blurX = 4, blurY = 4, angle = 0.785398, distance = 4, strength = 1;
    bool inner = false, knockout = false, compositeSource = true, onTop = false;
    int passes = 1;
    bool operator==(const GradientGlowFilter&) const = default;
};
struct ConvolutionFilter {
    int matrixX = 0, matrixY = 0;
    float divisor = 1, bias = 0;
    std::vector<float> matrix;
    Rgba defaultColor;
    bool clamp = true, preserveAlpha = true;
    bool operator==(const ConvolutionFilter&) const = default;
};
struct ColorMatrixFilter {
    float matrix[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    bool operator==(const ColorMatrixFilter&) const = default;
};
using Filter = std::variant<DropShadowFilter, BlurFilter, GlowFilter, BevelFilter, GradientGlowFilter,
                            ConvolutionFilter, ColorMatrixFilter>;

// Clip event flags as a 32-bit mask in the bit order of SWF 6+ (byte 0 bit 7 = KeyUp ... ).
namespace clip_event {
inline constexpr std::uint32_t KeyUp = 1u << 7, KeyDown = 1u << 6, MouseUp = 1u << 5, MouseDown = 1u << 4,
                               MouseMove = 1u << 3, Unload = 1u << 2, EnterFrame = 1u << 1, Load = 1u << 0,
                               DragOver = 1u << 15, RollOut = 1u << 14, RollOver = 1u << 13,
                               ReleaseOutside = 1u << 12, Release = 1u << 11, Press = 1u << 10,
                               Initialize = 1u << 9, Data = 1u << 8, Construct = 1u << 18,
                               KeyPress = 1u << 17, DragOut = 1u << 16;
}

struct ClipAction {
    std::uint32_t events = 0;   // clip_event bits
    std::uint8_t keyCode = 0;   // KeyPress only
    std::vector<std::uint8_t> actions;  // AVM1 bytecode
    bool operator==(const ClipAction&) const = default;
};

// PlaceObject 1, 2 and 3 in one form; absent optionals were not in the tag.
struct PlaceObject {
    int version = 2;
    std::uint16_t depth = 0;
    bool move = false;  // PlaceFlagMove: modify the object at depth
    std::optional<std::uint16_t> characterId;
    std::optional<std::string> className;  // PlaceObject3
    std::optional<Matrix> matrix;
    std::optional<ColorTransform> colorTransform;
    std::optional<std::uint16_t> ratio;
    std::optional<std::string> name;
    std::optional<std::uint16_t> clipDepth;
    std::optional<std::vector<Filter>> filters;
    std::optional<BlendMode> blendMode;
    std::optional<bool> cacheAsBitmap;
    std::optional<bool> visible;
    std::optional<Rgba> backgroundColor;
    std::vector<ClipAction> clipActions;
    bool operator==(const PlaceObject&) const = default;
};

}  // namespace tintara::movie::swf
