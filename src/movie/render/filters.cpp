/*
 * Runs a rendered layer through a list of filters, each one taking the previous one's result.
 * Shadows, glows and bevels share one path: the layer is copied into a larger transparent one, its
 * alpha is taken out as 8-bit planes, the planes are shifted and blurred, and the resulting
 * coverage picks premultiplied colours that are merged with the object in place. Blur takes the
 * enlarged layer directly, while the colour matrix and convolution keep the layer's size and
 * compute on unpremultiplied colours. When the enlarged layer cannot be made, the input comes back
 * unfiltered, so the object is still drawn.
 */
#include "movie/render/filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "movie/render/box_blur.h"

namespace tintara::movie::render {

namespace {

// Bounds the work per pixel: at 15 by 15, convolution() already reads 225 samples for each output
// pixel.
constexpr int kMaxConvolutionSide = 15;

QPoint offsetFor(double angle, double distance, double scale) {
    return QPoint(static_cast<int>(std::lround(std::cos(angle) * distance * scale)),
                  static_cast<int>(std::lround(std::sin(angle) * distance * scale)));
}

// Room only on the sides the effect moves towards: an offset of (3, -2) gives left 0, top 2, right
// 3, bottom 0.
QMargins offsetMargins(QPoint o) {
    return QMargins(std::max(0, -o.x()), std::max(0, -o.y()), std::max(0, o.x()), std::max(0, o.y()));
}

// Room on opposite sides alike, for effects that shift the shape by the offset and by its
// negative: (3, -2) gives 3 left and right, 2 above and below.
QMargins both(QPoint o) {
    const int x = std::abs(o.x()), y = std::abs(o.y());
    return QMargins(x, y, x, y);
}

// The input copied into a bigger transparent layer.
Layer grown(const Layer& input, const QMargins& margins) {
    // The pixels start out undefined, so the loop below has to write every byte of every row. A
    // null result means the enlarged area was refused or could not be allocated, and callers then
    // fall back to their input.
    Layer out = makeUninitializedLayer(input.rect().marginsAdded(margins));
    if (out.isNull()) return out;
    const QImage src = input.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);  // no copy when it is
    // Row copies between cleared margins: the margins are never negative, so the input lies wholly inside.
    const QPoint at = input.origin - out.origin;
    // Four bytes per pixel. An input 10 pixels wide with margins of 3 left and 5 right gives rows
    // of 72 bytes: 12 cleared, 40 copied, 20 cleared.
    const std::size_t rowBytes = std::size_t(src.width()) * 4, outBytes = std::size_t(out.image.width()) * 4;
    const std::size_t left = std::size_t(at.x()) * 4, right = outBytes - left - rowBytes;
    for (int y = 0; y < out.image.height(); ++y) {
        std::uint8_t* row = out.image.scanLine(y);
        const int sy = y - at.y();
        // Rows in the top and bottom margins have no source row and are cleared whole.
        if (sy < 0 || sy >= src.height()) {
            std::memset(row, 0, outBytes);
            continue;
        }
        std::memset(row, 0, left);
        std::memcpy(row + left, src.constScanLine(sy), rowBytes);
        std::memset(row + left + rowBytes, 0, right);
    }
    return out;
}

// Alpha of a layer as an 8-bit plane, optionally shifted by `shift` pixels.
std::vector<std::uint8_t> alphaPlane(const QImage& image, QPoint shift = {}) {
    // A positive shift moves the shape right and down, because pixel (x, y) of the plane reads the
    // image at (x - shift.x, y - shift.y). The plane is as big as the image: what is shifted past
    // an edge is lost, and what has no source stays 0.
    const int w = image.width(), h = image.height();
    std::vector<std::uint8_t> plane(std::size_t(w) * std::size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const int sy = y - shift.y();
        if (sy < 0 || sy >= h) continue;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(sy));
        for (int x = 0; x < w; ++x) {
            const int sx = x - shift.x();
            if (sx >= 0 && sx < w) plane[std::size_t(y) * w + x] = std::uint8_t(qAlpha(line[sx]));
        }
    }
    return plane;
}

