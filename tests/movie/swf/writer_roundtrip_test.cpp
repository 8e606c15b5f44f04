// Whatever the writer writes, the reader gives back unchanged.
#include <zlib.h>

#include <gtest/gtest.h>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "support/movie_builders.h"

namespace swf = tintara::movie::swf;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Finishes the movie and parses the result. The file bytes are gone when this returns, so the
// tests rely on the movie not pointing into them.
std::shared_ptr<const swf::Movie> readBack(swf::MovieWriter& w) {
    const Bytes file = w.finish();
    return swf::readMovie(file);
}

// Finds a character and checks its kind in one step. A missing id throws with its number and a
// wrong kind throws from std::get, so a test stops with a reason instead of following a null
// pointer. The reference is valid only while the movie lives.
template <class T>
const T& character(const swf::Movie& m, std::uint16_t id) {
    const swf::Character* c = m.character(id);
    if (!c) throw std::runtime_error("character " + std::to_string(id) + " missing");
    return std::get<T>(*c);
}

// The size is an upper limit, not an exact length: zlib reports how much it wrote and the result
// is cut to that. A limit that is too small fails the expectation.
Bytes inflated(std::span<const std::uint8_t> z, std::size_t size) {
    Bytes out(size);
    uLongf n = size;
    EXPECT_EQ(uncompress(out.data(), &n, z.data(), uLong(z.size())), Z_OK);
    out.resize(n);
    return out;
}

swf::LineStyle line(std::uint16_t width, swf::Rgba color) {
    swf::LineStyle l;
    l.width = width;
    l.color = color;
    return l;
}

swf::Gradient gradient(std::vector<swf::GradientRecord> records, double focal = 0) {
    swf::Gradient g;
    g.spread = swf::SpreadMode::Reflect;
    g.interpolation = swf::InterpolationMode::Linear;
    g.records = std::move(records);
    g.focalPoint = focal;
    return g;
}

// The matrix and focal values are sums of powers of two, so they survive fixed-point storage
// exactly and the tests can compare with ==. The focal point is only stored for focal gradients,
// so other types leave it at 0.
swf::FillStyle gradientFill(swf::FillType type, double focal = 0) {
    swf::FillStyle f;
    f.type = type;
    f.matrix = {.a = 0.5, .b = 0.25, .c = -0.25, .d = 0.5, .tx = 100, .ty = -200};
    f.gradient = gradient({{0, {255, 0, 0, 255}}, {128, {0, 255, 0, 128}}, {255, {0, 0, 255, 255}}}, focal);
    return f;
}

// A shape of the given version with every kind of fill, line and record it can hold.
swf::Shape richShape(int version) {
    // Colours have no alpha byte before DefineShape3 and come back opaque. The sample must
    // therefore be opaque too in versions 1 and 2, or the comparison would fail for a loss that
    // the format dictates.
    const bool alpha = version >= 3;
    swf::Shape s;
    s.version = version;
    s.bounds = {-100, 2000, -50, 1000};
    // These fields exist only in DefineShape4. Set in an older version they would have no place in
    // the tag and could not come back.
    if (version == 4) {
        s.edgeBounds = {0, 1900, 0, 900};
        s.usesFillWindingRule = true;
        s.usesScalingStrokes = true;
    }
    s.fillStyles = {swf::solidFill({10, 20, 30, std::uint8_t(alpha ? 40 : 255)}),
                    gradientFill(swf::FillType::LinearGradient), gradientFill(swf::FillType::RadialGradient),
                    swf::bitmapFill(7, {.a = 20, .d = 20, .tx = 5, .ty = 5}, swf::FillType::RepeatingBitmap),
                    swf::bitmapFill(7, {}, swf::FillType::NonSmoothedClippedBitmap)};
    // The gradient helper uses a half-transparent middle colour, which has to be made opaque for
    // the versions without alpha.
    if (!alpha)
        for (auto& f : s.fillStyles)
            for (auto& r : f.gradient.records) r.color.a = 255;
    // Focal gradients arrived with version 4. This one also makes the number of fills differ, 6
    // instead of 5, which the index in fill1 below follows.
    if (version == 4) s.fillStyles.push_back(gradientFill(swf::FillType::FocalGradient, -0.5));
    const swf::LineStyle thin = line(20, {1, 2, 3, std::uint8_t(alpha ? 4 : 255)});
    s.lineStyles = {thin};
    // Caps, joins, the hinting flags and a filled stroke belong to the extended line style of
    // version 4. The miter limit is stored only for a miter join, so the two are set together; 2.5
    // is exact in 8.8 fixed point.
    if (version == 4) {
        swf::LineStyle fancy;
        fancy.width = 40;
        fancy.startCap = swf::CapStyle::Square;
        fancy.endCap = swf::CapStyle::None;
        fancy.join = swf::JoinStyle::Miter;
        fancy.miterLimit = 2.5;
        fancy.noHScale = fancy.pixelHinting = fancy.noClose = true;
        fancy.fill = gradientFill(swf::FillType::LinearGradient);
        s.lineStyles.push_back(fancy);
    }
    swf::StyleChange start;
    start.moveTo = std::pair{-100, -50};
    start.fill0 = 1;
    // Style indices count from 1, so the size of the list is the index of the last fill and the
    // highest value the index bits must hold.
    start.fill1 = std::uint32_t(s.fillStyles.size());
    start.line = 1;
    // The edges include -60000 and 58950, which need 17 signed bits, the widest an edge record can
    // hold.
    s.records = {start, swf::StraightEdge{2100, 0}, swf::StraightEdge{0, 1050}, swf::StraightEdge{-300, -60000},
                 swf::CurvedEdge{-50, 60, -1750, 58950}};
    // A record may bring new styles from version 2 on. They replace the old lists, so its indices
    // refer to the new ones: fill 1 is the grey fill given here, not the first fill of the shape.
    if (version >= 2) {
        swf::StyleChange fresh;
        fresh.hasNewStyles = true;
        fresh.newFillStyles = {swf::solidFill({9, 9, 9, 255})};
        fresh.newLineStyles = s.lineStyles;
        fresh.fill1 = 1;
        fresh.line = std::uint32_t(s.lineStyles.size());
        s.records.push_back(fresh);
        s.records.push_back(swf::StraightEdge{7, 7});
    }
    swf::StyleChange off;
    // Zero is a value of its own and switches the stroke off, unlike an unset field, which leaves
    // it as it was. Without this assignment the record would be empty and the writer would refuse
    // it.
    off.line = 0;
    s.records.push_back(off);
    return s;
}

}  // namespace

