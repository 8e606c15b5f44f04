#include "movie/render/box_blur.h"

#include "movie/render/parallel_chunks.h"
#include "movie/render/pixel_pool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintara::movie::render {

namespace {

constexpr int kMaxBox = 255;

// A box of width w covers w pixels: (w-1)/2 before the centre and w/2 after it.
int before(int w) { return (w - 1) / 2; }
int after(int w) { return w / 2; }

// floor(s / w) as (s + 0.5) * (1 / w) in single precision: exact for every sum
// of at most 255 * w with w <= 255 (the tests compare with plain sums), and
// it vectorises.
float reciprocal(int w) { return 1.0f / float(w); }
inline int divided(int sum, float reciprocal) { return int((float(sum) + 0.5f) * reciprocal); }

// The rows of an image as plain pointers, taken once: asking the image for a
// row may copy it, which must not happen on the worker threads.
struct Rows {
    explicit Rows(QImage& image) : first(image.bits()), stride(std::size_t(image.bytesPerLine())) {}
    Rows(std::uint8_t* plane, std::size_t rowBytes) : first(plane), stride(rowBytes) {}
    std::uint8_t* operator[](int y) const { return first + std::size_t(y) * stride; }
    std::uint8_t* first;
    std::size_t stride;
};

#if defined(__SSE2__)

// A pixel's four channels as four 32-bit lanes (the box treats every channel
// alike, so their order does not matter).
inline __m128i lanesOf(QRgb p) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), zero), zero);
}

inline __m128i quotients(__m128i sums, __m128 reciprocal) {
    return _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(sums), _mm_set1_ps(0.5f)), reciprocal));
}

// One row in place, from a copy of it between transparent margins: the box
// of x is padded[x + 1 .. x + l + r + 1].
void slideRow(QRgb* row, int count, int l, int r, const QRgb* padded, float rw) {
    const __m128 reciprocal = _mm_set1_ps(rw);
    __m128i sum = _mm_setzero_si128();
    for (int i = 1; i <= l + r; ++i) sum = _mm_add_epi32(sum, lanesOf(padded[i]));
    const QRgb* leaving = padded;
    const QRgb* entering = padded + l + r + 1;
    for (int x = 0; x < count; ++x) {
        sum = _mm_sub_epi32(_mm_add_epi32(sum, lanesOf(entering[x])), lanesOf(leaving[x]));
        const __m128i q = quotients(sum, reciprocal);
        const __m128i words = _mm_packs_epi32(q, q);
        row[x] = QRgb(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
}

// Sixteen bytes of a row as sixteen 16-bit lanes, in two registers.
struct Words {
    __m128i lo, hi;
};
inline Words wordsOf(const std::uint8_t* p) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(b, zero), _mm_unpackhi_epi8(b, zero)};
}

// Eight 16-bit sums divided, as eight 16-bit quotients.
inline __m128i quotients8(__m128i sums, __m128 reciprocal) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packs_epi32(quotients(_mm_unpacklo_epi16(sums, zero), reciprocal),
                           quotients(_mm_unpackhi_epi16(sums, zero), reciprocal));
}

// The vertical pass over bytes x0 .. x0 + 16 * blocks of every row, with a
// running sum per byte (at most 255 * 255: sixteen bits hold it).
void slideColumns(const Rows& src, const Rows& dst, int height, int l, int r, std::size_t x0, std::size_t blocks,
                  float rw) {
    const __m128 reciprocal = _mm_set1_ps(rw);
    std::vector<Words> sums(blocks, Words{_mm_setzero_si128(), _mm_setzero_si128()});
    const auto add = [&](const std::uint8_t* in) {
        for (std::size_t b = 0; b < blocks; ++b) {
            const Words w = wordsOf(in + x0 + b * 16);
            sums[b].lo = _mm_add_epi16(sums[b].lo, w.lo);
            sums[b].hi = _mm_add_epi16(sums[b].hi, w.hi);
        }
    };
    const auto subtract = [&](const std::uint8_t* in) {
        for (std::size_t b = 0; b < blocks; ++b) {
            const Words w = wordsOf(in + x0 + b * 16);
            sums[b].lo = _mm_sub_epi16(sums[b].lo, w.lo);
            sums[b].hi = _mm_sub_epi16(sums[b].hi, w.hi);
        }
    };
    for (int y = 0; y < std::min(r, height); ++y) add(src[y]);
    for (int y = 0; y < height; ++y) {
        // The box of row y is rows y - l .. y + r.
        if (y + r < height) add(src[y + r]);
        std::uint8_t* out = dst[y] + x0;
        for (std::size_t b = 0; b < blocks; ++b)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + b * 16),
                             _mm_packus_epi16(quotients8(sums[b].lo, reciprocal), quotients8(sums[b].hi, reciprocal)));
        if (y - l >= 0) subtract(src[y - l]);
    }
}

