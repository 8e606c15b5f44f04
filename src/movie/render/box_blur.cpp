#include "movie/render/box_blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tintara::movie::render {

namespace {

constexpr int kMaxBox = 255;

// A box of width w covers w pixels: (w-1)/2 before the centre and w/2 after it.
int before(int w) { return (w - 1) / 2; }
int after(int w) { return w / 2; }

// Division of a box sum by w as a multiply by a rounded-up reciprocal, exact
// for sums of at most 255 * w.
struct Divider {
    explicit Divider(int w) : inv(((std::uint64_t(1) << 32) + std::uint64_t(w) - 1) / std::uint64_t(w)) {}
    int operator()(std::uint32_t sum) const { return int((std::uint64_t(sum) * inv) >> 32); }
    std::uint64_t inv;
};

// One row in place. The row is first copied between transparent margins, so
// the running sum reads no pixel outside and needs no bounds checks.
void blurRow(QRgb* row, int count, int w, std::vector<QRgb>& padded) {
    const int l = before(w), r = after(w);
    padded.assign(std::size_t(count + l + r + 1), 0);
    std::copy(row, row + count, padded.begin() + l + 1);
    // padded[i + l + 1] is row[i]; the box of x is padded[x + 1 .. x + l + r + 1].
    const Divider div(w);
    std::uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
    for (int i = 1; i <= l + r; ++i) {
        const QRgb p = padded[std::size_t(i)];
        sa += qAlpha(p), sr += qRed(p), sg += qGreen(p), sb += qBlue(p);
    }
    const QRgb* leaving = padded.data();
    const QRgb* entering = padded.data() + l + r + 1;
    for (int x = 0; x < count; ++x) {
        const QRgb in = entering[x], out = leaving[x];
        sa += qAlpha(in) - qAlpha(out), sr += qRed(in) - qRed(out);
        sg += qGreen(in) - qGreen(out), sb += qBlue(in) - qBlue(out);
        row[x] = qRgba(div(sr), div(sg), div(sb), div(sa));
    }
}

// Every column at once: a running sum per channel of each column, over whole
// rows, so memory is read row by row and the loops run over plain bytes (the
// box treats every channel alike). The rows that leave the box are kept in a
// ring, since the image is overwritten behind the box.
void blurColumns(QImage& image, int w, std::vector<std::uint32_t>& sums, std::vector<std::uint8_t>& ring) {
    const std::size_t bytes = std::size_t(image.width()) * 4;
    const int height = image.height();
    const int l = before(w), r = after(w);
    const std::size_t ringRows = std::size_t(l) + 1;
    sums.assign(bytes, 0);
    ring.assign(ringRows * bytes, 0);
    // floor(s / w) as (s + 0.5) / w in single precision: exact for sums below 2^16,
    // and the loop vectorises.
    const float reciprocal = 1.0f / float(w);
    std::uint32_t* sum = sums.data();
    auto row = [&](int y) { return image.scanLine(y); };
    for (int y = 0; y < std::min(r, height); ++y) {
        const std::uint8_t* in = row(y);
        for (std::size_t i = 0; i < bytes; ++i) sum[i] += in[i];
    }
    for (int y = 0; y < height; ++y) {
        // The box of row y is rows y - l .. y + r: row y + r enters, row y - l - 1 leaves.
        std::uint8_t* saved = ring.data() + std::size_t(y % int(ringRows)) * bytes;
        if (y + r < height) {
            const std::uint8_t* in = row(y + r);
            for (std::size_t i = 0; i < bytes; ++i) sum[i] += in[i];
        }
        if (y - l - 1 >= 0)
            for (std::size_t i = 0; i < bytes; ++i) sum[i] -= saved[i];
        std::uint8_t* out = row(y);
        std::copy(out, out + bytes, saved);
        for (std::size_t i = 0; i < bytes; ++i)
            out[i] = std::uint8_t(int((float(sum[i]) + 0.5f) * reciprocal));
    }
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
    std::vector<QRgb> rowScratch;
    std::vector<std::uint32_t> sums;
    std::vector<std::uint8_t> ring;
    for (int pass = 0; pass < std::clamp(passes, 0, 15); ++pass) {
        if (boxX > 1)
            for (int y = 0; y < image.height(); ++y)
                blurRow(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), boxX, rowScratch);
        if (boxY > 1) blurColumns(image, boxY, sums, ring);
    }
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
