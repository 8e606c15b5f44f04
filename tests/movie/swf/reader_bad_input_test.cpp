// Hostile input: every truncated prefix of a valid movie, and seeded random
// byte changes in the body of a compressed movie (re-packed so that they pass
// zlib), give a movie or a SwfError, never a crash, a hang or a sanitizer
// report. Set TINTARA_FUZZ_VERBOSE=1 to print each case before it is read
// (to find the one that crashes); TINTARA_FUZZ_SEED and TINTARA_FUZZ_ROUNDS
// run another or a longer campaign.

#include <cstdlib>
#include <iostream>
#include <random>

#include "movie/swf/assembler.h"
#include "reader_test_util.h"

namespace swf = tintara::movie::swf;

namespace {

// Only the presence of the variable counts: setting it to 0 or to nothing also turns the output
// on.
const bool kVerbose = std::getenv("TINTARA_FUZZ_VERBOSE") != nullptr;

// Reads a decimal number, or gives the default if the variable is unset. Text that does not start
// with a number becomes 0, which for the round count means that no round runs.
std::uint32_t fromEnvironment(const char* name, std::uint32_t otherwise) {
    const char* v = std::getenv(name);
    return v ? std::uint32_t(std::strtoul(v, nullptr, 10)) : otherwise;
}

swf::Bytes bytesOf(std::initializer_list<std::uint8_t> b) { return b; }

// One movie with every tag family the reader knows, small enough to fuzz fast.
swf::Bytes richMovie(bool compressed) {
    // Both values of compressed must build the same content, because the random test takes the
    // body from the plain file and the header from the compressed one. Everything here is
    // therefore fixed, with nothing random or time-dependent.
    swf::MovieWriter w({.version = 8, .stage = {0, 4000, 0, 3000}, .compressed = compressed});
    w.fileAttributes(0);
    w.backgroundColor({1, 2, 3, 255});

    swf::Shape shape = swf::rectangleShape({0, 1000, 0, 500}, {255, 0, 0, 255}, 4);
    // The extra styles are appended, so the indexes that the rectangle's records already use keep
    // their meaning.
    shape.lineStyles.push_back(swf::LineStyle{});
    shape.lineStyles.back().join = swf::JoinStyle::Miter;
    swf::FillStyle gradient;
    gradient.type = swf::FillType::FocalGradient;
    gradient.gradient.records = {{0, {0, 0, 0, 0}}, {255, {255, 255, 255, 255}}};
    gradient.gradient.focalPoint = 0.5;
    shape.fillStyles.push_back(gradient);
    // Inserted ahead of the final record, which stays last.
    shape.records.insert(shape.records.end() - 1, swf::CurvedEdge{10, 10, -10, 10});
    w.defineShape(1, shape);

    swf::MorphShapeCharacter morph;
    morph.id = 2;
    morph.version = 2;
    morph.startFills = {swf::solidFill({255, 0, 0, 255})};
    morph.endFills = {swf::solidFill({0, 0, 255, 255})};
    swf::StyleChange sc;
    sc.moveTo = std::pair{0, 0};
    sc.fill0 = 1;
    // Both outlines list the same kinds of record in the same order and differ only in edge
    // lengths, so that each start edge has an end edge to morph into. Style indexes count from 1,
    // and 0 stands for no fill.
    morph.startEdges = {sc, swf::StraightEdge{100, 0}, swf::StraightEdge{0, 100}};
    morph.endEdges = {sc, swf::StraightEdge{200, 0}, swf::StraightEdge{0, 200}};
    w.defineMorphShape(morph);

    const swf::Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x02, 0x00, 0x02,
                             0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
    w.jpegTables(bytesOf({0xFF, 0xD8, 0xFF, 0xD9}));
    w.defineBits(3, jpeg);
    w.defineBitsJpeg3(4, jpeg, bytesOf({1, 2, 3, 4}));
    // 2 x 2 pixels of 4 bytes each make the 16 bytes.
    w.defineBitmapRgba(5, 2, 2, swf::Bytes(16, 0x7F));

    swf::Glyph glyph;
    glyph.shape.records = swf::rectangleRecords({0, 512, -512, 0}, 1);
    glyph.code = 'A';
    glyph.advance = 600;
    glyph.bounds = swf::Rect{0, 512, -512, 0};
    swf::FontCharacter font1;
    font1.id = 6;
    font1.version = 1;
    font1.name = "One";
    font1.glyphs = {glyph};
    // A version 1 font tag carries only outlines, so the name and character codes need the
    // separate font info tag. The version 3 font below holds them itself, along with layout and
    // kerning.
    w.defineFont(font1).defineFontInfo(font1, 2);
    swf::FontCharacter font3 = font1;
    font3.id = 7;
    font3.version = 3;
    font3.wideCodes = true;
    font3.hasLayout = true;
    font3.kerning = {{'A', 'A', -5}};
    w.defineFont(font3);

    swf::TextCharacter text;
    text.id = 8;
    text.version = 2;
    swf::TextRecord record;
    // Refers to the version 3 font, defined just above, and its glyph entries pair index 0 with an
    // advance of 600.
    record.fontId = 7;
    record.height = 200;
    record.color = swf::Rgba{0, 0, 0, 255};
    record.glyphs = {{0, 600}, {0, 600}};
    text.records = {record};
    w.defineText(text);
    swf::EditTextCharacter edit;
    edit.id = 9;
    edit.fontId = 7;
    edit.fontHeight = 200;
    edit.variableName = "title";
    edit.initialText = "hello";
    w.defineEditText(edit);

    swf::ButtonRecord up;
    up.up = up.hitTest = true;
    up.characterId = 1;
    up.depth = 1;
    swf::ButtonCharacter button1;
    button1.id = 10;
    button1.version = 1;
    button1.records = {up};
    button1.actions = {{swf::button_condition::OverDownToOverUp, swf::Assembler().Play().bytes()}};
    // A version 1 button record has no room for a colour transform, so it comes in a tag of its
    // own that names button 10. Button 11 keeps transform and filters inside its record, and has a
    // second action block with its own condition.
    w.defineButton(button1).defineButtonCxform(10, swf::ColorTransform{});
    swf::ButtonCharacter button2 = button1;
    button2.id = 11;
    button2.version = 2;
    button2.records[0].colorTransform = swf::ColorTransform{};
    button2.records[0].filters = {swf::BlurFilter{}};
    button2.actions.push_back({swf::button_condition::IdleToOverUp, swf::Assembler().Stop().bytes()});
    w.defineButton(button2);

    // The sprite has a timeline of its own: its two frames are nested in its definition and do not
    // add to the movie's frame count.
    w.defineSprite(12, [](swf::SpriteWriter& s) {
        swf::PlaceObject p;
        p.depth = 1;
        p.characterId = 1;
        s.place(p);
        s.frameLabel("a");
        s.showFrame();
        s.remove(1);
        s.showFrame();
    });
    w.exportAssets({{12, "Clip"}});
    // Id 13 is only imported, so it is not among the 12 characters that the first test counts.
    w.importAssets({"other.swf", {{13, "Far"}}}, 2);

    w.frameLabel("first");
    w.doInitAction(12, swf::Assembler().Push("init").Trace());
    swf::PlaceObject one;
    one.version = 1;
    one.depth = 1;
    one.characterId = 1;
    one.colorTransform = swf::ColorTransform{};
    w.place(one);
    swf::PlaceObject three;
    // Filters, blend mode and bitmap caching exist only in the version 3 placement tag, which is
    // why this one is separate from the plain version 1 placement.
    three.version = 3;
    three.depth = 2;
    three.characterId = 12;
    three.name = "clip";
    three.matrix = swf::Matrix{2, 0.5, 0, 1, 10, 20};
    three.colorTransform = swf::ColorTransform{128, 128, 128, 128, 1, 2, 3, 4};
    swf::DropShadowFilter shadow;
    swf::BevelFilter bevel;
    swf::ConvolutionFilter convolution;
    // The matrix must hold matrixX times matrixY values, here 4.
    convolution.matrixX = convolution.matrixY = 2;
    convolution.matrix = {1, 1, 1, 1};
    three.filters = std::vector<swf::Filter>{shadow, bevel, convolution, swf::ColorMatrixFilter{}};
    three.blendMode = swf::BlendMode::Multiply;
    three.cacheAsBitmap = true;
    // The second value is the key code, which matters only for KeyPress: 32 is the space bar.
    three.clipActions = {{swf::clip_event::EnterFrame, 0, swf::Assembler().Push("ef").Trace().bytes()},
                         {swf::clip_event::KeyPress, 32, swf::Assembler().Stop().bytes()}};
    w.place(three);
    w.doAction(swf::Assembler().Push("frame").Trace());
    w.showFrame();
    w.remove(swf::RemoveObject{1, 1});
    w.showFrame();
    return w.finish();
}

// Reads a movie; any outcome but a movie or a SwfError is a failure.
void readSafely(const swf::Bytes& file, const std::string& what) {
    // std::endl flushes, so the case is already on the screen if the read brings the process down.
    if (kVerbose) std::cerr << what << std::endl;
    try {
        auto movie = swf::readMovie(file);
        ASSERT_NE(movie, nullptr) << what;
    } catch (const swf::SwfError& e) {
        // An error must also explain itself: an empty message fails the case.
        EXPECT_STRNE(e.what(), "") << what;
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": not a SwfError: " << e.what();
    }
}

}  // namespace