// Blurs an alpha plane, then scales it by the strength.
void blurPlane(std::vector<std::uint8_t>& plane, int w, int h, double blurX, double blurY, int passes,
               double strength) {
    // The blur amounts must already be in target pixels. Strength comes after the blur, so a
    // strong effect saturates instead of spreading wider: at strength 2 a blurred 100 becomes 200,
    // and 128 or more becomes 255. The table does that rounding once per possible value rather
    // than once per pixel.
    boxBlurPlane(plane.data(), w, h, boxWidth(blurX), boxWidth(blurY), passes);
    std::array<std::uint8_t, 256> scaledBy;
    for (int a = 0; a < 256; ++a) scaledBy[std::size_t(a)] = std::uint8_t(std::clamp(std::lround(a * strength), 0L, 255L));
    for (auto& a : plane) a = scaledBy[a];
}

// Takes a straight colour and gives a premultiplied one. Coverage reduces the alpha first and the
// channels follow it, so none exceeds the alpha: red 255 with alpha 128 at coverage 128 gives
// alpha 64 and red 64.
inline QRgb tinted(const swf::Rgba& color, int coverage) {
    const int a = color.a * coverage / 255;
    return qRgba(color.r * a / 255, color.g * a / 255, color.b * a / 255, a);
}

// Source-over for premultiplied pixels, with divisions cut down to whole numbers. An opaque top
// hides the bottom completely, and a fully transparent black top returns the bottom unchanged.
// overPair() must keep to the same rounding.
inline QRgb over(QRgb top, QRgb bottom) {
    const int ia = 255 - qAlpha(top);
    return qRgba(qRed(top) + qRed(bottom) * ia / 255, qGreen(top) + qGreen(bottom) * ia / 255,
                 qBlue(top) + qBlue(bottom) * ia / 255, qAlpha(top) + qAlpha(bottom) * ia / 255);
}

// All four channels shrink together, which keeps a premultiplied pixel premultiplied.
inline QRgb scaled(QRgb p, int by) {
    return qRgba(qRed(p) * by / 255, qGreen(p) * by / 255, qBlue(p) * by / 255, qAlpha(p) * by / 255);
}

// The composition shared by shadows and glows: `effect(x, y)` gives the
// effect's premultiplied colour at a pixel, the source alpha decides where it
// shows (outside the object, or inside it for inner effects).
#if defined(__SSE2__)
// x / 255 cut down to a whole number, exact for 0 <= x <= 65025, in 16-bit lanes.
inline __m128i div255(__m128i x) {
    // The added 1 makes exact multiples come out right: 255 gives (255 + 1 + 0) >> 8 = 1, while
    // 254 gives 255 >> 8 = 0. The largest input, 65025, sums to 65280, which still fits an
    // unsigned 16-bit lane.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// over(src, fx) for two pixels in 16-bit lanes, channels wrapping as qRgba's do.
inline __m128i overPair(__m128i src, __m128i fx) {
    // 255 - alpha of each pixel, in all four of its lanes.
    __m128i ia = _mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3));
    ia = _mm_shufflehi_epi16(ia, _MM_SHUFFLE(3, 3, 3, 3));
    ia = _mm_sub_epi16(_mm_set1_epi16(255), ia);
    // The products reach at most 255 * 255 = 65025, so the low 16 bits kept by the multiplication
    // are the whole product.
    const __m128i sum = _mm_add_epi16(src, div255(_mm_mullo_epi16(fx, ia)));
    // Without the mask the later pack would saturate a sum of 256 to 255, where the scalar over()
    // wraps it to 0.
    return _mm_and_si128(sum, _mm_set1_epi16(0xff));
}
#endif