TEST(WriterRoundTrip, ShapesOfEveryVersion) {
    swf::MovieWriter w;
    // The id equals the version, so one movie holds all four and each can be looked up by the
    // number that built it. richShape() gives the same shape on each call, so the expected value
    // can simply be built again.
    for (int v = 1; v <= 4; ++v) w.defineShape(std::uint16_t(v), richShape(v));
    w.defineShape(9, swf::rectangleShape({0, 20, 0, 20}, {1, 2, 3, 255}, 1));
    auto m = readBack(w);
    for (int v = 1; v <= 4; ++v)
        EXPECT_EQ(character<swf::ShapeCharacter>(*m, std::uint16_t(v)).shape, richShape(v)) << "DefineShape" << v;
    EXPECT_EQ(character<swf::ShapeCharacter>(*m, 9).shape, swf::rectangleShape({0, 20, 0, 20}, {1, 2, 3, 255}, 1));
}

TEST(WriterRoundTrip, EdgesLongerThanOneRecordHoldsAreSplit) {
    // 16384 pixels wide: five records of at most 65535 twips for each long side.
    const swf::Rect r{-100, 327580, 0, 40};
    swf::MovieWriter w;
    w.defineShape(1, swf::rectangleShape(r, {1, 2, 3, 255}));
    auto m = readBack(w);
    const auto& records = character<swf::ShapeCharacter>(*m, 1).shape.records;
    // The splitting is done when the records are built; the writer itself throws for an edge over
    // 17 bits. Equality here shows that the split edges pass through unmerged.
    EXPECT_EQ(records, swf::rectangleRecords(r, 1));
    // Follows the outline independently of the helper, since comparing with rectangleRecords()
    // alone would accept a mistake made in it. The walk starts at the left side, adds up each
    // horizontal step and remembers the farthest point to the right.
    std::int64_t x = r.xMin, right = r.xMin;
    for (const auto& rec : records) {
        const auto* e = std::get_if<swf::StraightEdge>(&rec);
        if (!e) continue;
        EXPECT_LE(std::abs(e->dx), 65535);
        x += e->dx;
        right = std::max(right, x);
    }
    // Reaching the right side proves that the pieces of a long edge add up to the full width of
    // 327680 twips; returning to the start below proves the same for the way back.
    EXPECT_EQ(right, r.xMax);
    EXPECT_EQ(x, r.xMin) << "the outline closes";
}

