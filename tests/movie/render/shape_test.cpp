// Shapes drawn through the whole path: writer -> reader -> compile -> draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "movie/render/bitmap_cache.h"
#include "movie/render/morph.h"
#include "render_fixtures.h"

namespace tintara::movie::render {
namespace {

using namespace test;
const Px kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

swf::Rect px(int x, int y, int w, int h) { return swf::Rect{x * 20, (x + w) * 20, y * 20, (y + h) * 20}; }

TEST(ShapeRendering, RedRectangleHasExactInteriorAndAntiAliasedEdge) {
    swf::MovieWriter writer;
    writer.defineShape(1, swf::rectangleShape(px(10, 10, 100, 50), {255, 0, 0}));
    const auto movie = roundTrip(writer);

    QImage image = canvas(130, 80);
    draw(image, shapeOf(*movie, 1));
    EXPECT_EQ(test::px(image, 10, 10), kRed);    // corners lie on pixel boundaries
    EXPECT_EQ(test::px(image, 109, 59), kRed);
    EXPECT_EQ(test::px(image, 60, 35), kRed);
    EXPECT_EQ(test::px(image, 9, 35), kWhite);   // just outside, left
    EXPECT_EQ(test::px(image, 110, 35), kWhite); // and right
    EXPECT_EQ(test::px(image, 60, 60), kWhite);  // and below

    // Half a pixel to the right: the left edge pixel is half covered.
    QImage shifted = canvas(130, 80);
    draw(shifted, shapeOf(*movie, 1), pixels(0.5, 0));
    const Px edge = test::px(shifted, 10, 35);
    EXPECT_EQ(edge.r, 255);
    EXPECT_NEAR(edge.g, 128, 8);
    EXPECT_NEAR(edge.b, 128, 8);
    EXPECT_EQ(test::px(shifted, 11, 35), kRed);
    EXPECT_EQ(test::px(shifted, 9, 35), kWhite);
}

// Two squares sharing their middle edge, which carries fill0 = left square and
// fill1 = right square; drawn at a fractional position so the shared edge cuts
// pixels in half.
swf::Shape twoSquares(const swf::Rgba& left, const swf::Rgba& right) {
    swf::Shape s;
    s.version = 3;
    s.fillStyles = {swf::solidFill(left), swf::solidFill(right)};
    auto move = [](int x, int y, std::optional<std::uint32_t> f0, std::optional<std::uint32_t> f1) {
        swf::StyleChange c;
        c.moveTo = std::pair{x, y};
        c.fill0 = f0;
        c.fill1 = f1;
        return c;
    };
    // Outer edges of the left square (fill 1 on their right side, walking clockwise).
    s.records.push_back(move(0, 0, 0u, 1u));
    s.records.push_back(swf::StraightEdge{400, 0});
    s.records.push_back(move(400, 800, 0u, 1u));
    s.records.push_back(swf::StraightEdge{-400, 0});
    s.records.push_back(swf::StraightEdge{0, -800});
    // Outer edges of the right square.
    s.records.push_back(move(400, 0, 0u, 2u));
    s.records.push_back(swf::StraightEdge{400, 0});
    s.records.push_back(swf::StraightEdge{0, 800});
    s.records.push_back(swf::StraightEdge{-400, 0});
    // The shared edge, walked downwards: the right square on its left (fill0), the left one on its right (fill1).
    s.records.push_back(move(400, 0, 2u, 1u));
    s.records.push_back(swf::StraightEdge{0, 800});
    return s;
}

TEST(ShapeRendering, EdgeBasedFillsMeetWithoutSeam) {
    swf::MovieWriter writer;
    writer.defineShape(1, twoSquares({0, 0, 255}, {0, 0, 255}));
    writer.defineShape(2, twoSquares({255, 0, 0}, {0, 0, 255}));
    const auto movie = roundTrip(writer);

    QImage same = canvas(60, 60);
    draw(same, shapeOf(*movie, 1), pixels(5.5, 5));  // shared edge at x = 25.5
    EXPECT_TRUE(near(test::px(same, 25, 20), kBlue, 1)) << test::px(same, 25, 20);
    EXPECT_EQ(test::px(same, 15, 20), kBlue);
    EXPECT_EQ(test::px(same, 35, 20), kBlue);

    QImage mixed = canvas(60, 60);
    draw(mixed, shapeOf(*movie, 2), pixels(5.5, 5));
    EXPECT_EQ(test::px(mixed, 15, 20), kRed);   // each fill on its own side
    EXPECT_EQ(test::px(mixed, 35, 20), kBlue);
    const Px seam = test::px(mixed, 25, 20);    // half and half, no white showing through
    EXPECT_NEAR(seam.r + seam.b, 255, 3) << seam;
    EXPECT_LE(seam.g, 1) << seam;
}

// Low quality: a pixel is all in or all out, by whether its centre lies inside
// the edges; neighbouring fills tile without a seam or an overlap.
TEST(ShapeRendering, AliasedEdgesTakeWholePixelsByTheirCentres) {
    swf::MovieWriter writer;
    writer.defineShape(1, swf::rectangleShape(px(10, 10, 100, 50), {255, 0, 0}));
    writer.defineShape(2, twoSquares({255, 0, 0}, {0, 0, 255}));
    const auto movie = roundTrip(writer);
    auto drawAliased = [](QImage& image, const swf::Shape& shape, const QTransform& m) {
        const CompiledShape compiled = compileShape(shape);
        DrawContext ctx;
        ctx.matrix = m;
        ctx.antialias = false;
        QPainter painter(&image);
        drawShape(painter, compiled, ctx);
    };
    struct Case {
        double dx;
        Px at10, at11;  // the pixels the left edge (x = 10 + dx) passes
    } cases[] = {{0.4, kRed, kRed}, {0.6, kWhite, kRed}, {-0.4, kRed, kRed}};
    for (const Case& c : cases) {
        QImage image = canvas(130, 80);
        drawAliased(image, shapeOf(*movie, 1), pixels(c.dx, 0));
        EXPECT_EQ(test::px(image, 10, 35), c.at10) << c.dx;
        EXPECT_EQ(test::px(image, 11, 35), c.at11) << c.dx;
    }

    QImage mixed = canvas(60, 60);
    drawAliased(mixed, shapeOf(*movie, 2), pixels(5.4, 5));  // shared edge at x = 25.4
    EXPECT_EQ(test::px(mixed, 24, 20), kRed);
    EXPECT_EQ(test::px(mixed, 25, 20), kBlue);  // its centre, 25.5, is right of the edge
    EXPECT_EQ(test::px(mixed, 26, 20), kBlue);
}

// Curves become chords in the shape's own twips, each within a tenth of a pixel
// (2 twips) of the curve; about the square root of the curve's bulge over that many.
TEST(ShapeCompiling, CurvesBecomeChordsWithinATenthOfAPixel) {
    struct Case {
        int radius;  // twips of a quarter circle's control polygon
        int atLeast, atMost;
    };
    for (const Case c : {Case{200, 4, 9}, Case{2000, 14, 26}, Case{20000, 45, 80}}) {
        SCOPED_TRACE(c.radius);
        swf::Shape shape = swf::rectangleShape(px(0, 0, 1, 1), {0, 0, 0});
        shape.records.resize(1);  // the style change and move alone
        shape.records.push_back(swf::CurvedEdge{c.radius, 0, 0, c.radius});
        shape.records.push_back(swf::StraightEdge{-c.radius, -c.radius});
        const CompiledShape compiled = compileShape(shape);
        ASSERT_EQ(compiled.layers.size(), 1u);
        const QPainterPath& path = compiled.layers[0].fills.at(0).path;
        std::vector<QPointF> chords;  // the curve's polyline: from the start to the curve's end
        for (int i = 0; i + 1 < path.elementCount(); ++i) {
            if (i > 0) {
                ASSERT_EQ(path.elementAt(i).type, QPainterPath::LineToElement);
            }
            chords.push_back(path.elementAt(i));
        }
        const int lines = int(chords.size()) - 1;
        // How far the curve strays from the polyline: every curve point against its nearest chord.
        auto toSegment = [](QPointF p, QPointF a, QPointF b) {
            const QPointF d = b - a;
            const double len2 = QPointF::dotProduct(d, d);
            const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0;
            const QPointF q = a + d * t;
            return std::hypot(p.x() - q.x(), p.y() - q.y());
        };
        double worst = 0;
        for (int k = 0; k <= 2000; ++k) {
            const double t = k / 2000.0;
            const QPointF on = QPointF(c.radius, 0) * (2 * (1 - t) * t) + QPointF(c.radius, c.radius) * (t * t);
            double nearest = 1e9;
            for (std::size_t i = 1; i < chords.size(); ++i)
                nearest = std::min(nearest, toSegment(on, chords[i - 1], chords[i]));
            worst = std::max(worst, nearest);
        }
        EXPECT_LE(worst, 2.05) << lines;
        EXPECT_GE(lines, c.atLeast);
        EXPECT_LE(lines, c.atMost);
    }
}

TEST(ShapeRendering, HoleCutByReversedInnerContour) {
    // A square with a square hole: the inner contour has the fill on its other side.
    swf::Shape s;
    s.version = 3;
    s.fillStyles = {swf::solidFill({255, 0, 0})};
    s.records = swf::rectangleRecords(px(0, 0, 40, 40), 1);
    swf::StyleChange inner;
    inner.moveTo = std::pair{10 * 20, 10 * 20};
    inner.fill0 = 1;
    inner.fill1 = 0;
    s.records.push_back(inner);
    for (auto e : {swf::StraightEdge{400, 0}, swf::StraightEdge{0, 400}, swf::StraightEdge{-400, 0},
                   swf::StraightEdge{0, -400}})
        s.records.push_back(e);
    for (bool winding : {false, true}) {
        s.usesFillWindingRule = winding;
        s.version = winding ? 4 : 3;
        QImage image = canvas(40, 40);
        draw(image, s);
        EXPECT_EQ(test::px(image, 5, 5), kRed) << "winding " << winding;
        EXPECT_EQ(test::px(image, 20, 20), kWhite) << "winding " << winding;
    }
}

swf::Shape gradientRect(swf::FillType type, swf::SpreadMode spread, swf::InterpolationMode interpolation) {
    // 200 x 20 pixels; the gradient square (32768 twips) scaled onto pixels 75 to 125.
    swf::FillStyle fill;
    fill.type = type;
    fill.gradient.spread = spread;
    fill.gradient.interpolation = interpolation;
    fill.gradient.records = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}};
    fill.matrix.a = fill.matrix.d = 1000.0 / 32768;
    fill.matrix.tx = 2000;
    fill.matrix.ty = 200;
    swf::Shape s;
    s.version = 3;
    s.fillStyles = {fill};
    s.records = swf::rectangleRecords(px(0, 0, 200, 20), 1);
    return s;
}

