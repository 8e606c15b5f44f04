/*
 * Applies per-channel multiply and add terms to single colours and whole images. A transform read
 * from SWF records is combined with its parents' by operator*, then used through apply or applyTo.
 * The image path tabulates the same formula as apply, and works on unpremultiplied values between
 * dividing alpha out and multiplying it back in.
 */
#include "movie/render/color_transform.h"

#include <algorithm>
#include <cmath>

namespace tintara::movie::render {

namespace {

// Rounds down before clamping, so 255 at a multiplier of 0.5 gives 127, not 128.
int clampChannel(double v) { return static_cast<int>(std::clamp(std::floor(v), 0.0, 255.0)); }

}  // namespace

ColorTransform ColorTransform::fromSwf(const swf::ColorTransform& ct) {
    ColorTransform t;
    // The multipliers are fixed point with 256 as 1.0; the add terms are already in channel units.
    t.rMul = ct.rMul / 256.0;
    t.gMul = ct.gMul / 256.0;
    t.bMul = ct.bMul / 256.0;
    t.aMul = ct.aMul / 256.0;
    t.rAdd = ct.rAdd;
    t.gAdd = ct.gAdd;
    t.bAdd = ct.bAdd;
    t.aAdd = ct.aAdd;
    return t;
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform{}; }

bool ColorTransform::isAlphaOnly() const {
    // aMul is not tested, so the identity also passes.
    return rMul == 1 && gMul == 1 && bMul == 1 && rAdd == 0 && gAdd == 0 && bAdd == 0 && aAdd == 0;
}

ColorTransform ColorTransform::operator*(const ColorTransform& inner) const {
    // outer(inner(c)) = oMul * (iMul * c + iAdd) + oAdd
    ColorTransform t;
    // Nothing is clamped between the two steps: doubling inside halving leaves 200 at 200, where
    // applying them in turn would give 127.
    t.rMul = rMul * inner.rMul;
    t.gMul = gMul * inner.gMul;
    t.bMul = bMul * inner.bMul;
    t.aMul = aMul * inner.aMul;
    t.rAdd = rMul * inner.rAdd + rAdd;
    t.gAdd = gMul * inner.gAdd + gAdd;
    t.bAdd = bMul * inner.bAdd + bAdd;
    t.aAdd = aMul * inner.aAdd + aAdd;
    return t;
}

swf::Rgba ColorTransform::apply(const swf::Rgba& c) const {
    return swf::Rgba{static_cast<std::uint8_t>(clampChannel(c.r * rMul + rAdd)),
                     static_cast<std::uint8_t>(clampChannel(c.g * gMul + gAdd)),
                     static_cast<std::uint8_t>(clampChannel(c.b * bMul + bAdd)),
                     static_cast<std::uint8_t>(clampChannel(c.a * aMul + aAdd))};
}

QColor ColorTransform::applyTo(const swf::Rgba& c) const { return toQColor(apply(c)); }

void ColorTransform::applyTo(QImage& image) const {
    if (isIdentity() || image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Per channel lookup tables over the unpremultiplied value keep this cheap.
    std::uint8_t lutR[256], lutG[256], lutB[256], lutA[256];
    for (int v = 0; v < 256; ++v) {
        lutR[v] = static_cast<std::uint8_t>(clampChannel(v * rMul + rAdd));
        lutG[v] = static_cast<std::uint8_t>(clampChannel(v * gMul + gAdd));
        lutB[v] = static_cast<std::uint8_t>(clampChannel(v * bMul + bAdd));
        lutA[v] = static_cast<std::uint8_t>(clampChannel(v * aMul + aAdd));
    }
    // Without a positive alpha add, a fully transparent pixel stays transparent and can be
    // skipped; with one, it starts from black.
    const bool addsToTransparent = aAdd > 0;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a == 0 && !addsToTransparent) continue;
            int r = 0, g = 0, b = 0;
            if (a != 0) {
                // Rounded division: red 64 at alpha 128 becomes 128. The min keeps the table index
                // in range if a channel exceeds its alpha.
                r = std::min(255, (qRed(p) * 255 + a / 2) / a);
                g = std::min(255, (qGreen(p) * 255 + a / 2) / a);
                b = std::min(255, (qBlue(p) * 255 + a / 2) / a);
            }
            const int na = lutA[a];
            const int nr = lutR[r], ng = lutG[g], nb = lutB[b];
            // As nr is at most 255, the rounded product never exceeds na, which keeps the pixel
            // validly premultiplied.
            line[x] = qRgba((nr * na + 127) / 255, (ng * na + 127) / 255, (nb * na + 127) / 255, na);
        }
    }
}

QColor toQColor(const swf::Rgba& c) { return QColor(c.r, c.g, c.b, c.a); }

}  // namespace tintara::movie::render