constexpr std::size_t kBlock = 16;  // bytes the vertical pass takes at once

#else

void slideRow(QRgb* row, int count, int l, int r, const QRgb* padded, float rw) {
    int sum[4] = {0, 0, 0, 0};
    const auto add = [&](QRgb p, int sign) {
        for (int c = 0; c < 4; ++c) sum[c] += sign * int((p >> (8 * c)) & 0xff);
    };
    for (int i = 1; i <= l + r; ++i) add(padded[i], 1);
    for (int x = 0; x < count; ++x) {
        add(padded[x + l + r + 1], 1);
        add(padded[x], -1);
        QRgb out = 0;
        for (int c = 0; c < 4; ++c) out |= QRgb(divided(sum[c], rw)) << (8 * c);
        row[x] = out;
    }
}

constexpr std::size_t kBlock = 1;

#endif

// The vertical pass over bytes x0 .. x1 of every row, one byte at a time.
void slideColumnBytes(const Rows& src, const Rows& dst, int height, int l, int r, std::size_t x0, std::size_t x1,
                      float rw) {
    std::vector<int> sums(x1 - x0, 0);
    for (int y = 0; y < std::min(r, height); ++y)
        for (std::size_t i = x0; i < x1; ++i) sums[i - x0] += src[y][i];
    for (int y = 0; y < height; ++y) {
        if (y + r < height)
            for (std::size_t i = x0; i < x1; ++i) sums[i - x0] += src[y + r][i];
        for (std::size_t i = x0; i < x1; ++i) dst[y][i] = std::uint8_t(divided(sums[i - x0], rw));
        if (y - l >= 0)
            for (std::size_t i = x0; i < x1; ++i) sums[i - x0] -= src[y - l][i];
    }
}

// Rows and columns are each independent of the others: they are shared out
// over threads in bands, which changes nothing in the result.
void blurRows(QImage& image, int w) {
    const Rows rows(image);
    const int width = image.width(), l = before(w), r = after(w);
    const float rw = reciprocal(w);
    forEachChunk(image.height(), itemsPerChunk(4LL * width, 16), [&](int y0, int y1) {
        std::vector<QRgb> padded;
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<QRgb*>(rows[y]);
            // The row between transparent margins: the sums read no pixel outside it.
            padded.assign(std::size_t(width + l + r + 1), 0);
            std::copy(row, row + width, padded.begin() + l + 1);
            slideRow(row, width, l, r, padded.data(), rw);
        }
    });
}

// From src into dst, the same size: `bytes` of each of `height` rows.
void blurColumns(const Rows& from, const Rows& to, std::size_t bytes, int height, int w) {
    const int l = before(w), r = after(w);
    const float rw = reciprocal(w);
    const std::size_t blocks = bytes / kBlock;
    constexpr std::size_t kBand = 4;  // blocks per chunk step: a cache line
    forEachChunk(int((blocks + kBand - 1) / kBand), itemsPerChunk(static_cast<long long>(kBand * kBlock) * height),
                 [&](int c0, int c1) {
        const std::size_t b0 = std::size_t(c0) * kBand, b1 = std::min(blocks, std::size_t(c1) * kBand);
#if defined(__SSE2__)
        slideColumns(from, to, height, l, r, b0 * kBlock, b1 - b0, rw);
#else
        slideColumnBytes(from, to, height, l, r, b0, b1, rw);
#endif
    });
    if (blocks * kBlock < bytes) slideColumnBytes(from, to, height, l, r, blocks * kBlock, bytes, rw);
}

