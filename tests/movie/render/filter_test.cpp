// Filters: the box blur's weights, the fast blur against its reference, and the
// effects built on it.
#include <random>

#include <gtest/gtest.h>

#include "movie/render/box_blur.h"
#include "movie/render/filters.h"
#include "movie/render/layer.h"
#include "render_fixtures.h"

namespace tintara::movie::render {
namespace {

using namespace test;

Layer onePixel(int size) {
    Layer layer = makeLayer(QRect(0, 0, size, size));
    reinterpret_cast<QRgb*>(layer.image.scanLine(size / 2))[size / 2] = qRgba(255, 255, 255, 255);
    return layer;
}

TEST(BlurFilter, OneWhitePixelSpreadsByTheBoxWeights) {
    // Box width 3: the pixel's 255 spread evenly over 3 x 3 (255 / 3 = 85 per
    // axis, 85 / 3 = 28). Two passes: weights 1 2 3 2 1 over 9 per axis.
    struct Case {
        double blur;
        int passes;
        std::vector<int> weights;  // per axis, over `total`
        int total;
    };
    for (const Case& c : {Case{3, 1, {1, 1, 1}, 3}, Case{5, 1, {1, 1, 1, 1, 1}, 5}, Case{3, 2, {1, 2, 3, 2, 1}, 9},
                          Case{2.6, 1, {1, 1, 1}, 3}}) {
        swf::BlurFilter f;
        f.blurX = f.blurY = c.blur;
        f.passes = c.passes;
        const Layer out = applyFilter(onePixel(5), f);
        SCOPED_TRACE(c.blur);
        const int half = int(c.weights.size()) / 2;
        EXPECT_EQ(out.rect(), QRect(0, 0, 5, 5).marginsAdded(QMargins(half, half, half, half)));
        const int cx = out.image.width() / 2;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const double ideal = 255.0 * c.weights[dx + half] * c.weights[dy + half] / (c.total * c.total);
                const Px p = raw(out.image, cx + dx, cx + dy);
                EXPECT_NEAR(p.a, ideal, 2) << dx << "," << dy;
                EXPECT_EQ(p.r, p.a);
            }
        EXPECT_EQ(raw(out.image, cx + half + 1, cx).a, 0);  // nothing beyond the box
    }
}

TEST(BlurFilter, BoxOfOnePixelOrLessDoesNothing) {
    swf::BlurFilter f;
    f.blurX = f.blurY = 1.4;
    const Layer out = applyFilter(onePixel(3), f);
    EXPECT_EQ(out.rect(), QRect(0, 0, 3, 3));
    EXPECT_EQ(raw(out.image, 1, 1), (Px{255, 255, 255, 255}));
}

TEST(BlurFilter, RunningSumsMatchDirectSums) {
    const unsigned seed = 77031;
    std::mt19937 rng(seed);
    for (int round = 0; round < 40; ++round) {
        const int w = 1 + int(rng() % 40), h = 1 + int(rng() % 40);
        const int bx = int(rng() % 50), by = int(rng() % 50), passes = 1 + int(rng() % 3);
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int a = int(rng() % 256);
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] =
                    qRgba(int(rng() % (a + 1)), int(rng() % (a + 1)), int(rng() % (a + 1)), a);
            }
        QImage fast = image.copy(), slow = image.copy();
        boxBlur(fast, bx, by, passes);
        boxBlurReference(slow, bx, by, passes);
        ASSERT_EQ(fast, slow) << "seed " << seed << " round " << round << ": " << w << "x" << h << " box " << bx
                              << "x" << by << " passes " << passes;
    }
}