TEST(ShapeRendering, LinearGradientEndColoursAndSpread) {
    // Sampled just outside each end of the gradient (x = 74, 126) and almost a
    // whole gradient further out (x = 26, 173).
    struct Case {
        swf::SpreadMode spread;
        Px at74, at126, at26, at173;
    };
    const Case cases[] = {
        {swf::SpreadMode::Pad, kRed, kBlue, kRed, kBlue},
        {swf::SpreadMode::Repeat, kBlue, kRed, kRed, kBlue},
        {swf::SpreadMode::Reflect, kRed, kBlue, kBlue, kRed},
    };
    for (const auto& c : cases) {
        swf::MovieWriter writer;
        writer.defineShape(1, gradientRect(swf::FillType::LinearGradient, c.spread, swf::InterpolationMode::Normal));
        const auto movie = roundTrip(writer);
        QImage image = canvas(200, 20);
        draw(image, shapeOf(*movie, 1));
        SCOPED_TRACE(int(c.spread));
        EXPECT_TRUE(near(test::px(image, 76, 10), kRed, 8)) << test::px(image, 76, 10);    // start of the square
        EXPECT_TRUE(near(test::px(image, 123, 10), kBlue, 8)) << test::px(image, 123, 10); // its end
        const Px mid = test::px(image, 100, 10);
        EXPECT_NEAR(mid.r, 128, 6);
        EXPECT_NEAR(mid.b, 128, 6);
        EXPECT_TRUE(near(test::px(image, 74, 10), c.at74, 12)) << test::px(image, 74, 10);
        EXPECT_TRUE(near(test::px(image, 126, 10), c.at126, 12)) << test::px(image, 126, 10);
        EXPECT_TRUE(near(test::px(image, 26, 10), c.at26, 12)) << test::px(image, 26, 10);
        EXPECT_TRUE(near(test::px(image, 173, 10), c.at173, 12)) << test::px(image, 173, 10);
    }
}