// The object over its effect (outer effects drawn with the object), four pixels
// at a time where the machine has SSE2: the same values as over() gives.
template <typename Effect>
void eachOverEffect(QImage& image, Effect effect) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        // Whole groups of four only; the scalar loop after it takes the rest. A width of 10 is
        // done as pixels 0 to 7 here and 8 and 9 there.
        for (; x + 4 <= image.width(); x += 4) {
            const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
            // The intrinsic takes its highest lane first, so the pixels are passed in reverse to
            // line up with those loaded from memory.
            const __m128i fx = _mm_set_epi32(int(effect(x + 3, y)), int(effect(x + 2, y)), int(effect(x + 1, y)),
                                             int(effect(x, y)));
            // Interleaving with zero widens each byte to a 16-bit lane, leaving room for the
            // products; the pack below narrows them back in the same order.
            const __m128i lo = overPair(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(fx, zero));
            const __m128i hi = overPair(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(fx, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < image.width(); ++x) line[x] = over(line[x], effect(x, y));
    }
}

// The image holds the object on entry and the result on return. Since pixels are overwritten as
// the loops go, `effect` must not read from this image; the callers here pass lookups into planes
// computed beforehand.
template <typename Effect>
void composeEffect(QImage& image, bool inner, bool knockout, bool compositeSource, Effect effect) {
    // One loop per kind, so that each inner loop is branch-free and inlined.
    const auto each = [&](auto compose) {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) line[x] = compose(line[x], effect(x, y));
        }
    };
    if (inner) {
        // The effect within the object only.
        if (knockout || !compositeSource)
            each([](QRgb src, QRgb fx) { return scaled(fx, qAlpha(src)); });
        else
            each([](QRgb src, QRgb fx) { return over(scaled(fx, qAlpha(src)), src); });
    } else if (knockout) {
        // Keeps the effect only where the object is not: an opaque pixel becomes empty, and a
        // half-transparent edge keeps about half the effect.
        each([](QRgb src, QRgb fx) { return scaled(fx, 255 - qAlpha(src)); });
    } else if (compositeSource) {
        eachOverEffect(image, effect);
    } else {
        // The object is replaced altogether, so the effect also shows where the object stood.
        each([](QRgb, QRgb fx) { return fx; });
    }
}

// The units differ: blurX and blurY are still unscaled and shadow() multiplies them by the scale,
// but `offset` is already in target pixels. Scaling it again would misplace the shadow.
struct ShadowParams {
    swf::Rgba color;
    double blurX, blurY, strength;
    QPoint offset;
    bool inner, knockout, compositeSource;
    int passes;
};

// Draws drop shadows and, with a zero offset, glows. The layer grows before the alpha is taken, so
// the blur has empty pixels to spread into.
Layer shadow(const Layer& input, const ShadowParams& p, double scale) {
    const QMargins margins = blurMargins(p.blurX * scale, p.blurY * scale, p.passes) + offsetMargins(p.offset);
    Layer out = grown(input, margins);
    if (out.isNull()) return input;
    const int w = out.image.width(), h = out.image.height();
    auto plane = alphaPlane(out.image, p.offset);
    // An inner shadow is cast by what surrounds the object, so coverage is inverted before the
    // blur and then bleeds inwards across the edge.
    if (p.inner)
        for (auto& a : plane) a = std::uint8_t(255 - a);
    // Inner shadows fall from the outside in: beyond the shifted image it is all "outside".
    if (p.inner) {
        const QRect shifted = out.image.rect().translated(p.offset);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!shifted.contains(x, y)) plane[std::size_t(y) * w + x] = 255;
    }
    blurPlane(plane, w, h, p.blurX * scale, p.blurY * scale, p.passes, p.strength);
    // Coverage has only 256 values, so the tint is computed once for each and pixels merely look
    // it up.
    std::array<QRgb, 256> tint;  // the effect's colour at each coverage
    for (int c = 0; c < 256; ++c) tint[std::size_t(c)] = tinted(p.color, c);
    composeEffect(out.image, p.inner, p.knockout, p.compositeSource,
                  [&](int x, int y) { return tint[plane[std::size_t(y) * w + x]]; });
    return out;
}

