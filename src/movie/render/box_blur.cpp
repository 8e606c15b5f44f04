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

// Blurs `count` pixels spaced `stride` apart, starting at `first`: one line.
// Division by w is a multiply by a rounded-up reciprocal, exact for these sums.
void blurLine(QRgb* first, int count, std::ptrdiff_t stride, int w, std::vector<QRgb>& scratch) {
    scratch.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) scratch[std::size_t(i)] = first[i * stride];
    const std::uint64_t inv = ((std::uint64_t(1) << 32) + std::uint64_t(w) - 1) / std::uint64_t(w);
    const int l = before(w), r = after(w);
    std::uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
    auto add = [&](int i, int sign) {
        if (i < 0 || i >= count) return;
        const QRgb p = scratch[std::size_t(i)];
        sa += std::uint32_t(sign * int(qAlpha(p)));
        sr += std::uint32_t(sign * int(qRed(p)));
        sg += std::uint32_t(sign * int(qGreen(p)));
        sb += std::uint32_t(sign * int(qBlue(p)));
    };
    for (int i = -l; i < r; ++i) add(i, 1);
    for (int x = 0; x < count; ++x) {
        add(x + r, 1);
        auto q = [&](std::uint32_t s) { return int((std::uint64_t(s) * inv) >> 32); };
        first[x * stride] = qRgba(q(sr), q(sg), q(sb), q(sa));
        add(x - l, -1);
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
    std::vector<QRgb> scratch;
    const std::ptrdiff_t rowStride = image.bytesPerLine() / 4;
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    for (int pass = 0; pass < std::clamp(passes, 0, 15); ++pass) {
        if (boxX > 1)
            for (int y = 0; y < image.height(); ++y) blurLine(bits + y * rowStride, image.width(), 1, boxX, scratch);
        if (boxY > 1)
            for (int x = 0; x < image.width(); ++x) blurLine(bits + x, image.height(), rowStride, boxY, scratch);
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
