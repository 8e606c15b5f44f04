// Shapes and morph shapes written by the writer come back from the reader as
// the same records.

#include "movie/swf/writer_records.h"
#include "reader_test_util.h"

namespace swf = tintara::movie::swf;
using reader_test::character;
using reader_test::read;
using reader_test::roundTrip;

namespace {

// Writes shapes and morph shapes, reads them back and compares the whole structures for equality.
// The helpers supply matrices, line styles, gradients and edge records, which the tests combine
// into cases for each shape version; later cases start as copies of earlier ones and add what
// their version allows. Equality is exact, so fractions are chosen that the file's fixed-point
// fields hold without rounding, and fields a version cannot store keep their defaults.
swf::Matrix scaleRotate(double a, double b, double c, double d, int tx, int ty) {
    swf::Matrix m;
    m.a = a;
    m.b = b;
    m.c = c;
    m.d = d;
    m.tx = tx;
    m.ty = ty;
    return m;
}

swf::LineStyle line(std::uint16_t width, swf::Rgba color = {}) {
    swf::LineStyle l;
    l.width = width;
    l.color = color;
    return l;
}

// The alpha flag changes the first stop only, to 128 instead of 255. Pass false for shape version
// 1, whose colours are stored without alpha and would come back opaque.
swf::FillStyle gradientFill(swf::FillType type, bool alpha) {
    swf::FillStyle f;
    f.type = type;
    f.matrix = scaleRotate(0.5, 0.25, -0.25, 0.5, 100, -200);
    f.gradient.spread = swf::SpreadMode::Reflect;
    f.gradient.interpolation = swf::InterpolationMode::Linear;
    f.gradient.records = {{0, {255, 0, 0, std::uint8_t(alpha ? 128 : 255)}}, {255, {0, 0, 255, 255}}};
    // Set for the focal type alone: the other gradients have no field for it in the file, so a
    // value there would be lost and equality would fail.
    if (type == swf::FillType::FocalGradient) f.gradient.focalPoint = -0.5;
    return f;
}

// Every kind of record: moves, style changes, straight edges of all three
// encodings, curves, and a change that brings new style arrays.
std::vector<swf::ShapeRecord> mixedRecords(int version) {
    std::vector<swf::ShapeRecord> r;
    swf::StyleChange start;
    start.moveTo = std::pair{-40, 60};
    // Style indices count from 1, so the shape that uses these records needs at least two fills
    // and one line style.
    start.fill0 = 1;
    start.fill1 = 2;
    start.line = 1;
    r.push_back(start);
    r.push_back(swf::StraightEdge{100, 0});
    r.push_back(swf::StraightEdge{0, -70});
    r.push_back(swf::StraightEdge{-30, 25});
    r.push_back(swf::CurvedEdge{10, 20, -70, 45});
    // Version 1 cannot carry new style arrays in its records, so this part is left out for it.
    if (version >= 2) {
        swf::StyleChange fresh;
        fresh.hasNewStyles = true;
        fresh.newFillStyles = {swf::solidFill({1, 2, 3, 255})};
        fresh.newLineStyles = {line(40)};
        // Indices now refer to the arrays brought by this record: 1 is the new solid fill, not the
        // shape's first fill.
        fresh.fill1 = 1;
        fresh.line = 1;
        fresh.moveTo = std::pair{0, 0};
        r.push_back(fresh);
        // Longer than the edges before it: 5000 needs 14 bits with its sign, where 100 needs 8.
        r.push_back(swf::StraightEdge{5000, 5000});
    }
    return r;
}

}  // namespace

