// The filter records of PlaceObject3 and DefineButton2.
#include "movie/swf/writer_records.h"

namespace tintara::movie::swf {

namespace {

// The byte that opens each filter record. There are eight ids for seven filter types, because
// GradientGlowFilter covers both the gradient glow and the gradient bevel.
enum FilterId : std::uint8_t {
    kDropShadow = 0, kBlur = 1, kGlow = 2, kBevel = 3, kGradientGlow = 4, kConvolution = 5, kColorMatrix = 6,
    kGradientBevel = 7,
};

// The bit width sets the limit: 5 bits allow 0 to 31 and 4 bits allow 0 to 15. The check keeps a
// larger number from spilling into the flags beside it.
void passes(BitWriter& w, int bits, int n) {
    if (n < 0 || n >= (1 << bits)) throw WriterError("filter passes out of range");
    w.ubits(bits, std::uint32_t(n));
}

void write(BitWriter& w, const DropShadowFilter& f) {
    w.u8(kDropShadow);
    writeRgba(w, f.color);
    w.fixed16_16(f.blurX);
    w.fixed16_16(f.blurY);
    w.fixed16_16(f.angle);
    w.fixed16_16(f.distance);
    w.fixed8_8(f.strength);
    w.flag(f.inner);
    w.flag(f.knockout);
    w.flag(f.compositeSource);
    // Three flags and five bits of passes fill exactly one byte, so the next record starts on a
    // byte boundary.
    passes(w, 5, f.passes);
}

void write(BitWriter& w, const BlurFilter& f) {
    w.u8(kBlur);
    w.fixed16_16(f.blurX);
    w.fixed16_16(f.blurY);
    passes(w, 5, f.passes);
    // Blur has no flags, so the three bits after the passes are zeros that complete the byte.
    w.ubits(3, 0);
}

void write(BitWriter& w, const GlowFilter& f) {
    w.u8(kGlow);
    writeRgba(w, f.color);
    w.fixed16_16(f.blurX);
    w.fixed16_16(f.blurY);
    w.fixed8_8(f.strength);
    w.flag(f.inner);
    w.flag(f.knockout);
    w.flag(f.compositeSource);
    passes(w, 5, f.passes);
}

void write(BitWriter& w, const BevelFilter& f) {
    w.u8(kBevel);
    // The player stores the highlight colour first, whatever the published
    // format description says; movies from the authoring tool agree.
    writeRgba(w, f.highlightColor);
    writeRgba(w, f.shadowColor);
    w.fixed16_16(f.blurX);
    w.fixed16_16(f.blurY);
    w.fixed16_16(f.angle);
    w.fixed16_16(f.distance);
    w.fixed8_8(f.strength);
    w.flag(f.inner);
    w.flag(f.knockout);
    w.flag(f.compositeSource);
    // This fourth flag takes a bit from the passes, so bevels and gradient filters hold at most 15
    // passes where the others hold 31.
    w.flag(f.onTop);
    passes(w, 4, f.passes);
}

void write(BitWriter& w, const GradientGlowFilter& f) {
    if (f.gradient.size() > 255) throw WriterError("too many gradient colours in a filter");
    w.u8(f.bevel ? kGradientBevel : kGradientGlow);
    w.u8(std::uint32_t(f.gradient.size()));
    // All the colours come first and then all the ratios, unlike the gradients of fill styles,
    // where each ratio stands next to its colour. The two loops cannot be merged.
    for (const auto& r : f.gradient) writeRgba(w, r.color);
    for (const auto& r : f.gradient) w.u8(r.ratio);
    w.fixed16_16(f.blurX);
    w.fixed16_16(f.blurY);
    w.fixed16_16(f.angle);
    w.fixed16_16(f.distance);
    w.fixed8_8(f.strength);
    w.flag(f.inner);
    w.flag(f.knockout);
    w.flag(f.compositeSource);
    w.flag(f.onTop);
    passes(w, 4, f.passes);
}

void write(BitWriter& w, const ConvolutionFilter& f) {
    // The reader works out the number of values from the two dimensions, so a 3 by 3 matrix must
    // have exactly 9. Checking before the first write means a bad filter leaves no partial record
    // behind.
    if (f.matrixX < 0 || f.matrixX > 255 || f.matrixY < 0 || f.matrixY > 255 ||
        f.matrix.size() != std::size_t(f.matrixX) * std::size_t(f.matrixY))
        throw WriterError("convolution matrix does not match its size");
    w.u8(kConvolution);
    w.u8(std::uint32_t(f.matrixX));
    w.u8(std::uint32_t(f.matrixY));
    w.f32(f.divisor);
    w.f32(f.bias);
    for (float v : f.matrix) w.f32(v);
    writeRgba(w, f.defaultColor);
    // Six reserved bits and the two flags make one byte.
    w.ubits(6, 0);
    w.flag(f.clamp);
    w.flag(f.preserveAlpha);
}

void write(BitWriter& w, const ColorMatrixFilter& f) {
    w.u8(kColorMatrix);
    // No count is stored, so the length of the matrix has to be the fixed one the format expects.
    for (float v : f.matrix) w.f32(v);
}

}  // namespace

void writeFilter(BitWriter& w, const Filter& f) {
    // The overload is chosen at compile time for each type the variant can hold, so a new filter
    // type needs a write overload of its own.
    std::visit([&](const auto& filter) { write(w, filter); }, f);
}

void writeFilterList(BitWriter& w, const std::vector<Filter>& filters) {
    // The list starts with a one-byte count.
    if (filters.size() > 255) throw WriterError("too many filters");
    w.u8(std::uint32_t(filters.size()));
    for (const auto& f : filters) writeFilter(w, f);
}

}  // namespace tintara::movie::swf