// One channel's rows, each in place.
void blurPlaneRows(const Rows& rows, int width, int height, int w) {
    const int l = before(w), r = after(w);
    const float rw = reciprocal(w);
    forEachChunk(height, itemsPerChunk(width, 16), [&](int y0, int y1) {
        std::vector<std::uint8_t> padded;
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* row = rows[y];
            padded.assign(std::size_t(width + l + r + 1), 0);
            std::copy(row, row + width, padded.begin() + l + 1);
            int sum = 0;
            for (int i = 1; i <= l + r; ++i) sum += padded[std::size_t(i)];
            for (int x = 0; x < width; ++x) {
                sum += padded[std::size_t(x + l + r + 1)] - padded[std::size_t(x)];
                row[x] = std::uint8_t(divided(sum, rw));
            }
        }
    });
}

}  // namespace

int boxWidth(double blur) {
    if (!(blur > 0)) return 0;  // also NaN
    const int w = static_cast<int>(std::lround(std::min(blur, double(kMaxBox))));
    return w <= 1 ? 0 : w;
}

QMargins blurMargins(double blurX, double blurY, int passes) {
    passes = std::clamp(passes, 0, 15);
    const int wx = boxWidth(blurX), wy = boxWidth(blurY);
    const int mx = wx ? after(wx) * passes : 0, my = wy ? after(wy) * passes : 0;
    return QMargins(mx, my, mx, my);
}

void boxBlur(QImage& image, int boxX, int boxY, int passes) {
    if (image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The vertical pass writes here, then the two change places.
    QImage other = boxY > 1 && passes > 0 ? uninitializedPooledImage(image.size()) : QImage();
    if (boxY > 1 && passes > 0 && other.isNull()) return;  // no memory: left as it was, not half done
    for (int pass = 0; pass < std::clamp(passes, 0, 15); ++pass) {
        if (boxX > 1) blurRows(image, boxX);
        if (boxY > 1) {
            blurColumns(Rows(image), Rows(other), std::size_t(image.width()) * 4, image.height(), boxY);
            std::swap(image, other);
        }
    }
}

void boxBlurPlane(std::uint8_t* plane, int width, int height, int boxX, int boxY, int passes) {
    if (!plane || width <= 0 || height <= 0) return;
    const std::size_t bytes = std::size_t(width) * std::size_t(height);
    std::unique_ptr<std::uint8_t[]> other;
    if (boxY > 1 && passes > 0) {
        other.reset(new (std::nothrow) std::uint8_t[bytes]);
        if (!other) return;  // no memory: left as it was, not half done
    }
    std::uint8_t* in = plane;
    std::uint8_t* out = other.get();
    for (int pass = 0; pass < std::clamp(passes, 0, 15); ++pass) {
        if (boxX > 1) blurPlaneRows(Rows(in, std::size_t(width)), width, height, boxX);
        if (boxY > 1) {
            blurColumns(Rows(in, std::size_t(width)), Rows(out, std::size_t(width)), std::size_t(width), height, boxY);
            std::swap(in, out);
        }
    }
    if (in != plane) std::memcpy(plane, in, bytes);
}

void boxBlurReference(QImage& image, int boxX, int boxY, int passes) {
    if (image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width(), height = image.height();
    auto at = [&](const QImage& img, int x, int y) -> QRgb {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
    };
    auto pass1d = [&](int w, bool horizontal) {
        const QImage src = image.copy();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int sum[4] = {0, 0, 0, 0};
                for (int k = -before(w); k <= after(w); ++k) {
                    const QRgb p = horizontal ? at(src, x + k, y) : at(src, x, y + k);
                    sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), sum[3] += qAlpha(p);
                }
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] =
                    qRgba(sum[0] / w, sum[1] / w, sum[2] / w, sum[3] / w);
            }
    };
    for (int pass = 0; pass < std::clamp(passes, 0, 15); ++pass) {
        if (boxX > 1) pass1d(boxX, true);
        if (boxY > 1) pass1d(boxY, false);
    }
}

}  // namespace tintara::movie::render