// Images wide and tall enough to be shared out over threads, widths that end
// inside a block of the vertical pass, and boxes up to the largest, on noise
// and on opaque white (the largest sums).
TEST(BlurFilter, RunningSumsMatchDirectSumsOnLargeImages) {
    struct Case {
        int w, h, bx, by, passes;
        bool white;
    } cases[] = {{517, 300, 9, 5, 2, false}, {301, 257, 255, 255, 1, true}, {64, 400, 1, 40, 3, false},
                 {700, 33, 120, 0, 2, false}, {5, 600, 3, 255, 2, true}};
    std::mt19937 rng(4242);
    for (const Case& c : cases) {
        QImage image(c.w, c.h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int a = c.white ? 255 : int(rng() % 256);
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] =
                    c.white ? qRgba(255, 255, 255, 255)
                            : qRgba(int(rng() % (a + 1)), int(rng() % (a + 1)), int(rng() % (a + 1)), a);
            }
        QImage fast = image.copy(), slow = image.copy();
        boxBlur(fast, c.bx, c.by, c.passes);
        boxBlurReference(slow, c.bx, c.by, c.passes);
        ASSERT_EQ(fast, slow) << c.w << "x" << c.h << " box " << c.bx << "x" << c.by << " passes " << c.passes;
    }
}

// The one-channel blur of shadows and glows gives each byte what the four-channel
// blur gives the alpha channel, also for widths that end inside a block of the
// vertical pass and boxes on one axis only.
TEST(BlurFilter, PlaneBlurMatchesTheAlphaOfTheImageBlur) {
    struct Case {
        int w, h, bx, by, passes;
    } cases[] = {{1, 1, 3, 3, 1}, {37, 19, 5, 9, 2}, {300, 41, 255, 3, 1}, {16, 70, 0, 40, 3}, {65, 65, 7, 0, 2}};
    std::mt19937 rng(9117);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> plane(std::size_t(c.w) * std::size_t(c.h));
        QImage image(c.w, c.h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int a = int(rng() % 256);
                plane[std::size_t(y) * std::size_t(c.w) + std::size_t(x)] = std::uint8_t(a);
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgba(0, 0, 0, a);
            }
        boxBlurPlane(plane.data(), c.w, c.h, c.bx, c.by, c.passes);
        boxBlurReference(image, c.bx, c.by, c.passes);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(int(plane[std::size_t(y) * std::size_t(c.w) + std::size_t(x)]), raw(image, x, y).a)
                    << c.w << "x" << c.h << " box " << c.bx << "x" << c.by << " at " << x << "," << y;
    }
}

// Blurring only the painted part of a layer gives the pixels the whole layer gives.
TEST(BlurFilter, ThePaintedPartAloneBlursTheSame) {
    Layer layer = makeLayer(QRect(-20, -10, 120, 90));
    QPainter p;
    beginLayerPainter(p, layer);
    p.fillRect(QRect(10, 15, 30, 20), QColor(200, 30, 30));
    p.fillRect(QRect(50, 40, 7, 9), QColor(0, 0, 255, 120));
    p.end();
    const QRect painted = paintedRect(layer);
    EXPECT_EQ(painted, QRect(QPoint(10, 15), QPoint(56, 48)));
    swf::BlurFilter f;
    f.blurX = 9;
    f.blurY = 4;
    f.passes = 3;
    const Layer whole = applyFilter(layer, f), part = applyFilter(croppedLayer(layer, painted), f);
    QImage a = canvas(200, 200), b = canvas(200, 200);
    compositeLayer(a, QPoint(-50, -50), whole, swf::BlendMode::Normal);
    compositeLayer(b, QPoint(-50, -50), part, swf::BlendMode::Normal);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(paintedRect(makeLayer(QRect(0, 0, 8, 8))).isEmpty());
}

Layer redSquare() {
    Layer layer = makeLayer(QRect(10, 10, 10, 10));
    layer.image.fill(QColor(255, 0, 0));
    return layer;
}