// Guards the tests below: if the movie were rejected or cut short before any damage, they could
// pass while hardly reaching the tag parsers. Characters 1 to 12 are defined, and the main
// timeline shows two frames. A new character or frame in richMovie must be counted here too.
TEST(ReaderBadInput, TheRichMovieReadsWhole) {
    auto movie = swf::readMovie(richMovie(true));
    EXPECT_EQ(movie->characters.size(), 12u);
    EXPECT_EQ(movie->frames.size(), 2u);
    EXPECT_FALSE(movie->truncated);
}

// Runs from the empty file to one byte short of the whole. In the plain form the cut falls inside
// the header or a tag, in the compressed form mostly inside the zlib stream.
TEST(ReaderBadInput, EveryTruncatedPrefix) {
    for (bool compressed : {false, true}) {
        const swf::Bytes file = richMovie(compressed);
        for (std::size_t n = 0; n < file.size(); ++n) {
            // A copy of exactly n bytes, so that a read past the cut leaves the buffer and a
            // sanitizer can notice it, where a view into the full file would hide it.
            const swf::Bytes prefix(file.begin(), file.begin() + std::ptrdiff_t(n));
            readSafely(prefix, std::string(compressed ? "CWS" : "FWS") + " prefix of " + std::to_string(n) +
                                   " bytes");
        }
    }
}

