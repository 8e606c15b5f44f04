// Blend modes, masks and layer colour transforms.
#include <random>

#include <gtest/gtest.h>

#include "movie/render/blend.h"
#include "movie/render/layer.h"
#include "render_fixtures.h"

namespace tintara::movie::render {
namespace {

using namespace test;
using swf::BlendMode;

QImage solid(int w, int h, Px p) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(p.r, p.g, p.b, p.a));
    return image;
}

// One pair of colours, worked out by hand from each mode's formula:
// below (200, 100, 50), above (100, 150, 250), both opaque.
TEST(BlendModes, KnownPairTable) {
    struct Case {
        BlendMode mode;
        Px expected;
    };
    const Case cases[] = {
        {BlendMode::Normal, {100, 150, 250, 255}},
        {BlendMode::Layer, {100, 150, 250, 255}},
        {BlendMode::Multiply, {78, 59, 49, 255}},     // d*s/255
        {BlendMode::Screen, {222, 191, 251, 255}},    // d+s-d*s/255
        {BlendMode::Lighten, {200, 150, 250, 255}},   // max
        {BlendMode::Darken, {100, 100, 50, 255}},     // min
        {BlendMode::Difference, {100, 50, 200, 255}}, // |d-s|
        {BlendMode::Add, {255, 250, 255, 255}},       // d+s, clamped
        {BlendMode::Subtract, {100, 0, 0, 255}},      // d-s, clamped
        {BlendMode::Invert, {55, 155, 205, 255}},     // 255-d
        {BlendMode::Alpha, {200, 100, 50, 255}},      // d times the layer's alpha (opaque)
        {BlendMode::Erase, {0, 0, 0, 0}},             // d times one minus the layer's alpha
        {BlendMode::Overlay, {188, 118, 98, 255}},    // by d: screen above half, multiply below
        {BlendMode::HardLight, {157, 127, 247, 255}}, // by s
    };
    for (const auto& c : cases) {
        QImage below = solid(4, 4, {200, 100, 50, 255});
        blendImage(below, solid(2, 2, {100, 150, 250, 255}), QPoint(1, 1), c.mode);
        SCOPED_TRACE(int(c.mode));
        EXPECT_TRUE(near(raw(below, 1, 1), c.expected, 1)) << raw(below, 1, 1);
        EXPECT_EQ(raw(below, 0, 0), (Px{200, 100, 50, 255}));  // outside the layer
        QImage reference = solid(4, 4, {200, 100, 50, 255});
        blendImageReference(reference, solid(2, 2, {100, 150, 250, 255}), QPoint(1, 1), c.mode);
        EXPECT_TRUE(near(raw(reference, 1, 1), c.expected, 1)) << raw(reference, 1, 1);
    }
}

TEST(BlendModes, AlphaAndEraseFollowTheLayersAlpha) {
    // A half-transparent layer keeps (alpha) or removes (erase) about half of what is below.
    QImage a = solid(4, 4, {200, 100, 50, 255}), e = solid(4, 4, {200, 100, 50, 255});
    const QImage half = solid(2, 2, {0, 0, 0, 128});
    blendImage(a, half, QPoint(1, 1), BlendMode::Alpha);
    blendImage(e, half, QPoint(1, 1), BlendMode::Erase);
    EXPECT_TRUE(near(raw(a, 1, 1), (Px{100, 50, 25, 128}), 1)) << raw(a, 1, 1);
    EXPECT_TRUE(near(raw(e, 1, 1), (Px{100, 50, 25, 127}), 1)) << raw(e, 1, 1);
    // Outside the layer, and under its wholly transparent pixels, alpha leaves what is below.
    EXPECT_EQ(raw(a, 0, 0), (Px{200, 100, 50, 255}));
    QImage holed = solid(2, 2, {0, 0, 0, 128});
    holed.setPixel(0, 0, qRgba(0, 0, 0, 0));
    QImage b = solid(4, 4, {200, 100, 50, 255});
    blendImage(b, holed, QPoint(1, 1), BlendMode::Alpha);
    EXPECT_EQ(raw(b, 1, 1), (Px{200, 100, 50, 255}));
    EXPECT_TRUE(near(raw(b, 2, 2), (Px{100, 50, 25, 128}), 1)) << raw(b, 2, 2);
}