TEST(WriterRoundTrip, MorphShapes) {
    for (int version : {1, 2}) {
        swf::MorphShapeCharacter ms;
        ms.id = 3;
        ms.version = version;
        ms.startBounds = {0, 100, 0, 100};
        ms.endBounds = {-10, 200, -10, 300};
        // Edge bounds belong to DefineMorphShape2 and have no place in version 1.
        if (version == 2) {
            ms.startEdgeBounds = {1, 99, 1, 99};
            ms.endEdgeBounds = {0, 190, 0, 290};
        }
        // Start and end fills are stored in pairs with one common type and bitmap id, so the lists
        // must match entry by entry. Only colours, matrices, ratios and focal points may differ.
        // Morph colours carry alpha in both versions, so nothing needs to be made opaque here.
        ms.startFills = {swf::solidFill({255, 0, 0, 255}), gradientFill(swf::FillType::FocalGradient, 0.25),
                         swf::bitmapFill(4, {.a = 2, .d = 2})};
        ms.endFills = {swf::solidFill({0, 0, 255, 128}), gradientFill(swf::FillType::FocalGradient, -0.75),
                       swf::bitmapFill(4, {.a = 3, .d = 3, .tx = 9})};
        ms.endFills[1].matrix.tx = 7;
        ms.endFills[1].gradient.records[1].ratio = 200;
        swf::LineStyle s = line(20, {1, 2, 3, 4}), e = line(60, {5, 6, 7, 8});
        // Joins and caps are stored once for start and end, and only in version 2, so both styles
        // get equal values.
        if (version == 2) {
            s.join = e.join = swf::JoinStyle::Bevel;
            s.endCap = e.endCap = swf::CapStyle::Square;
        }
        ms.startLines = {s};
        ms.endLines = {e};
        swf::StyleChange sc;
        sc.moveTo = std::pair{0, 0};
        sc.fill0 = 3;
        sc.line = 1;
        ms.startEdges = {sc, swf::StraightEdge{100, 0}, swf::CurvedEdge{0, 50, -100, 50}};
        // The end outline only moves and draws. Fill and line choices are made by the start edges
        // and hold for both outlines, so setting them here would leave nothing to pair them with.
        swf::StyleChange em;
        em.moveTo = std::pair{-10, -10};
        ms.endEdges = {em, swf::StraightEdge{210, 0}, swf::CurvedEdge{0, 150, -210, 160}};

        swf::MovieWriter w;
        w.defineMorphShape(ms);
        auto m = readBack(w);
        EXPECT_EQ(character<swf::MorphShapeCharacter>(*m, 3), ms) << "DefineMorphShape" << version;
    }
}