TEST(ReaderShapes, EachShapeVersionRoundTrips) {
    struct Case {
        const char* what;
        swf::Shape shape;
    };
    std::vector<Case> cases;

    swf::Shape v1;
    v1.version = 1;
    // The x range comes first, then the y range.
    v1.bounds = {-100, 200, -300, 400};
    v1.fillStyles = {swf::solidFill({10, 20, 30, 255}), gradientFill(swf::FillType::LinearGradient, false)};
    v1.lineStyles = {line(20, {5, 6, 7, 255})};
    v1.records = mixedRecords(1);
    cases.push_back({"DefineShape: RGB colours, no new styles", v1});

    swf::Shape v2 = v1;
    v2.version = 2;
    v2.records = mixedRecords(2);
    // 300 fill styles need the 0xFF extended count.
    for (int i = 0; i < 300; ++i) v2.fillStyles.push_back(swf::solidFill({std::uint8_t(i), 0, 0, 255}));
    // The list now holds 303 styles: two from version 1, the 300 solid ones and this bitmap fill.
    // Standing last, it comes back right only if the whole extended count is read.
    v2.fillStyles.push_back(swf::bitmapFill(7, scaleRotate(20, 0, 0, 20, 0, 0), swf::FillType::RepeatingBitmap));
    cases.push_back({"DefineShape2: extended count, bitmap fill", v2});

    swf::Shape v3 = v1;
    v3.version = 3;
    v3.records = mixedRecords(3);
    v3.fillStyles = {swf::solidFill({10, 20, 30, 40}), gradientFill(swf::FillType::RadialGradient, true),
                     swf::bitmapFill(3, {}, swf::FillType::NonSmoothedClippedBitmap)};
    v3.lineStyles = {line(0, {1, 1, 1, 9})};
    cases.push_back({"DefineShape3: alpha everywhere", v3});

    swf::Shape v4 = v3;
    v4.version = 4;
    // Ten units inside the bounds on every side, so edge bounds mixed up with the bounds would
    // show as a difference.
    v4.edgeBounds = {-90, 190, -290, 390};
    v4.usesFillWindingRule = true;
    v4.usesNonScalingStrokes = true;
    v4.fillStyles.push_back(gradientFill(swf::FillType::FocalGradient, true));
    swf::LineStyle miter = line(60, {9, 8, 7, 6});
    miter.startCap = swf::CapStyle::Square;
    miter.endCap = swf::CapStyle::None;
    miter.join = swf::JoinStyle::Miter;
    // The limit is stored only for miter joins, as 8.8 fixed point, where 2.5 is exactly 0x0280.
    miter.miterLimit = 2.5;
    miter.noHScale = true;
    miter.pixelHinting = true;
    miter.noClose = true;
    swf::LineStyle filled = line(80);
    filled.join = swf::JoinStyle::Bevel;
    filled.noVScale = true;
    // A line with a fill stores the fill in place of its colour, so the colour is left at its
    // default.
    filled.fill = gradientFill(swf::FillType::LinearGradient, true);
    v4.lineStyles = {miter, filled};
    cases.push_back({"DefineShape4: LineStyle2, focal gradient, edge bounds", v4});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison takes in the id as well as the shape.
        swf::ShapeCharacter in{.id = 5, .shape = c.shape};
        EXPECT_EQ(roundTrip<swf::ShapeCharacter>(in), in);
    }
}

TEST(ReaderShapes, ShapeOneColoursAreOpaque) {
    // DefineShape stores RGB; the alpha the model shows is full.
    swf::MovieWriter w({.version = 1});
    w.defineShape(1, swf::rectangleShape({0, 100, 0, 100}, {255, 0, 0, 255}, 1));
    auto movie = read(w.finish());
    const auto& shape = character<swf::ShapeCharacter>(*movie, 1).shape;
    // Stops the test before the index below could run past an empty list.
    ASSERT_EQ(shape.fillStyles.size(), 1u);
    EXPECT_EQ(shape.fillStyles[0].color, (swf::Rgba{255, 0, 0, 255}));
}

TEST(ReaderShapes, MorphShapesRoundTrip) {
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        swf::MorphShapeCharacter m;
        m.id = 9;
        m.version = version;
        m.startBounds = {0, 100, 0, 100};
        m.endBounds = {-50, 150, -50, 150};
        // The first morph version has no edge bounds, so they stay at their defaults there and
        // equality still holds.
        if (version == 2) {
            m.startEdgeBounds = {1, 99, 1, 99};
            m.endEdgeBounds = {-49, 149, -49, 149};
        }
        m.startFills = {swf::solidFill({255, 0, 0, 255}), gradientFill(swf::FillType::RadialGradient, true),
                        swf::bitmapFill(4, scaleRotate(2, 0, 0, 2, 10, 10))};
        // Start and end fills pair up by position, and the file stores one type and one bitmap id
        // for each pair. Those must agree; colours, matrices and gradient stops may differ.
        m.endFills = {swf::solidFill({0, 0, 255, 128}), gradientFill(swf::FillType::RadialGradient, false),
                      swf::bitmapFill(4, scaleRotate(3, 0, 0, 3, -10, -10))};
        // The first stop moves from ratio 0 to 40, which shows that the two ends keep separate
        // ratios.
        m.endFills[1].gradient.records[0].ratio = 40;
        swf::LineStyle start = line(20, {1, 2, 3, 4}), end = line(60, {5, 6, 7, 8});
        if (version == 2) {
            // Caps, joins and the miter limit are stored once for a pair of lines, so both ends
            // get the same values, and only in version 2.
            start.join = end.join = swf::JoinStyle::Miter;
            start.miterLimit = end.miterLimit = 4;
            start.startCap = end.startCap = swf::CapStyle::None;
        }
        m.startLines = {start};
        m.endLines = {end};
        swf::StyleChange sc;
        sc.moveTo = std::pair{0, 0};
        sc.fill0 = 1;
        sc.line = 1;
        m.startEdges = {sc, swf::StraightEdge{100, 0}, swf::CurvedEdge{0, 50, -100, 50}};
        // The end outline carries a move but no style indices; styles come from the start outline.
        // Its edges match the start edges one for one, straight with straight and curve with
        // curve.
        swf::StyleChange ec;
        ec.moveTo = std::pair{-50, -50};
        m.endEdges = {ec, swf::StraightEdge{200, 0}, swf::CurvedEdge{0, 100, -200, 100}};
        EXPECT_EQ(roundTrip<swf::MorphShapeCharacter>(m), m);
    }
}