TEST(ShapeRendering, LinearRgbInterpolationIsBrighterInTheMiddle) {
    QImage normal = canvas(200, 20), linear = canvas(200, 20);
    draw(normal, gradientRect(swf::FillType::LinearGradient, swf::SpreadMode::Pad, swf::InterpolationMode::Normal));
    draw(linear, gradientRect(swf::FillType::LinearGradient, swf::SpreadMode::Pad, swf::InterpolationMode::Linear));
    // Half red and half blue mixed in linear light is about 188 of each in sRGB.
    EXPECT_NEAR(test::px(linear, 100, 10).r, 188, 8);
    EXPECT_GT(test::px(linear, 100, 10).r, test::px(normal, 100, 10).r + 40);
}

TEST(ShapeRendering, GradientMixesColourAndAlphaSeparately) {
    // Transparent black to opaque white, on a transparent canvas: halfway is
    // half-transparent mid grey, not half-transparent white.
    swf::Shape s = gradientRect(swf::FillType::LinearGradient, swf::SpreadMode::Pad, swf::InterpolationMode::Normal);
    s.fillStyles[0].gradient.records = {{0, {0, 0, 0, 0}}, {255, {255, 255, 255, 255}}};
    QImage image = canvas(200, 20, Qt::transparent);
    draw(image, s);
    const Px mid = test::px(image, 100, 10);
    EXPECT_NEAR(mid.a, 128, 6) << mid;
    EXPECT_NEAR(mid.r, 128, 8) << mid;
    EXPECT_NEAR(mid.g, 128, 8) << mid;
}