TEST(WriterRoundTrip, FontsTextAndEditText) {
    swf::Glyph square;
    square.shape.records = swf::rectangleRecords({0, 512, -512, 0}, 1);
    // A glyph with no records, as a space has, checks that an empty outline is kept as a glyph and
    // does not shift the ones after it.
    swf::Glyph empty;

    swf::FontCharacter f1;
    f1.id = 1;
    f1.version = 1;
    f1.name = "Sans";
    f1.bold = f1.ansi = true;
    f1.glyphs = {square, empty};
    f1.glyphs[0].code = 'A';
    f1.glyphs[1].code = ' ';

    // The fonts are built up by copying, so each version adds only the fields it introduces.
    // Changing f1 therefore changes the later fonts too.
    swf::FontCharacter f2 = f1;
    f2.id = 2;
    f2.version = 2;
    f2.italic = f2.smallText = true;
    f2.languageCode = 1;
    // This flag says that the layout block is present: ascent, descent, leading, the advances, the
    // glyph bounds and the kerning. These fields are stored only when it is set.
    f2.hasLayout = true;
    f2.ascent = 900;
    f2.descent = 200;
    f2.leading = -10;
    f2.glyphs[0].advance = 600;
    f2.glyphs[0].bounds = swf::Rect{0, 512, -512, 0};
    f2.glyphs[1].advance = 300;
    f2.glyphs[1].bounds = swf::Rect{};
    // A kerning pair names character codes, not glyph indices.
    f2.kerning = {{'A', ' ', -40}};

    swf::FontCharacter f3 = f2;
    f3.id = 3;
    f3.version = 3;
    // 0x263A does not fit in one byte, so the code table has to use 16-bit entries.
    f3.wideCodes = true;
    f3.glyphs[0].code = 0x263A;

    swf::TextCharacter t;
    t.id = 4;
    t.version = 2;
    t.bounds = {0, 4000, 0, 400};
    t.matrix = {.tx = 20, .ty = 300};
    swf::TextRecord r1;
    r1.fontId = 2;
    r1.height = 240;
    r1.color = swf::Rgba{1, 2, 3, 4};
    r1.xOffset = 5;
    r1.yOffset = -6;
    r1.glyphs = {{0, 300}, {1, -20}};
    // The second record leaves font, colour and offsets unset, which means that those of the
    // record before stay in force. They must come back unset, not filled in by the reader.
    swf::TextRecord r2;
    r2.glyphs = {{1, 77}};
    t.records = {r1, r2};
    // DefineText stores colours without alpha, so the version 1 copy needs an opaque one to
    // compare equal.
    swf::TextCharacter t1 = t;
    t1.id = 5;
    t1.version = 1;
    t1.records[0].color->a = 255;

    swf::EditTextCharacter e;
    e.id = 6;
    e.bounds = {0, 2000, 0, 300};
    // Each flag has its own bit in the tag. Setting them together shows that none is lost, while
    // the plain field below checks the opposite case.
    e.wordWrap = e.multiline = e.password = e.readOnly = e.autoSize = e.noSelect = e.border = e.wasStatic = e.html =
        e.useOutlines = true;
    e.fontId = 3;
    e.fontHeight = 240;
    e.textColor = swf::Rgba{10, 20, 30, 40};
    e.maxLength = 80;
    e.align = 2;
    e.leftMargin = 1;
    e.rightMargin = 2;
    e.indent = 3;
    e.leading = -4;
    e.variableName = "_root.title";
    e.initialText = "<b>hi</b>";
    swf::EditTextCharacter plain;
    plain.id = 7;
    // A font can be given by class name instead of id. The height belongs to either form, so it is
    // set as well.
    plain.fontClass = "MyFont";
    plain.fontHeight = 100;

    swf::MovieWriter w;
    // DefineFont version 1 stores only outlines. Name, style flags and character codes travel in
    // the separate font info tag for the same id, which follows the font it describes; without it
    // the font could not come back equal to f1.
    w.defineFont(f1).defineFontInfo(f1, 1).defineFont(f2).defineFont(f3).defineText(t).defineText(t1);
    w.defineEditText(e).defineEditText(plain);
    swf::FontCharacter f8 = f1;
    f8.id = 8;
    // The second form of the info tag adds the language code and uses wide codes, so both are set
    // to what the reader will report.
    f8.languageCode = 2;
    f8.wideCodes = true;
    w.defineFont(f8).defineFontInfo(f8, 2);
    auto m = readBack(w);
    EXPECT_EQ(character<swf::FontCharacter>(*m, 1), f1);
    EXPECT_EQ(character<swf::FontCharacter>(*m, 2), f2);
    EXPECT_EQ(character<swf::FontCharacter>(*m, 3), f3);
    EXPECT_EQ(character<swf::TextCharacter>(*m, 4), t);
    EXPECT_EQ(character<swf::TextCharacter>(*m, 5), t1);
    EXPECT_EQ(character<swf::EditTextCharacter>(*m, 6), e);
    EXPECT_EQ(character<swf::EditTextCharacter>(*m, 7), plain);
    EXPECT_EQ(character<swf::FontCharacter>(*m, 8), f8);
}

TEST(WriterRoundTrip, Buttons) {
    swf::ButtonRecord up;
    up.up = true;
    up.characterId = 1;
    up.depth = 1;
    up.matrix = {.tx = 10, .ty = 20};
    swf::ButtonRecord hit;
    // One record can serve several states at once, here everything but the normal one.
    hit.over = hit.down = hit.hitTest = true;
    hit.characterId = 2;
    hit.depth = 2;

    swf::ButtonCharacter b1;
    b1.id = 10;
    b1.version = 1;
    b1.records = {up, hit};
    // DefineButton has a single action list and no field for its condition. The expected value
    // must therefore name the one the reader assigns to it, release over the button.
    b1.actions = {{swf::button_condition::OverDownToOverUp, swf::Assembler().Play().bytes()}};

    swf::ButtonCharacter b2;
    b2.id = 11;
    b2.version = 2;
    b2.trackAsMenu = true;
    b2.records = {up, hit};
    b2.records[0].colorTransform = swf::ColorTransform{.aMul = 128, .rAdd = 10};
    // A DefineButton2 record stores its colour transform without a presence flag. Even an identity
    // transform comes back as a set value, so it cannot be left unset here.
    b2.records[1].colorTransform = swf::ColorTransform{};
    b2.records[1].filters = {swf::BlurFilter{.blurX = 2, .blurY = 3, .passes = 2}};
    b2.records[1].blendMode = swf::BlendMode::Screen;
    // The second condition puts two things in one 16-bit word: the transition and the code of a
    // key, shifted left by one. For key 65 that is 130.
    b2.actions = {{swf::button_condition::IdleToOverUp, swf::Assembler().Stop().bytes()},
                  {std::uint16_t(swf::button_condition::OverDownToIdle | (65 << 1)), swf::Assembler().Play().bytes()}};

    swf::MovieWriter w;
    w.defineButton(b1).defineButtonCxform(10, {.rMul = 128, .gMul = 256, .bMul = 256, .aMul = 256, .bAdd = -5});
    w.defineButton(b2);
    auto m = readBack(w);
    // The separate colour tag applies to the records of button 10 and is merged into them on
    // reading, so the expected button gets it in each record. Terms not named here are equal to
    // the defaults, 256 for multipliers and 0 for additions.
    for (auto& r : b1.records) r.colorTransform = swf::ColorTransform{.rMul = 128, .bAdd = -5};
    EXPECT_EQ(character<swf::ButtonCharacter>(*m, 10), b1);
    EXPECT_EQ(character<swf::ButtonCharacter>(*m, 11), b2);
}