// The fast path (Qt's compositions and the engine's loops) against the plain
// per-pixel formulas, on random premultiplied pixels.
TEST(BlendModes, FastPathMatchesReferenceOnRandomPixels) {
    const unsigned seed = 20240611;
    std::mt19937 rng(seed);
    auto randomImage = [&](int w, int h) {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int a = int(rng() % 256);
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] =
                    qRgba(int(rng() % (a + 1)), int(rng() % (a + 1)), int(rng() % (a + 1)), a);
            }
        return image;
    };
    for (int m = int(BlendMode::Normal); m <= int(BlendMode::HardLight); ++m) {
        const auto mode = BlendMode(m);
        const QImage below = randomImage(32, 32), above = randomImage(24, 24);
        QImage fast = below.copy(), slow = below.copy();
        blendImage(fast, above, QPoint(4, 5), mode);
        blendImageReference(slow, above, QPoint(4, 5), mode);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_TRUE(near(raw(fast, x, y), raw(slow, x, y), 3))
                    << "mode " << m << " seed " << seed << " at " << x << "," << y << ": fast " << raw(fast, x, y)
                    << " reference " << raw(slow, x, y) << " below " << raw(below, x, y) << " above "
                    << (QRect(4, 5, 24, 24).contains(x, y) ? raw(above, x - 4, y - 5) : Px{0, 0, 0, 0});
    }
}

TEST(Layers, MaskKeepsContentWhereTheMaskCovers) {
    // Content: a red 20 x 20 layer at (0, 0). Mask: a 10 x 10 square at (5, 5),
    // its left column half covered (an anti-aliased edge).
    Layer content = makeLayer(QRect(0, 0, 20, 20));
    content.image.fill(QColor(255, 0, 0));
    Layer mask = makeLayer(QRect(5, 5, 10, 10));
    mask.image.fill(Qt::white);
    for (int y = 0; y < 10; ++y) reinterpret_cast<QRgb*>(mask.image.scanLine(y))[0] = qRgba(128, 128, 128, 128);
    applyMask(content, mask);
    EXPECT_EQ(raw(content.image, 10, 10), (Px{255, 0, 0, 255}));
    EXPECT_EQ(raw(content.image, 2, 2), (Px{0, 0, 0, 0}));
    EXPECT_EQ(raw(content.image, 16, 10), (Px{0, 0, 0, 0}));
    EXPECT_TRUE(near(raw(content.image, 5, 10), (Px{128, 0, 0, 128}), 1)) << raw(content.image, 5, 10);

    QImage stage = canvas(20, 20);
    compositeLayer(stage, QPoint(0, 0), content, BlendMode::Normal);
    EXPECT_EQ(px(stage, 10, 10), (Px{255, 0, 0, 255}));
    EXPECT_EQ(px(stage, 2, 2), (Px{255, 255, 255, 255}));
}

TEST(Layers, ColourTransformOnALayerIsPremultipliedAware) {
    Layer layer = makeLayer(QRect(3, 4, 2, 1));
    reinterpret_cast<QRgb*>(layer.image.scanLine(0))[0] = qRgba(100, 50, 0, 100);  // (255, 127, 0) at ~39%
    ColorTransform ct;
    ct.gMul = 0;
    ct.bAdd = 255;
    ct.aMul = 0.5;
    applyColorTransform(layer, ct);
    EXPECT_TRUE(near(raw(layer.image, 0, 0), (Px{50, 0, 50, 50}), 1)) << raw(layer.image, 0, 0);
    EXPECT_EQ(raw(layer.image, 1, 0), (Px{0, 0, 0, 0}));  // transparent stays transparent without an alpha add
}

TEST(Layers, OverLimitLayerIsNull) {
    EXPECT_TRUE(makeLayer(QRect(0, 0, 20000, 2)).isNull());
    EXPECT_TRUE(makeLayer(QRect(0, 0, 0, 5)).isNull());
}

}  // namespace
}  // namespace tintara::movie::render
