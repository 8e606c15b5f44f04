/*
 * Composites one image onto another at an offset, with a choice of blend mode. blendImage hands
 * most modes to QPainter and runs its own integer pixel loop for Subtract, Invert and Alpha.
 * blendImageReference covers the same modes without QPainter, working out each pixel in floating
 * point through blendPixelReference. Both convert the source to premultiplied form but change the
 * destination in place without converting it, so the caller must supply it as premultiplied
 * ARGB32.
 */
#include "movie/render/blend.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QRegion>

#include <optional>

namespace tintara::movie::render {

namespace {

// Subtract and Invert have no entry, and blendImage deals with them before asking. Alpha has one,
// but blendImage takes its own path there too, because DestinationIn would clear the destination
// under transparent source pixels.
std::optional<QPainter::CompositionMode> qtMode(swf::BlendMode mode) {
    switch (mode) {
    case swf::BlendMode::Normal:
    case swf::BlendMode::Layer: return QPainter::CompositionMode_SourceOver;
    case swf::BlendMode::Multiply: return QPainter::CompositionMode_Multiply;
    case swf::BlendMode::Screen: return QPainter::CompositionMode_Screen;
    case swf::BlendMode::Lighten: return QPainter::CompositionMode_Lighten;
    case swf::BlendMode::Darken: return QPainter::CompositionMode_Darken;
    case swf::BlendMode::Difference: return QPainter::CompositionMode_Difference;
    case swf::BlendMode::Add: return QPainter::CompositionMode_Plus;
    case swf::BlendMode::Alpha: return QPainter::CompositionMode_DestinationIn;
    case swf::BlendMode::Erase: return QPainter::CompositionMode_DestinationOut;
    case swf::BlendMode::Overlay: return QPainter::CompositionMode_Overlay;
    case swf::BlendMode::HardLight: return QPainter::CompositionMode_HardLight;
    default: return std::nullopt;
    }
}

inline int mul255(int a, int b) {  // a*b/255, rounded
    // Avoids a division: for 255 * 255, t is 65153, t >> 8 is 254, and (65153 + 254) >> 8 gives
    // 255. Full values therefore stay full.
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Premultiplied subtract: the destination less the source, alpha as source-over.
inline QRgb subtractPixel(QRgb d, QRgb s) {
    // Channels stop at 0 instead of wrapping. The resulting alpha is never below the
    // destination's, so the reduced colours still fit under it.
    const int sa = qAlpha(s), da = qAlpha(d);
    return qRgba(std::max(0, qRed(d) - qRed(s)), std::max(0, qGreen(d) - qGreen(s)),
                 std::max(0, qBlue(d) - qBlue(s)), sa + da - mul255(sa, da));
}

// Premultiplied invert: where the source covers, the destination's colour is
// inverted (Da - D); the destination's alpha is kept.
inline QRgb invertPixel(QRgb d, QRgb s) {
    const int sa = qAlpha(s), da = qAlpha(d);
    // Mixes the old channel and its inverse by source alpha. With both pixels opaque, 200 becomes
    // 0 + 55 = 55; with half coverage the two parts are blended. It relies on dc not exceeding da,
    // or the inverse would go negative.
    auto ch = [&](int dc) { return mul255(dc, 255 - sa) + mul255(da - dc, sa); };
    return qRgba(ch(qRed(d)), ch(qGreen(d)), ch(qBlue(d)), da);
}

// Premultiplied alpha: the destination scaled by the source's alpha. Where the
// source has none (outside the object, or where it is wholly transparent) the
// destination stays as it is: blendLoop skips those pixels.
inline QRgb alphaPixel(QRgb d, QRgb s) {
    const int sa = qAlpha(s);
    return qRgba(mul255(qRed(d), sa), mul255(qGreen(d), sa), mul255(qBlue(d), sa), mul255(qAlpha(d), sa));
}

template <typename PixelOp>
void blendLoop(QImage& dst, const QImage& src, QPoint offset, PixelOp op) {
    // Clips to the overlap, so negative offsets work: a 10-pixel-wide source at x = -3 touches
    // destination columns 0 to 6 and reads source columns 3 to 9. Without an overlap the loops do
    // not run.
    const QRect area = QRect(offset, src.size()).intersected(dst.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y - offset.y()));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb sp = s[x - offset.x()];
            // For Subtract and Invert this merely saves work, as a premultiplied pixel without
            // alpha would change nothing. For Alpha it decides the result: the formula would erase
            // the destination.
            if (qAlpha(sp) == 0) continue;
            d[x] = op(d[x], sp);
        }
    }
}

