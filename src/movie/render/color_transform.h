#pragma once

// Colour transforms as the renderer applies them: a multiply term per channel
// (1.0 = unchanged) and an add term in channel units (-255..255), on
// unpremultiplied colours, the result clamped to 0..255.

#include <QImage>
#include <QColor>

#include "movie/swf/records.h"

namespace tintara::movie::render {

struct ColorTransform {
    double rMul = 1, gMul = 1, bMul = 1, aMul = 1;
    double rAdd = 0, gAdd = 0, bAdd = 0, aAdd = 0;

    static ColorTransform fromSwf(const swf::ColorTransform& ct);

    bool isIdentity() const;
    // Only the alpha is changed, by a multiply term (the common "_alpha" case).
    bool isAlphaOnly() const;

    // this after inner: the transform of a child (inner) inside a parent (this).
    ColorTransform operator*(const ColorTransform& inner) const;

    swf::Rgba apply(const swf::Rgba& c) const;
    QColor applyTo(const swf::Rgba& c) const;

    // Transforms every pixel of a premultiplied ARGB32 image in place.
    void applyTo(QImage& premultiplied) const;

    bool operator==(const ColorTransform&) const = default;
};

QColor toQColor(const swf::Rgba& c);

}  // namespace tintara::movie::render