TEST(WriterRoundTrip, Bitmaps) {
    // Just the start and end markers of a JPEG. That is enough because the stored bytes are
    // compared and not decoded as an image.
    const Bytes fakeJpeg = {0xFF, 0xD8, 0xFF, 0xD9};
    const Bytes alpha = {0, 128, 255, 64};
    const Bytes rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};  // 2 x 2
    const Bytes rgb = {1, 2, 3, 4, 5, 6};                                                // 2 x 1
    swf::MovieWriter w;
    // DefineBits holds an image without its tables and depends on the shared JPEGTables tag, which
    // is what usesJpegTables reports. DefineBitsJPEG2 carries a complete image, so its flag must
    // stay false.
    w.jpegTables(Bytes{0xFF, 0xD8, 0xFF, 0xD9}).defineBits(1, fakeJpeg).defineBitsJpeg2(2, fakeJpeg);
    w.defineBitsJpeg3(3, fakeJpeg, alpha).defineBitsJpeg4(4, fakeJpeg, alpha, 0.5);
    w.defineBitmapRgba(5, 2, 2, rgba).defineBitmapRgb(6, 2, 1, rgb);
    auto m = readBack(w);

    EXPECT_EQ(Bytes(m->jpegTables.begin(), m->jpegTables.end()), fakeJpeg);
    const auto& b1 = character<swf::BitmapCharacter>(*m, 1);
    EXPECT_TRUE(b1.format == swf::BitmapFormat::Jpeg && b1.usesJpegTables);
    const auto& b2 = character<swf::BitmapCharacter>(*m, 2);
    EXPECT_TRUE(b2.format == swf::BitmapFormat::Jpeg && !b2.usesJpegTables);
    EXPECT_EQ(Bytes(b2.imageData.begin(), b2.imageData.end()), fakeJpeg);
    // Only the alpha channel is zlib-compressed in these two tags; the JPEG data is stored as it
    // is. Deblocking exists in DefineBitsJPEG4 alone, so character 3 must report 0.
    for (std::uint16_t id : {3, 4}) {
        const auto& b = character<swf::BitmapCharacter>(*m, id);
        EXPECT_EQ(b.format, swf::BitmapFormat::JpegAlpha);
        EXPECT_EQ(Bytes(b.imageData.begin(), b.imageData.end()), fakeJpeg);
        EXPECT_EQ(inflated(b.alphaData, 4), alpha);
        EXPECT_EQ(b.deblocking, id == 4 ? 0.5 : 0.0);
    }
    // Format 5 holds direct colours of four bytes per pixel. The alpha value comes first and the
    // colours are multiplied by it: green 255 at alpha 128 becomes 128, 0, 128, 0, and the fully
    // transparent blue pixel loses its colour and becomes four zeros.
    const auto& b5 = character<swf::BitmapCharacter>(*m, 5);
    EXPECT_TRUE(b5.format == swf::BitmapFormat::LosslessAlpha && b5.losslessFormat == 5 && b5.width == 2 &&
                b5.height == 2);
    // Premultiplied ARGB.
    EXPECT_EQ(inflated(b5.imageData, 16), (Bytes{255, 255, 0, 0, 128, 0, 128, 0, 0, 0, 0, 0, 255, 10, 20, 30}));
    // Without alpha each pixel still takes four bytes, the first of them zero, so the six input
    // bytes become eight.
    const auto& b6 = character<swf::BitmapCharacter>(*m, 6);
    EXPECT_TRUE(b6.format == swf::BitmapFormat::Lossless && b6.losslessFormat == 5 && b6.width == 2 &&
                b6.height == 1);
    EXPECT_EQ(inflated(b6.imageData, 8), (Bytes{0, 1, 2, 3, 0, 4, 5, 6}));
}