QImage asPremultiplied(const QImage& image) {
    return image.format() == QImage::Format_ARGB32_Premultiplied
               ? image
               : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Mode formulas on unit-range premultiplied channels.
double separable(swf::BlendMode mode, double s, double d, double sa, double da) {
    // B(cs, cd) on unpremultiplied colours, composed as W3C separable modes.
    const double cs = sa > 0 ? s / sa : 0, cd = da > 0 ? d / da : 0;
    // Modes without a case keep b = cs, which reduces the final sum to s + d * (1 - sa), plain
    // source-over.
    double b = cs;
    switch (mode) {
    case swf::BlendMode::Multiply: b = cs * cd; break;
    case swf::BlendMode::Screen: b = cs + cd - cs * cd; break;
    case swf::BlendMode::Lighten: b = std::max(cs, cd); break;
    case swf::BlendMode::Darken: b = std::min(cs, cd); break;
    case swf::BlendMode::Difference: b = std::abs(cs - cd); break;
    // Overlay picks its branch by the destination and HardLight by the source; the formulas are
    // otherwise the same. With cs = 0.8 and cd = 0.25, Overlay gives 0.4 and HardLight 0.7.
    case swf::BlendMode::Overlay: b = cd <= 0.5 ? 2 * cs * cd : 1 - 2 * (1 - cs) * (1 - cd); break;
    case swf::BlendMode::HardLight: b = cs <= 0.5 ? 2 * cs * cd : 1 - 2 * (1 - cs) * (1 - cd); break;
    default: break;
    }
    // Three parts add up: source where the destination is absent, destination where the source is
    // absent, and the blended colour where both cover. The last is multiplied by both alphas to
    // make it premultiplied again.
    return s * (1 - da) + d * (1 - sa) + sa * da * b;
}

}  // namespace

void blendImage(QImage& dst, const QImage& src0, QPoint offset, swf::BlendMode mode) {
    if (src0.isNull() || dst.isNull()) return;
    const QImage src = asPremultiplied(src0);
    // These three must be taken before the painter is reached: for Subtract and Invert it would
    // fall back to source-over.
    if (mode == swf::BlendMode::Subtract) return blendLoop(dst, src, offset, subtractPixel);
    if (mode == swf::BlendMode::Invert) return blendLoop(dst, src, offset, invertPixel);
    if (mode == swf::BlendMode::Alpha) return blendLoop(dst, src, offset, alphaPixel);
    QPainter painter(&dst);
    painter.setCompositionMode(qtMode(mode).value_or(QPainter::CompositionMode_SourceOver));
    painter.drawImage(offset, src);
}

QRgb blendPixelReference(QRgb dstPixel, QRgb srcPixel, swf::BlendMode mode) {
    if (mode == swf::BlendMode::Alpha && qAlpha(srcPixel) == 0) return dstPixel;  // no alpha: left alone
    const double sa = qAlpha(srcPixel) / 255.0, da = qAlpha(dstPixel) / 255.0;
    const double s[3] = {qRed(srcPixel) / 255.0, qGreen(srcPixel) / 255.0, qBlue(srcPixel) / 255.0};
    const double d[3] = {qRed(dstPixel) / 255.0, qGreen(dstPixel) / 255.0, qBlue(dstPixel) / 255.0};
    double out[3];
    // Source-over alpha is the default; the second switch replaces it for Add, Invert, Alpha and
    // Erase.
    double oa = sa + da - sa * da;
    for (int i = 0; i < 3; ++i) {
        switch (mode) {
        case swf::BlendMode::Normal:
        case swf::BlendMode::Layer: out[i] = s[i] + d[i] * (1 - sa); break;
        case swf::BlendMode::Add: out[i] = std::min(1.0, s[i] + d[i]); break;
        case swf::BlendMode::Subtract: out[i] = std::max(0.0, d[i] - s[i]); break;
        case swf::BlendMode::Invert: out[i] = d[i] * (1 - sa) + (da - d[i]) * sa; break;
        case swf::BlendMode::Alpha: out[i] = d[i] * sa; break;
        case swf::BlendMode::Erase: out[i] = d[i] * (1 - sa); break;
        default: out[i] = separable(mode, s[i], d[i], sa, da); break;
        }
    }
    switch (mode) {
    case swf::BlendMode::Add: oa = std::min(1.0, sa + da); break;
    case swf::BlendMode::Invert: oa = da; break;
    case swf::BlendMode::Alpha: oa = da * sa; break;
    case swf::BlendMode::Erase: oa = da * (1 - sa); break;
    default: break;
    }
    // Clamps, then rounds to the nearest byte: 0.5 is 127.5 and becomes 128.
    auto q = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return qRgba(q(out[0]), q(out[1]), q(out[2]), q(oa));
}

void blendImageReference(QImage& dst, const QImage& src0, QPoint offset, swf::BlendMode mode) {
    const QImage src = asPremultiplied(src0);
    // A null image on either side gives an empty area, so nothing is touched.
    const QRect area = QRect(offset, src.size()).intersected(dst.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y)) + x;
            const QRgb s = reinterpret_cast<const QRgb*>(src.constScanLine(y - offset.y()))[x - offset.x()];
            *d = blendPixelReference(*d, s, mode);
        }
}

}  // namespace tintara::movie::render