// The ramp is a table of 256 entries filled record by record: records sharing
// a ratio each get an entry (a band), and a ratio going backwards gets one entry
// and leaves the ramp before it alone. 512 pixels wide: two pixels an entry,
// entry k on pixels 2k - 1 and 2k.
TEST(ShapeRendering, GradientRampGivesEachRecordAnEntry) {
    auto ramp = [](std::vector<swf::GradientRecord> records) {
        swf::FillStyle fill;
        fill.type = swf::FillType::LinearGradient;
        fill.gradient.records = std::move(records);
        fill.matrix.a = fill.matrix.d = 10240.0 / 32768;
        fill.matrix.tx = 5120;
        fill.matrix.ty = 100;
        swf::Shape s;
        s.version = 3;
        s.fillStyles = {fill};
        s.records = swf::rectangleRecords(px(0, 0, 512, 10), 1);
        QImage image = canvas(512, 10);
        draw(image, s);
        return image;
    };
    const Px kBlack{0, 0, 0, 255}, kGreen{0, 255, 0, 255};
    const QImage same = ramp({{0, {255, 0, 0}}, {128, {0, 0, 255}}, {128, {255, 255, 255}}, {128, {0, 0, 0}},
                              {255, {0, 255, 0}}});
    EXPECT_EQ(test::px(same, 256, 5), kBlue);   // entry 128
    EXPECT_EQ(test::px(same, 257, 5), kWhite);  // 129: the second record at 128
    EXPECT_EQ(test::px(same, 258, 5), kWhite);
    EXPECT_EQ(test::px(same, 259, 5), kBlack);  // 130: the third
    EXPECT_EQ(test::px(same, 510, 5), kGreen);
    const Px mid = test::px(same, 128, 5);      // entry 64: halfway from red to blue
    EXPECT_NEAR(mid.r, 128, 3) << mid;
    EXPECT_NEAR(mid.b, 128, 3) << mid;

    const QImage back = ramp({{0, {255, 0, 0}}, {200, {0, 0, 255}}, {100, {255, 255, 255}}, {255, {0, 255, 0}}});
    const Px at150 = test::px(back, 300, 5);    // still red to blue, three quarters in
    EXPECT_NEAR(at150.r, 64, 3) << at150;
    EXPECT_NEAR(at150.b, 191, 3) << at150;
    EXPECT_EQ(test::px(back, 402, 5), kWhite);  // entry 201: the backward record
    EXPECT_EQ(test::px(back, 510, 5), kGreen);
}

TEST(ShapeRendering, RadialGradientCentreAndRim) {
    QImage image = canvas(200, 20);
    draw(image, gradientRect(swf::FillType::RadialGradient, swf::SpreadMode::Pad, swf::InterpolationMode::Normal));
    EXPECT_TRUE(near(test::px(image, 100, 10), kRed, 8));   // centre: first colour
    EXPECT_TRUE(near(test::px(image, 160, 10), kBlue, 2));  // beyond the radius: padded last colour
}

