// Static and edit text: glyph placement, layout and metrics, the device font.
#include <gtest/gtest.h>

#include "movie/render/device_font.h"
#include "movie/render/text_layout.h"
#include "render_fixtures.h"

namespace tintara::movie::render {
namespace {

using namespace test;

// A font of two characters in the 1024 EM square: 'A' is a box 512 wide and
// 700 tall standing on the baseline, advance 1024; ' ' is empty, advance 256.
swf::FontCharacter boxFont() {
    swf::FontCharacter f;
    f.id = 1;
    f.version = 2;
    f.name = "Box";
    f.hasLayout = true;
    f.ascent = 800;
    f.descent = 224;
    f.leading = 0;
    swf::Glyph a;
    a.code = 'A';
    a.advance = 1024;
    a.shape.records = swf::rectangleRecords({0, 512, -700, 0}, 1);
    swf::Glyph space;
    space.code = ' ';
    space.advance = 256;
    f.glyphs = {a, space};
    return f;
}

struct Fixture {
    std::shared_ptr<const swf::Movie> movie;
    FontLookup fonts;
};

Fixture withFont(const std::function<void(swf::MovieWriter&)>& more) {
    swf::MovieWriter writer;
    writer.defineFont(boxFont());
    more(writer);
    Fixture f{roundTrip(writer), {}};
    const swf::Movie* m = f.movie.get();
    f.fonts = [m](std::uint16_t id) -> const swf::FontCharacter* {
        const auto* c = m->character(id);
        return c ? std::get_if<swf::FontCharacter>(c) : nullptr;
    };
    return f;
}

TEST(StaticText, GlyphsAtTheirOffsetsAdvancesAndColour) {
    swf::TextCharacter t;
    t.id = 2;
    t.version = 2;
    t.bounds = {0, 2000, 0, 600};
    swf::TextRecord r;
    r.fontId = 1;
    r.height = 400;  // 20 pixels: the box glyph is 10 x 13.7 pixels
    r.color = swf::Rgba{255, 0, 0, 255};
    r.xOffset = 100;
    r.yOffset = 400;
    r.glyphs = {{0, 600}, {0, 600}};
    t.records = {r};
    auto f = withFont([&](swf::MovieWriter& w) { w.defineText(t); });
    const auto& text = std::get<swf::TextCharacter>(*f.movie->character(2));
    GlyphCache glyphs;
    const TextLayout layout = layoutStaticText(text, f.fonts, glyphs);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    QImage image = canvas(100, 30);
    QPainter painter(&image);
    DrawContext ctx;
    ctx.matrix = pixels();
    drawText(painter, layout, ctx);
    painter.end();
    const Px red{255, 0, 0, 255}, white{255, 255, 255, 255};
    EXPECT_EQ(px(image, 10, 15), red);   // first glyph: x 5..15, y 6.3..20
    EXPECT_EQ(px(image, 40, 15), red);   // second, 600 twips (30 pixels) on
    EXPECT_EQ(px(image, 25, 15), white); // between them
    EXPECT_EQ(px(image, 10, 21), white); // below the baseline
}

swf::EditTextCharacter field(std::uint8_t align, int widthTwips) {
    swf::EditTextCharacter e;
    e.id = 3;
    e.bounds = {0, widthTwips, 0, 1000};
    e.fontId = 1;
    e.fontHeight = 240;  // scale 240 / 1024: 'A' advances 240 twips, ' ' 60
    e.useOutlines = true;
    e.align = align;
    e.multiline = true;
    return e;
}

TEST(EditText, AlignmentPlacesTheLine) {
    // Bounds 2000 twips wide less the 40-twip gutters: 1920 for a line of 480.
    struct Case {
        std::uint8_t align;
        double firstX;
    };
    for (const Case& c : {Case{0, 40}, Case{1, 40 + 1440}, Case{2, 40 + 720}}) {
        auto f = withFont([&](swf::MovieWriter& w) { w.defineEditText(field(c.align, 2000)); });
        const auto& e = std::get<swf::EditTextCharacter>(*f.movie->character(3));
        GlyphCache glyphs;
        const TextLayout layout = layoutEditText(e, "AA", f.fonts, glyphs);
        ASSERT_EQ(layout.glyphs.size(), 2u);
        EXPECT_DOUBLE_EQ(layout.glyphs[0].x, c.firstX) << int(c.align);
        EXPECT_DOUBLE_EQ(layout.glyphs[1].x, c.firstX + 240);
        EXPECT_DOUBLE_EQ(layout.glyphs[0].y, 40 + 800 * 240.0 / 1024);  // gutter plus ascent
        EXPECT_DOUBLE_EQ(layout.textWidth, 480);
    }
}

TEST(EditText, WordWrapMarginsIndentAndLeading) {
    // 800 twips for text: "AA AA" (1020) does not fit, so each word has its line.
    swf::EditTextCharacter e = field(0, 880);
    e.wordWrap = true;
    e.leading = 40;
    GlyphCache glyphs;
    auto f = withFont([](swf::MovieWriter&) {});
    TextLayout layout = layoutEditText(e, "AA AA AA", f.fonts, glyphs);
    EXPECT_EQ(layout.lineCount, 3);
    EXPECT_DOUBLE_EQ(layout.textWidth, 480);
    EXPECT_DOUBLE_EQ(layout.textHeight, 3 * (240 + 40));  // ascent + descent is the height here
    EXPECT_DOUBLE_EQ(layout.glyphs[2].y - layout.glyphs[0].y, 280);

    e.leftMargin = 100;
    e.indent = 20;
    layout = layoutEditText(e, "AA\nAA", f.fonts, glyphs);
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_DOUBLE_EQ(layout.glyphs[0].x, 40 + 100 + 20);  // first line of a paragraph indented
    EXPECT_DOUBLE_EQ(layout.glyphs[2].x, 40 + 100 + 20);  // each paragraph's first line

    e.multiline = false;
    e.wordWrap = false;
    layout = layoutEditText(e, "AA\nAA", f.fonts, glyphs);
    EXPECT_EQ(layout.lineCount, 1);
}

TEST(EditText, JustifySpreadsAllButTheLastLine) {
    swf::EditTextCharacter e = field(3, 1400);  // 1320 for text: "AA AA" fits (1020), "AA AA AA" does not
    e.wordWrap = true;
    GlyphCache glyphs;
    auto f = withFont([](swf::MovieWriter&) {});
    const TextLayout layout = layoutEditText(e, "AA AA AA", f.fonts, glyphs);
    ASSERT_EQ(layout.lineCount, 2);
    EXPECT_DOUBLE_EQ(layout.glyphs[3].x + 240, 40 + 1320);  // first line ends at the right edge
    EXPECT_DOUBLE_EQ(layout.glyphs[4].x, 40);               // last line left as it is
    EXPECT_DOUBLE_EQ(layout.glyphs[5].x, 40 + 240);
}

TEST(EditText, HtmlIsReducedToTextAndBreaks) {
    EXPECT_EQ(htmlToPlainText("<p align=\"left\"><font size=\"12\">a &amp; b</font></p><p>c<br/>d &lt;e&gt;</p>"),
              "a & b\nc\nd <e>");
}

TEST(EditText, DeviceFontDrawsUnlessSwitchedOff) {
    ASSERT_NE(DeviceFont::instance(), nullptr) << "the bundled font is compiled in";
    swf::EditTextCharacter e;
    e.bounds = {0, 2000, 0, 1000};
    e.fontHeight = 600;  // 30 pixels
    GlyphCache glyphs;
    const TextLayout on = layoutEditText(e, "Hi", {}, glyphs);
    const TextLayout off = layoutEditText(e, "Hi", {}, glyphs, EditTextOptions{false});
    EXPECT_EQ(on.glyphs.size(), 2u);
    EXPECT_TRUE(off.glyphs.empty());
    EXPECT_DOUBLE_EQ(on.textWidth, off.textWidth);  // metrics stay for the scripts that ask
    EXPECT_GT(on.textWidth, 600);                   // two letters of a 30-pixel font
    QImage image = canvas(100, 50);
    QPainter painter(&image);
    DrawContext ctx;
    ctx.matrix = pixels();
    drawText(painter, on, ctx);
    painter.end();
    int dark = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) dark += px(image, x, y).r < 128;
    EXPECT_GT(dark, 50);  // the stems of an H and an i
}

}  // namespace
}  // namespace tintara::movie::render