// Compares two blurred copies of the shape, shifted in opposite directions. Deep inside and far
// outside they are equal and nothing is drawn; near the edges their difference gives highlight or
// shadow.
Layer bevel(const Layer& input, const swf::BevelFilter& f, double scale) {
    const QPoint o = offsetFor(f.angle, f.distance, scale);
    const QMargins margins = blurMargins(f.blurX * scale, f.blurY * scale, f.passes) + both(o);
    Layer out = grown(input, margins);
    if (out.isNull()) return input;
    const int w = out.image.width(), h = out.image.height();
    auto lit = alphaPlane(out.image, -o), dark = alphaPlane(out.image, o);
    // Both planes are blurred at strength 1, because strength applies to their difference; scaling
    // first could saturate both and flatten it.
    blurPlane(lit, w, h, f.blurX * scale, f.blurY * scale, f.passes, 1);
    blurPlane(dark, w, h, f.blurX * scale, f.blurY * scale, f.passes, 1);
    const bool full = f.onTop;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            // Where the shape shifted towards the light covers more than the one shifted away: highlight.
            const double d = (int(dark[i]) - int(lit[i])) * f.strength;
            // At most one of the two is above zero. With dark 200, lit 50 and strength 1, d is
            // 150, so the highlight gets 150 and the shadow 0; swapped planes give the reverse.
            const int hi = int(std::clamp(d, 0.0, 255.0)), sh = int(std::clamp(-d, 0.0, 255.0));
            QRgb fx = over(tinted(f.highlightColor, hi), tinted(f.shadowColor, sh));
            const QRgb src = line[x];
            const int sa = qAlpha(src);
            // Unless the bevel covers both sides, it is cut to the object's inside or to its
            // outside by the object's own alpha.
            if (!full) fx = scaled(fx, f.inner ? sa : 255 - sa);
            if (f.knockout || !f.compositeSource)
                line[x] = fx;
            else
                line[x] = (f.inner || full) ? over(fx, src) : over(src, fx);
        }
    }
    return out;
}

// Spreads the records over 256 premultiplied colours, indexed by effect value. The search expects
// ascending ratios. Values before the first record take its colour, and those after the last take
// the last one's. Without records every entry is transparent.
std::array<QRgb, 256> gradientLut(const std::vector<swf::GradientRecord>& records) {
    std::array<QRgb, 256> lut{};
    if (records.empty()) return lut;
    for (int i = 0; i < 256; ++i) {
        std::size_t k = 0;
        while (k + 1 < records.size() && records[k + 1].ratio < i) ++k;
        const auto& a = records[k];
        const auto& b = records[std::min(k + 1, records.size() - 1)];
        double t = 0;
        // The fraction of the way between the two records: with ratios 100 and 200, entry 150 gets
        // 0.5. Equal ratios leave t at 0, which avoids a division by zero.
        if (b.ratio > a.ratio) t = std::clamp((i - a.ratio) / double(b.ratio - a.ratio), 0.0, 1.0);
        if (i <= records.front().ratio) t = 0;
        auto m = [&](int x, int y) { return int(std::lround(x + (y - x) * t)); };
        const swf::Rgba c{std::uint8_t(m(a.color.r, b.color.r)), std::uint8_t(m(a.color.g, b.color.g)),
                          std::uint8_t(m(a.color.b, b.color.b)), std::uint8_t(m(a.color.a, b.color.a))};
        // Interpolation runs on straight colours, and premultiplying comes last.
        lut[std::size_t(i)] = tinted(c, 255);
    }
    return lut;
}