TEST(WriterRoundTrip, PlaceObjectsWithEveryField) {
    swf::PlaceObject p3;
    p3.version = 3;
    p3.depth = 5;
    // Move together with a character id replaces the character at that depth. With move alone, as
    // in move2 further down, the object there is kept and only the given fields change.
    p3.move = true;
    p3.characterId = 1;
    p3.className = "my.Clip";
    p3.matrix = swf::Matrix{.a = 1.5, .b = 0, .c = 0, .d = -2, .tx = -40, .ty = 4000};
    p3.colorTransform = swf::ColorTransform{.rMul = -256, .aMul = 100, .gAdd = 255, .aAdd = -255};
    p3.ratio = 65535;
    p3.name = "clip";
    p3.clipDepth = 9;
    // Filters share one list, and the id byte in front of each says which layout follows, so a
    // wrong length in one would garble those after it. The fractions are exact in the fixed-point
    // or float form they are stored in, which lets the comparison be exact.
    p3.filters = std::vector<swf::Filter>{
        swf::DropShadowFilter{.color = {1, 2, 3, 4}, .blurX = 5.5, .blurY = 6, .angle = 0.5, .distance = -3,
                              .strength = 2.5, .inner = true, .knockout = true, .compositeSource = false,
                              .passes = 3},
        swf::BlurFilter{.blurX = 0, .blurY = 255, .passes = 15},
        swf::GlowFilter{.color = {9, 8, 7, 6}, .blurX = 1, .blurY = 2, .strength = 0.5, .inner = false,
                        .knockout = true, .compositeSource = true, .passes = 1},
        swf::BevelFilter{.shadowColor = {0, 0, 0, 255}, .highlightColor = {255, 255, 255, 255}, .blurX = 3,
                         .blurY = 3, .angle = 1, .distance = 2, .strength = 1, .inner = false, .knockout = false,
                         .compositeSource = true, .onTop = true, .passes = 2},
        swf::GradientGlowFilter{.bevel = false, .gradient = {{0, {255, 0, 0, 0}}, {255, {255, 0, 0, 255}}},
                                .blurX = 4, .blurY = 4, .angle = 0.25, .distance = 1, .strength = 1, .inner = true,
                                .knockout = false, .compositeSource = true, .onTop = false, .passes = 1},
        swf::GradientGlowFilter{.bevel = true, .gradient = {{10, {1, 1, 1, 1}}}, .blurX = 1, .blurY = 1,
                                .angle = 0, .distance = 0, .strength = 3, .inner = false, .knockout = true,
                                .compositeSource = false, .onTop = true, .passes = 4},
        swf::ConvolutionFilter{.matrixX = 3, .matrixY = 1, .divisor = 2, .bias = 0.5, .matrix = {1, -2, 1},
                               .defaultColor = {1, 2, 3, 4}, .clamp = false, .preserveAlpha = true},
        swf::ColorMatrixFilter{{0.5f, 0, 0, 0, 10, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, -20}},
    };
    p3.blendMode = swf::BlendMode::HardLight;
    p3.cacheAsBitmap = true;
    p3.visible = false;
    p3.backgroundColor = swf::Rgba{1, 2, 3, 255};
    // The second handler carries a key code, which is stored only because KeyPress is among its
    // events. The first has no such event and must come back with the default code.
    p3.clipActions = {{.events = swf::clip_event::Load | swf::clip_event::EnterFrame,
                       .actions = swf::Assembler().Stop().bytes()},
                      {.events = swf::clip_event::KeyPress | swf::clip_event::Construct,
                       .keyCode = 13,
                       .actions = swf::Assembler().Play().bytes()}};

    swf::PlaceObject p2;
    p2.depth = 6;
    p2.characterId = 2;
    p2.name = "two";
    // A multiplier of 0 makes the object invisible and must not be mistaken for a missing
    // transform.
    p2.colorTransform = swf::ColorTransform{.aMul = 0};
    swf::PlaceObject move2;
    move2.depth = 6;
    move2.move = true;
    move2.ratio = 3;
    // Version 1 has no flags: character and matrix are fixed parts of the tag, so both are set.
    // Its colour transform has no alpha terms, so the alpha multiplier must be the neutral 256 to
    // compare equal.
    swf::PlaceObject p1;
    p1.version = 1;
    p1.depth = 7;
    p1.characterId = 3;
    p1.matrix = swf::Matrix{.tx = 1, .ty = 2};
    p1.colorTransform = swf::ColorTransform{.rMul = 0, .gMul = 128, .bMul = 256, .aMul = 256};

    swf::MovieWriter w;
    w.place(p3).place(p2).place(p1).showFrame();
    // The two removals use different tags. A depth alone gives RemoveObject2, while a depth with a
    // character id gives the older RemoveObject, and the model keeps the difference as an unset or
    // a set characterId.
    w.place(move2).remove(6).remove(swf::RemoveObject{.depth = 7, .characterId = 3}).showFrame();
    auto m = readBack(w);
    // An assertion, because the comparisons below index both frames.
    ASSERT_EQ(m->frames.size(), 2u);
    // The comparison covers the order as well: control tags must come back in the sequence in
    // which they were written.
    const std::vector<swf::ControlTag> first = {p3, p2, p1};
    EXPECT_EQ(m->frames[0].tags, first);
    const std::vector<swf::ControlTag> second = {move2, swf::RemoveObject{.depth = 6, .characterId = {}},
                                                 swf::RemoveObject{.depth = 7, .characterId = 3}};
    EXPECT_EQ(m->frames[1].tags, second);
}

