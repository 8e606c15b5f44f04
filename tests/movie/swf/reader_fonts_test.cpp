// Fonts as the reader gives them: wide offset tables, wide codes in kerning,
// DefineFontInfo amending the font before it, and the font tags it skips.

#include "reader_test_util.h"

namespace swf = tintara::movie::swf;
using reader_test::character;
using reader_test::read;

namespace {

swf::Bytes bytesOf(std::initializer_list<std::uint8_t> b) { return b; }

swf::Glyph glyphWithCode(std::uint16_t code, int size) {
    swf::Glyph g;
    g.shape.records = swf::rectangleRecords({0, size, -size, 0}, 1);
    g.code = code;
    g.advance = std::int16_t(size);
    g.bounds = swf::Rect{0, size, -size, 0};
    return g;
}

}  // namespace

TEST(ReaderFonts, LargeFontsUseWideOffsetsAndWideCodes) {
    // Enough outline data to pass 64 KiB, so that the offset table is 32-bit.
    swf::FontCharacter f;
    f.id = 1;
    f.version = 3;
    f.name = "Big";
    f.wideCodes = true;
    f.hasLayout = true;
    f.ascent = 800;
    f.descent = 200;
    for (int i = 0; i < 4000; ++i) f.glyphs.push_back(glyphWithCode(std::uint16_t(0x4E00 + i), 1000 + i));
    f.kerning = {{0x4E00, 0x4E01, -30}, {0x4E02, 0x5000, 12}};
    swf::MovieWriter w({.version = 8, .compressed = true});
    w.defineFont(f);
    w.showFrame();
    const swf::Bytes file = w.finish();
    auto movie = read(file);
    const auto& back = character<swf::FontCharacter>(*movie, 1);
    ASSERT_GT(movie->bytes.size(), 0x10000u);
    EXPECT_EQ(back, f);
}

TEST(ReaderFonts, FontInfoAmendsOnlyTheFirstKindOfFont) {
    swf::FontCharacter one;
    one.id = 1;
    one.version = 1;
    one.glyphs = {glyphWithCode(0, 100), glyphWithCode(0, 200)};
    for (auto& g : one.glyphs) {  // DefineFont keeps outlines only
        g.advance = 0;
        g.bounds.reset();
    }
    swf::FontCharacter two = one;
    two.id = 2;
    two.version = 2;
    two.name = "Two";

    swf::FontCharacter info = one;
    info.name = "Serif";
    info.italic = info.smallText = true;
    info.glyphs[0].code = 'x';
    info.glyphs[1].code = 'y';
    swf::FontCharacter infoForTwo = info;
    infoForTwo.id = 2;

    swf::MovieWriter w({.version = 6});
    w.defineFont(one).defineFontInfo(info, 1);
    w.defineFont(two).defineFontInfo(infoForTwo, 1);  // ignored: DefineFont2 carries its own
    // Hinting data of later fonts is skipped.
    w.tag(swf::TagCode::DefineFontAlignZones, bytesOf({2, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
    w.tag(swf::TagCode::DefineFontName, bytesOf({2, 0, 'N', 0, 'C', 0}));
    w.showFrame();
    auto movie = read(w.finish());
    EXPECT_EQ(character<swf::FontCharacter>(*movie, 1), info);
    EXPECT_EQ(character<swf::FontCharacter>(*movie, 2), two);
}

TEST(ReaderFonts, DeviceFontWithoutOutlines) {
    swf::MovieWriter w({.version = 6});
    w.tag(swf::TagCode::DefineFont, bytesOf({4, 0}));
    w.tag(swf::TagCode::DefineFontInfo, bytesOf({4, 0, 5, '_', 's', 'a', 'n', 's', 0x02}));
    w.showFrame();
    auto movie = read(w.finish());
    const auto& f = character<swf::FontCharacter>(*movie, 4);
    EXPECT_TRUE(f.glyphs.empty());
    EXPECT_EQ(f.name, "_sans");
    EXPECT_TRUE(f.bold);
}

TEST(ReaderFonts, OldestTextRecordsHoldGlyphsAlone) {
    // SWF 1 text: a style record, then a glyph record whose first byte is its count.
    const swf::Bytes body = bytesOf({1, 0,                  // id
                                     0x00,                  // bounds: 0-bit rect
                                     0x00,                  // identity matrix
                                     8, 8,                  // glyph and advance bits
                                     0x88, 3, 0, 200, 0,    // style: font 3, height 200
                                     0,                     // glyph count (new form)
                                     0x02, 5, 100, 6, 0xF0, // glyph-only record: 2 glyphs
                                     0});
    swf::MovieWriter w({.version = 1});
    w.tag(swf::TagCode::DefineText, body);
    w.showFrame();
    auto movie = read(w.finish());
    const auto& t = character<swf::TextCharacter>(*movie, 1);
    ASSERT_EQ(t.records.size(), 2u);
    EXPECT_EQ(t.records[0].fontId, 3);
    EXPECT_EQ(t.records[0].height, 200);
    EXPECT_TRUE(t.records[0].glyphs.empty());
    ASSERT_EQ(t.records[1].glyphs.size(), 2u);
    EXPECT_EQ(t.records[1].glyphs[0].index, 5u);
    EXPECT_EQ(t.records[1].glyphs[0].advance, 100);
    EXPECT_EQ(t.records[1].glyphs[1].index, 6u);
    EXPECT_EQ(t.records[1].glyphs[1].advance, -16);
}