// Works like shadow() or bevel(), but the computed value picks a colour from the gradient instead
// of tinting a single one.
Layer gradientGlow(const Layer& input, const swf::GradientGlowFilter& f, double scale) {
    const QPoint o = offsetFor(f.angle, f.distance, scale);
    const QMargins margins = blurMargins(f.blurX * scale, f.blurY * scale, f.passes) + both(o);
    Layer out = grown(input, margins);
    if (out.isNull()) return input;
    const int w = out.image.width(), h = out.image.height();
    const auto lut = gradientLut(f.gradient);
    std::vector<std::uint8_t> value;
    if (f.bevel) {
        auto lit = alphaPlane(out.image, -o), dark = alphaPlane(out.image, o);
        blurPlane(lit, w, h, f.blurX * scale, f.blurY * scale, f.passes, 1);
        blurPlane(dark, w, h, f.blurX * scale, f.blurY * scale, f.passes, 1);
        // The signed difference is centred on 128, the entry used where both planes agree. Dark
        // 200 and lit 50 at strength 1 give 128 + 75 = 203; halving lets a full difference of 255
        // either way just span the table.
        value.resize(lit.size());
        for (std::size_t i = 0; i < lit.size(); ++i)
            value[i] = std::uint8_t(std::clamp(128 + (int(dark[i]) - int(lit[i])) * f.strength / 2, 0.0, 255.0));
    } else {
        // Plain coverage is the index here, so entry 0 colours the pixels the glow does not reach.
        value = alphaPlane(out.image, o);
        blurPlane(value, w, h, f.blurX * scale, f.blurY * scale, f.passes, f.strength);
    }
    composeEffect(out.image, f.inner, f.knockout, f.compositeSource,
                  [&](int x, int y) { return lut[value[std::size_t(y) * w + x]]; });
    return out;
}

Layer colorMatrix(const Layer& input, const swf::ColorMatrixFilter& f) {
    Layer out = input;
    out.image = input.image.copy();
    // Four rows of five, for red, green, blue and alpha: four factors and then an offset in 0 to
    // 255 units. A red row of 1, 0, 0, 0, 20 turns red 100 into 120.
    const float* m = f.matrix;
    for (int y = 0; y < out.image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.image.scanLine(y));
        for (int x = 0; x < out.image.width(); ++x) {
            // The factors apply to straight colour. A fully transparent pixel reads as all zeros,
            // yet the offsets can still make it visible.
            const QColor c = QColor::fromRgba(qUnpremultiply(line[x]));
            const double in[4] = {double(c.red()), double(c.green()), double(c.blue()), double(c.alpha())};
            // Results are kept apart from `in`, so each row sees the original channels.
            int o[4];
            for (int r = 0; r < 4; ++r) {
                const double v = m[r * 5] * in[0] + m[r * 5 + 1] * in[1] + m[r * 5 + 2] * in[2] +
                                 m[r * 5 + 3] * in[3] + m[r * 5 + 4];
                o[r] = int(std::clamp(std::lround(v), 0L, 255L));
            }
            line[x] = qPremultiply(qRgba(o[0], o[1], o[2], o[3]));
        }
    }
    return out;
}

Layer convolution(const Layer& input, const swf::ConvolutionFilter& f) {
    const int mw = f.matrixX, mh = f.matrixY;
    if (mw <= 0 || mh <= 0 || mw > kMaxConvolutionSide || mh > kMaxConvolutionSide ||
        f.matrix.size() < std::size_t(mw) * std::size_t(mh))
        return input;  // not a kernel we can apply: the object is drawn unfiltered
    // A zero divisor counts as 1, which keeps the division below defined.
    const double divisor = f.divisor == 0 ? 1 : f.divisor;
    const QImage src = input.image.convertToFormat(QImage::Format_ARGB32);
    Layer out = input;
    // The output needs its own image: neighbours still to be computed must read unfiltered pixels.
    out.image = QImage(src.size(), QImage::Format_ARGB32);
    const int w = src.width(), h = src.height();
    const QRgb fallback = qRgba(f.defaultColor.r, f.defaultColor.g, f.defaultColor.b, f.defaultColor.a);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int ky = 0; ky < mh; ++ky)
                for (int kx = 0; kx < mw; ++kx) {
                    // Centres the kernel on the pixel. Three columns reach from -1 to 1; an even
                    // four reach from -2 to 1.
                    int sx = x + kx - mw / 2, sy = y + ky - mh / 2;
                    QRgb p;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                        if (f.clamp) {
                            // Samples beyond the edge repeat the nearest edge pixel; without
                            // clamping they take the filter's default colour.
                            sx = std::clamp(sx, 0, w - 1), sy = std::clamp(sy, 0, h - 1);
                            p = reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx];
                        } else {
                            p = fallback;
                        }
                    } else {
                        p = reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx];
                    }
                    const double k = f.matrix[std::size_t(ky) * mw + kx];
                    sum[0] += k * qRed(p), sum[1] += k * qGreen(p), sum[2] += k * qBlue(p), sum[3] += k * qAlpha(p);
                }
            // Bias is added after the division: a sum of 900 with divisor 9 and bias 10 gives 110.
            auto ch = [&](double s) { return int(std::clamp(std::lround(s / divisor + f.bias), 0L, 255L)); };
            const QRgb self = reinterpret_cast<const QRgb*>(src.constScanLine(y))[x];
            line[x] = qRgba(ch(sum[0]), ch(sum[1]), ch(sum[2]), f.preserveAlpha ? qAlpha(self) : ch(sum[3]));
        }
    }
    // Back to premultiplied, the form the other filters and the layer functions compute with.
    out.image = out.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return out;
}

}  // namespace