TEST(ShapeRendering, RepeatingBitmapFillTiles) {
    // A 2 x 2 bitmap, each of its pixels 10 screen pixels wide (200 twips).
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255,  //
                                            0, 0, 255, 255, 255, 255, 0, 255};
    swf::Matrix m;
    m.a = m.d = 200;
    swf::Shape s;
    s.version = 3;
    s.fillStyles = {swf::bitmapFill(7, m, swf::FillType::NonSmoothedRepeatingBitmap)};
    s.records = swf::rectangleRecords(px(0, 0, 40, 40), 1);
    swf::MovieWriter writer;
    writer.defineBitmapRgba(7, 2, 2, rgba);
    writer.defineShape(1, s);
    const auto movie = roundTrip(writer);
    BitmapCache bitmaps(*movie);
    QImage image = canvas(40, 40);
    draw(image, shapeOf(*movie, 1), pixels(), {}, &bitmaps);
    EXPECT_EQ(test::px(image, 5, 5), kRed);
    EXPECT_EQ(test::px(image, 15, 5), (Px{0, 255, 0, 255}));
    EXPECT_EQ(test::px(image, 5, 15), kBlue);
    EXPECT_EQ(test::px(image, 25, 5), kRed);   // the second tile
    EXPECT_EQ(test::px(image, 35, 35), (Px{255, 255, 0, 255}));
    EXPECT_EQ(bitmaps.decodedCount(), 1u);

    // Clipped: outside the bitmap's 20 x 20 pixels nothing is drawn.
    s.fillStyles[0].type = swf::FillType::NonSmoothedClippedBitmap;
    QImage clipped = canvas(40, 40);
    draw(clipped, s, pixels(), {}, &bitmaps);
    EXPECT_EQ(test::px(clipped, 5, 5), kRed);
    EXPECT_EQ(test::px(clipped, 25, 25), kWhite);
}

TEST(ShapeRendering, ColourTransformOnFill) {
    // Red half its strength, blue added in full, alpha halved: (127, 0, 255) at 50% over black.
    swf::ColorTransform ct;
    ct.rMul = 128;
    ct.bAdd = 255;
    ct.aMul = 128;
    QImage image = canvas(20, 20, Qt::black);
    draw(image, swf::rectangleShape(px(0, 0, 20, 20), {255, 0, 0}), pixels(), ColorTransform::fromSwf(ct));
    EXPECT_TRUE(near(test::px(image, 10, 10), (Px{64, 0, 128, 255}), 1)) << test::px(image, 10, 10);
}

TEST(ShapeRendering, LineWidthsAndHairlines) {
    swf::Shape s;
    s.version = 3;
    swf::LineStyle thick;
    thick.width = 200;  // 10 pixels
    thick.color = {0, 0, 255};
    swf::LineStyle hair;
    hair.width = 0;
    hair.color = {255, 0, 0};
    s.lineStyles = {thick, hair};
    swf::StyleChange a;
    a.moveTo = std::pair{200, 400};
    a.line = 1;
    s.records.push_back(a);
    s.records.push_back(swf::StraightEdge{1200, 0});
    swf::StyleChange b;
    b.moveTo = std::pair{210, 1010};  // y = 50.5 pixels: a one-pixel hairline centred in pixel row 50
    b.line = 2;
    s.records.push_back(b);
    s.records.push_back(swf::StraightEdge{1200, 0});
    QImage image = canvas(80, 60);
    draw(image, s);
    EXPECT_EQ(test::px(image, 40, 20), kBlue);
    EXPECT_EQ(test::px(image, 40, 16), kBlue);  // 5 pixels either side of y = 20
    EXPECT_EQ(test::px(image, 40, 14), kWhite);
    EXPECT_EQ(test::px(image, 40, 50), kRed);   // the hairline stays one pixel at any scale
    EXPECT_EQ(test::px(image, 40, 49), kWhite);
    QImage zoomed = canvas(320, 240);
    draw(zoomed, s, QTransform(0.2, 0, 0, 0.2, 0, 0));
    EXPECT_EQ(test::px(zoomed, 160, 80), kBlue);
    EXPECT_EQ(test::px(zoomed, 160, 62), kBlue);  // 40 pixels wide at 4x
    // The hairline, now on the boundary of rows 201 and 202, still one pixel: half of each.
    EXPECT_NEAR(test::px(zoomed, 160, 201).g, 128, 8);
    EXPECT_NEAR(test::px(zoomed, 160, 202).g, 128, 8);
    EXPECT_EQ(test::px(zoomed, 160, 200), kWhite);
    EXPECT_EQ(test::px(zoomed, 160, 203), kWhite);
}