TEST(WriterRoundTrip, ClipEventsOfOldMoviesTakeTwoBytes) {
    swf::PlaceObject p;
    p.depth = 1;
    p.characterId = 1;
    p.clipActions = {{.events = swf::clip_event::MouseDown | swf::clip_event::Press,
                      .actions = swf::Assembler().Stop().bytes()}};
    // Both sides take the width of the event flags from the movie's version, so a version below 6
    // is what selects the two-byte form. The two events used here have bits that fit in it.
    swf::MovieWriter w({.version = 5});
    w.place(p).showFrame();
    auto m = readBack(w);
    EXPECT_EQ(std::get<swf::PlaceObject>(m->frames.at(0).tags.at(0)), p);
}

TEST(WriterRoundTrip, TimelineSpritesAndMovieTags) {
    swf::MovieWriter w({.version = 7, .stage = {0, 4000, 0, 3000}, .frameRate = 12, .compressed = true});
    w.fileAttributes(0x08).backgroundColor({0x10, 0x20, 0x30, 255});
    w.defineShape(1, swf::rectangleShape({0, 100, 0, 100}, {255, 255, 0, 255}));
    // The callback fills a writer of its own, whose tags become the body of the sprite. Its
    // showFrame() calls count towards the sprite and not the main timeline, which is why the
    // movie's frame count below is still 2.
    w.defineSprite(2, [](swf::SpriteWriter& s) {
        s.place(swf::placement(1, 1));
        s.frameLabel("a").doAction(swf::Assembler().traceString("in sprite")).showFrame();
        s.remove(1).showFrame();
    });
    w.exportAssets({{2, "Clip"}});
    // The last argument selects the second form of the import tag. The model does not record which
    // one was used, so both arrive as plain entries in the order written.
    w.importAssets({"lib.swf", {{20, "Thing"}}}).importAssets({"lib2.swf", {{21, "Other"}}}, 2);
    w.doInitAction(2, swf::Assembler().Stop());
    // The anchor flag is not part of the model either: both names end up in the same list of
    // labels for the first frame.
    w.frameLabel("start").frameLabel("anchor", true).doAction(swf::Assembler().Stop()).showFrame();
    w.showFrame();
    auto m = readBack(w);

    EXPECT_TRUE(m->header.compressed);
    EXPECT_EQ(m->header.version, 7);
    EXPECT_EQ(m->header.frameRate, 12);
    EXPECT_EQ(m->header.frameCount, 2);
    EXPECT_EQ(m->header.xMax, 4000);
    EXPECT_EQ(m->fileAttributes, 0x08u);
    EXPECT_EQ(m->backgroundColor, (swf::Rgba{0x10, 0x20, 0x30, 255}));

    // The expected sprite is put together by hand instead of taken from the reader. Its label
    // belongs to the first frame and the removal to the second, split where showFrame() was
    // called.
    swf::SpriteCharacter sprite;
    sprite.id = 2;
    sprite.frameCount = 2;
    swf::PlaceObject placed;
    placed.depth = 1;
    placed.characterId = 1;
    sprite.frames = {{.tags = {placed, swf::DoAction{swf::Assembler().traceString("in sprite").bytes()}},
                      .labels = {"a"}},
                     {.tags = {swf::RemoveObject{.depth = 1, .characterId = {}}}, .labels = {}}};
    EXPECT_EQ(character<swf::SpriteCharacter>(*m, 2), sprite);

    EXPECT_EQ(m->exports, (std::vector<swf::ExportedAsset>{{2, "Clip"}}));
    EXPECT_EQ(m->imports,
              (std::vector<swf::ImportedAssets>{{"lib.swf", {{20, "Thing"}}}, {"lib2.swf", {{21, "Other"}}}}));
    ASSERT_EQ(m->frames.size(), 2u);
    EXPECT_EQ(m->frames[0].labels, (std::vector<std::string>{"start", "anchor"}));
    // Definitions, exports, imports and labels are kept elsewhere in the model, so only actions
    // remain among the frame's tags. The init action comes first because it was written before the
    // DoAction.
    const std::vector<swf::ControlTag> first = {swf::DoInitAction{2, swf::Assembler().Stop().bytes()},
                                                swf::DoAction{swf::Assembler().Stop().bytes()}};
    EXPECT_EQ(m->frames[0].tags, first);

    // A sprite from the model writes back the same.
    swf::MovieWriter again;
    // Character 1, which the sprite places, is not defined in this movie. The placement is read
    // back as data and does not need its character.
    again.defineSprite(sprite);
    // The temporary movie lives until the end of this statement, long enough for the reference
    // that character() returns.
    EXPECT_EQ(character<swf::SpriteCharacter>(*readBack(again), 2), sprite);
}