TEST(DropShadowFilter, FallsBehindAtItsOffset) {
    swf::DropShadowFilter f;
    f.color = {0, 0, 0, 255};
    f.blurX = f.blurY = 0;
    f.distance = 4;
    f.angle = 0;  // straight to the right
    const Layer out = applyFilter(redSquare(), f);
    EXPECT_EQ(out.rect(), QRect(10, 10, 14, 10));
    auto at = [&](int x, int y) { return raw(out.image, x - out.origin.x(), y - out.origin.y()); };
    EXPECT_EQ(at(15, 15), (Px{255, 0, 0, 255}));  // the object on top
    EXPECT_EQ(at(22, 15), (Px{0, 0, 0, 255}));    // the shadow beyond it
    f.knockout = true;
    const Layer knocked = applyFilter(redSquare(), f);
    EXPECT_EQ(raw(knocked.image, 5, 5).a, 0);     // the object cut out of its shadow
    EXPECT_EQ(raw(knocked.image, 12, 5), (Px{0, 0, 0, 255}));
}

// With no blur and no offset a glow's coverage is the object's own alpha, so
// every pixel's result is known: the object over the tint at its alpha. Widths
// that are no multiple of four take both the four-pixel and the single path.
TEST(GlowFilter, ObjectOverItsGlowPixelByPixel) {
    std::mt19937 rng(5150);
    for (int w : {1, 7, 33}) {
        Layer layer = makeLayer(QRect(0, 0, w, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) {
                const int a = int(rng() % 256);
                reinterpret_cast<QRgb*>(layer.image.scanLine(y))[x] =
                    qRgba(int(rng() % (a + 1)), int(rng() % (a + 1)), int(rng() % (a + 1)), a);
            }
        swf::GlowFilter f;
        f.color = {200, 100, 50, 180};
        f.blurX = f.blurY = 0;
        f.strength = 1;
        const Layer out = applyFilter(layer, f);
        ASSERT_EQ(out.rect(), layer.rect());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) {
                const Px s = raw(layer.image, x, y);
                const int ta = 180 * s.a / 255, ia = 255 - s.a;
                const Px expected{s.r + 200 * ta / 255 * ia / 255, s.g + 100 * ta / 255 * ia / 255,
                                  s.b + 50 * ta / 255 * ia / 255, s.a + ta * ia / 255};
                ASSERT_EQ(raw(out.image, x, y), expected) << "width " << w << " at " << x << "," << y;
            }
    }
}

TEST(GlowFilter, SurroundsTheObject) {
    swf::GlowFilter f;
    f.color = {0, 255, 0, 255};
    f.blurX = f.blurY = 5;
    f.strength = 1;
    const Layer out = applyFilter(redSquare(), f);
    EXPECT_EQ(out.rect(), QRect(8, 8, 14, 14));
    auto at = [&](int x, int y) { return raw(out.image, x - out.origin.x(), y - out.origin.y()); };
    EXPECT_EQ(at(15, 15), (Px{255, 0, 0, 255}));
    const Px glow = at(9, 15);  // one pixel out: 2 of the 5-wide box overlap the square
    EXPECT_EQ(glow.r, 0);
    EXPECT_NEAR(glow.g, 102, 1);
    EXPECT_NEAR(glow.a, 102, 1);
    EXPECT_NEAR(at(8, 15).a, 51, 1);  // two out: 1 of 5
}

TEST(ColorMatrixFilter, SwapsChannels) {
    swf::ColorMatrixFilter f;
    const float swap[20] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    std::copy(std::begin(swap), std::end(swap), f.matrix);
    const Layer out = applyFilter(redSquare(), f);
    EXPECT_EQ(raw(out.image, 3, 3), (Px{0, 0, 255, 255}));
}

TEST(ConvolutionFilter, IdentityKernelAndOversizedKernel) {
    swf::ConvolutionFilter f;
    f.matrixX = f.matrixY = 3;
    f.matrix = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    const Layer out = applyFilter(redSquare(), f);
    EXPECT_EQ(raw(out.image, 3, 3), (Px{255, 0, 0, 255}));
    f.matrixX = f.matrixY = 200;  // far beyond what the format's users could ask: ignored
    f.matrix.assign(200 * 200, 1);
    EXPECT_EQ(applyFilter(redSquare(), f).image, redSquare().image);
}

}  // namespace
}  // namespace tintara::movie::render