// Aliased one-pixel lines along pixel boundaries take the row above and the
// column to the left; lines through pixel centres take that pixel.
TEST(ShapeRendering, AliasedThinLinesOnBoundariesTakeThePixelsAboveAndLeft) {
    swf::LineStyle line;
    line.width = 20;  // one pixel
    line.color = {255, 0, 0};
    auto box = [&](int x0, int y0) {  // a 20 x 20 pixel outline from (x0, y0), twips
        swf::Shape s;
        s.version = 3;
        s.lineStyles = {line};
        swf::StyleChange c;
        c.moveTo = std::pair{x0, y0};
        c.line = 1;
        s.records.push_back(c);
        s.records.push_back(swf::StraightEdge{400, 0});
        s.records.push_back(swf::StraightEdge{0, 400});
        s.records.push_back(swf::StraightEdge{-400, 0});
        s.records.push_back(swf::StraightEdge{0, -400});
        return s;
    };
    struct Case {
        int x0, y0;       // twips
        int left, top;    // the pixel column and row the left and top sides take
        int right, bottom;
    } cases[] = {{200, 200, 9, 9, 29, 29}, {210, 210, 10, 10, 30, 30}};
    for (const Case& c : cases) {
        const CompiledShape compiled = compileShape(box(c.x0, c.y0));
        DrawContext ctx;
        ctx.matrix = pixels();
        ctx.antialias = false;
        QImage image = canvas(40, 40);
        {
            QPainter painter(&image);
            drawShape(painter, compiled, ctx);
        }
        SCOPED_TRACE(c.x0);
        EXPECT_EQ(test::px(image, c.left, 20), kRed);
        EXPECT_EQ(test::px(image, c.left + 1, 20), kWhite);
        EXPECT_EQ(test::px(image, c.left - 1, 20), kWhite);
        EXPECT_EQ(test::px(image, 20, c.top), kRed);
        EXPECT_EQ(test::px(image, 20, c.top + 1), kWhite);
        EXPECT_EQ(test::px(image, c.right, 20), kRed);
        EXPECT_EQ(test::px(image, c.right - 1, 20), kWhite);
        EXPECT_EQ(test::px(image, 20, c.bottom), kRed);
        EXPECT_EQ(test::px(image, 20, c.bottom - 1), kWhite);
    }
}

TEST(MorphShape, InterpolatesEdgesAndColours) {
    swf::MorphShapeCharacter m;
    m.startFills = {swf::solidFill({255, 0, 0})};
    m.endFills = {swf::solidFill({0, 0, 255})};
    m.startEdges = swf::rectangleRecords(px(0, 0, 20, 20), 1);
    m.endEdges = swf::rectangleRecords(px(0, 0, 60, 20), 0);
    struct Case {
        std::uint16_t ratio;
        int lastInside;
        Px color;
    };
    for (const Case& c : {Case{0, 19, kRed}, Case{65535, 59, kBlue}, Case{32768, 39, Px{127, 0, 128, 255}}}) {
        QImage image = canvas(80, 20);
        draw(image, morphShapeAt(m, c.ratio));
        SCOPED_TRACE(c.ratio);
        EXPECT_TRUE(near(test::px(image, c.lastInside, 10), c.color, 1)) << test::px(image, c.lastInside, 10);
        EXPECT_EQ(test::px(image, c.lastInside + 1, 10), kWhite);
    }
    // Colours mix truncated: two thirds of the way, red 255 * 1/3 = 84.99 is 84.
    QImage third = canvas(80, 20);
    draw(third, morphShapeAt(m, 43691));
    EXPECT_EQ(test::px(third, 10, 10), (Px{84, 0, 170, 255}));
}

TEST(ShapeRendering, MaskModeDrawsCoverageOnly) {
    const CompiledShape compiled = compileShape(swf::rectangleShape(px(0, 0, 10, 10), {10, 20, 30, 40}));
    QImage image = canvas(20, 20, Qt::transparent);
    DrawContext ctx;
    ctx.matrix = pixels();
    ctx.mask = true;
    QPainter painter(&image);
    drawShape(painter, compiled, ctx);
    painter.end();
    EXPECT_EQ(test::px(image, 5, 5), kWhite);
    EXPECT_EQ(test::px(image, 15, 15).a, 0);
}

}  // namespace
}  // namespace tintara::movie::render