// Repeats the margin sums with which applyFilter() grows its layers, so a change to one must be
// made in the other. Colour matrix and convolution fall into the last branch and need no room; a
// new filter type would land there too, without a compile error.
QMargins filterMargins(const swf::Filter& filter, double scale) {
    return std::visit(
        [&](const auto& f) -> QMargins {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, swf::BlurFilter>) {
                return blurMargins(f.blurX * scale, f.blurY * scale, f.passes);
            } else if constexpr (std::is_same_v<T, swf::DropShadowFilter>) {
                return blurMargins(f.blurX * scale, f.blurY * scale, f.passes) +
                       offsetMargins(offsetFor(f.angle, f.distance, scale));
            } else if constexpr (std::is_same_v<T, swf::GlowFilter>) {
                return blurMargins(f.blurX * scale, f.blurY * scale, f.passes);
            } else if constexpr (std::is_same_v<T, swf::BevelFilter> || std::is_same_v<T, swf::GradientGlowFilter>) {
                return blurMargins(f.blurX * scale, f.blurY * scale, f.passes) +
                       both(offsetFor(f.angle, f.distance, scale));
            } else {
                return QMargins();
            }
        },
        filter);
}

// The branch is chosen at compile time for each type the variant can hold.
Layer applyFilter(const Layer& input, const swf::Filter& filter, double scale) {
    if (input.isNull()) return input;
    return std::visit(
        [&](const auto& f) -> Layer {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, swf::BlurFilter>) {
                // Growing first gives the blur transparent pixels to spread into; otherwise it
                // would be cut off at the layer's old edge.
                Layer out = grown(input, blurMargins(f.blurX * scale, f.blurY * scale, f.passes));
                if (out.isNull()) return input;
                boxBlur(out.image, boxWidth(f.blurX * scale), boxWidth(f.blurY * scale), f.passes);
                return out;
            } else if constexpr (std::is_same_v<T, swf::DropShadowFilter>) {
                return shadow(input,
                              ShadowParams{f.color, f.blurX, f.blurY, f.strength, offsetFor(f.angle, f.distance, scale),
                                           f.inner, f.knockout, f.compositeSource, f.passes},
                              scale);
            } else if constexpr (std::is_same_v<T, swf::GlowFilter>) {
                // A glow is a shadow that is not moved, hence the zero offset.
                return shadow(input,
                              ShadowParams{f.color, f.blurX, f.blurY, f.strength, QPoint(), f.inner, f.knockout,
                                           f.compositeSource, f.passes},
                              scale);
            } else if constexpr (std::is_same_v<T, swf::BevelFilter>) {
                return bevel(input, f, scale);
            } else if constexpr (std::is_same_v<T, swf::GradientGlowFilter>) {
                return gradientGlow(input, f, scale);
            } else if constexpr (std::is_same_v<T, swf::ColorMatrixFilter>) {
                return colorMatrix(input, f);
            } else {
                return convolution(input, f);
            }
        },
        filter);
}

// Order matters, as each filter sees the pixels and size left by the one before: margins of 2 and
// then 3 pixels add up to 5 on a side.
Layer applyFilters(Layer input, const std::vector<swf::Filter>& filters, double scale) {
    for (const auto& f : filters) input = applyFilter(input, f, scale);
    return input;
}

}  // namespace tintara::movie::render