// One generator runs through all rounds and std::mt19937 gives the same sequence everywhere, so a
// seed repeats its campaign. To reach round k again, at least k + 1 rounds must run. An edit to
// richMovie changes the body, and with it what a given seed does.
TEST(ReaderBadInput, RandomByteChangesInTheCompressedBody) {
    const swf::Bytes file = richMovie(true);
    const swf::Bytes plain = richMovie(false);
    // The first 8 bytes, signature, version and file length, are never compressed. The rest is
    // what zlib packs.
    const swf::Bytes body(plain.begin() + 8, plain.end());
    const std::uint32_t seed = fromEnvironment("TINTARA_FUZZ_SEED", 20240611);
    const std::uint32_t rounds = fromEnvironment("TINTARA_FUZZ_ROUNDS", 3000);
    std::mt19937 rng(seed);
    for (std::uint32_t round = 0; round < rounds; ++round) {
        swf::Bytes changed = body;
        // One to four changes a round. An offset may come up twice, and the later change then
        // works on the result of the earlier one.
        const int changes = 1 + int(rng() % 4);
        std::string where;
        for (int i = 0; i < changes; ++i) {
            const std::size_t at = rng() % changed.size();
            // Mostly single-bit flips (which keep most of the structure), some whole bytes.
            const std::uint8_t value = rng() % 4 ? std::uint8_t(changed[at] ^ (1u << (rng() % 8))) : std::uint8_t(rng());
            changed[at] = value;
            where += " body[" + std::to_string(at) + "]=" + std::to_string(value);
        }
        // The header of the compressed file still fits: its length field gives the unpacked size,
        // and the changes replace bytes without adding or removing any. Packing afresh also gives
        // a matching zlib checksum, so the damage gets through to the tag parsers.
        swf::Bytes repacked(file.begin(), file.begin() + 8);
        const swf::Bytes packed = swf::zlibCompress(changed);
        repacked.insert(repacked.end(), packed.begin(), packed.end());
        readSafely(repacked, "seed " + std::to_string(seed) + " round " + std::to_string(round) + ":" + where);
    }
}