TEST(WriterRoundTrip, ColourMappedBitmapsPadTheirRows) {
    const std::vector<swf::Rgba> palette = {{255, 0, 0, 255}, {0, 0, 255, 128}};
    // Each row of indices is padded to a multiple of four bytes, so a width of 3 forces one
    // padding byte per row.
    const Bytes indices = {0, 1, 1, 1, 0, 0};  // 3 x 2
    swf::MovieWriter w;
    w.defineBitmapColorMapped(1, 3, 2, palette, indices, false).defineBitmapColorMapped(2, 3, 2, palette, indices, true);
    auto m = readBack(w);
    const auto& rgb = character<swf::BitmapCharacter>(*m, 1);
    // The table size is stored as the number of colours minus one, so two colours give 1.
    EXPECT_TRUE(rgb.format == swf::BitmapFormat::Lossless && rgb.losslessFormat == 3 && rgb.colorTableSize == 1);
    // Two colours of three bytes come first, then the rows 0 1 1 and 1 0 0 with a zero after each:
    // 6 + 8 = 14 bytes. The limit of 100 is only a roomy buffer.
    EXPECT_EQ(inflated(rgb.imageData, 100), (Bytes{255, 0, 0, 0, 0, 255, 0, 1, 1, 0, 1, 0, 0, 0}));
    const auto& rgba = character<swf::BitmapCharacter>(*m, 2);
    EXPECT_TRUE(rgba.format == swf::BitmapFormat::LosslessAlpha && rgba.width == 3 && rgba.height == 2);
    // With alpha the table entries have four bytes, alpha last, and are premultiplied: blue 255 at
    // alpha 128 becomes 0, 0, 128, 128.
    EXPECT_EQ(inflated(rgba.imageData, 100), (Bytes{255, 0, 0, 255, 0, 0, 128, 128, 0, 1, 1, 0, 1, 0, 0, 0}));
}

TEST(WriterRoundTrip, FixtureBuilders) {
    auto script = swf::readMovie(tintara::testing::scriptMovie(swf::Assembler().traceString("x"), {.version = 6}));
    ASSERT_EQ(script->frames.size(), 1u);
    // The builder puts the given script first and adds a second action block that stops the
    // timeline, so tests using it find two DoAction tags in the one frame.
    const std::vector<swf::ControlTag> tags = {swf::DoAction{swf::Assembler().traceString("x").bytes()},
                                               swf::DoAction{swf::Assembler().Stop().bytes()}};
    EXPECT_EQ(script->frames[0].tags, tags);

    const swf::Shape bitmap = tintara::testing::bitmapShape(2, 4, 3, 20, 40);
    // One pixel is 20 twips, so 4 by 3 pixels placed at 20, 40 reach to 20 + 80 = 100 and 40 + 60
    // = 100.
    EXPECT_EQ(bitmap.bounds, (swf::Rect{20, 100, 40, 100}));
    auto shape = swf::readMovie(tintara::testing::shapeMovie(bitmap));
    EXPECT_EQ(character<swf::ShapeCharacter>(*shape, 1).shape, bitmap);

    EXPECT_EQ(tintara::testing::checkerPixels(2, 1, 1, {1, 2, 3, 4}, {5, 6, 7, 8}), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    // Two pixels of four bytes each. The parentheses in Bytes(8, 9) matter: they mean eight bytes
    // of value 9, while braces would make a list of the two values.
    EXPECT_EQ(tintara::testing::solidPixels(1, 2, {9, 9, 9, 9}), Bytes(8, 9));
}
