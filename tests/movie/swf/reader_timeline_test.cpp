// The timeline as the reader gives it: control tags per frame in file order,
// every PlaceObject field, clip actions of both event widths, sprites, labels,
// scripts, and the movie-level tags.

#include "movie/swf/assembler.h"
#include "reader_test_util.h"

namespace swf = tintara::movie::swf;
using reader_test::character;
using reader_test::frameTags;
using reader_test::read;

namespace {

// Writes movies with placements, scripts, labels, sprites and movie-level tags, then checks where
// the reader puts each of them. Control tags land in the list of the frame they precede, labels go
// to the frame's own list, definitions to the movie's characters and global settings to fields of
// the movie. Placement tests go through a one-frame round trip and compare for equality. The frame
// tests also cover the gap between the count in the header and the frames the file holds.
swf::Bytes bytesOf(std::initializer_list<std::uint8_t> b) { return b; }

// A version 2 placement with just a depth and a character. The optional parts stay unset, so the
// tests that use it depend on nothing else.
swf::PlaceObject placeNew(std::uint16_t depth, std::uint16_t id) {
    swf::PlaceObject p;
    p.version = 2;
    p.depth = depth;
    p.characterId = id;
    return p;
}

// A movie with one frame holding the given placement; returns what was read.
swf::PlaceObject placeRoundTrip(const swf::PlaceObject& p, std::uint8_t version = 8) {
    swf::MovieWriter w({.version = version});
    w.place(p);
    w.showFrame();
    auto movie = read(w.finish());
    const auto& tags = frameTags(*movie, 0);
    // Throws because the gtest ASSERT macros need a function that returns void. The std::get below
    // throws as well if the tag is of another kind.
    if (tags.size() != 1) throw std::runtime_error("expected one tag");
    // Returned by value: the movie that owns the tag is released when this function ends.
    return std::get<swf::PlaceObject>(tags[0]);
}

// Eight filters from seven types, since gradient glow and gradient bevel share one and differ by a
// flag. The numbers are exact in the fields that store them, so the filters can be compared for
// equality.
std::vector<swf::Filter> everyFilter() {
    swf::DropShadowFilter shadow;
    shadow.color = {1, 2, 3, 4};
    shadow.blurX = 5.5;
    shadow.blurY = 2.25;
    shadow.angle = 1.5;
    shadow.distance = -3;
    shadow.strength = 1.5;
    shadow.inner = true;
    shadow.compositeSource = false;
    shadow.passes = 3;
    swf::BlurFilter blur;
    blur.blurX = 10;
    blur.blurY = 0.5;
    blur.passes = 2;
    swf::GlowFilter glow;
    glow.color = {9, 9, 9, 200};
    glow.knockout = true;
    glow.passes = 1;
    swf::BevelFilter bevel;
    bevel.shadowColor = {0, 0, 0, 255};
    bevel.highlightColor = {255, 255, 255, 128};
    bevel.onTop = true;
    bevel.angle = 0.5;  // values that 16.16 fixed point holds exactly
    // The largest pass count that this filter's four-bit field can hold.
    bevel.passes = 15;
    swf::GradientGlowFilter gradientGlow;
    gradientGlow.gradient = {{0, {255, 0, 0, 0}}, {128, {0, 255, 0, 128}}, {255, {0, 0, 255, 255}}};
    gradientGlow.angle = -0.75;
    // Copied before the flags change, so gradientGlow itself stays a plain glow with the same
    // stops and angle.
    swf::GradientGlowFilter gradientBevel = gradientGlow;
    gradientBevel.bevel = true;
    gradientBevel.inner = true;
    swf::ConvolutionFilter convolution;
    convolution.matrixX = 3;
    convolution.matrixY = 2;
    // Must hold matrixX times matrixY values, here 3 by 2, which makes six.
    convolution.matrix = {1, 2, 3, -4, 5.5f, 6};
    convolution.divisor = 9;
    convolution.bias = -1;
    convolution.defaultColor = {1, 2, 3, 4};
    convolution.clamp = false;
    swf::ColorMatrixFilter colorMatrix;
    // Runs from 0 to 4.75 in quarters, which a float holds exactly; twenty different values would
    // expose any change of order.
    for (int i = 0; i < 20; ++i) colorMatrix.matrix[i] = float(i) / 4;
    return {shadow, blur, glow, bevel, gradientGlow, convolution, colorMatrix, gradientBevel};
}

}  // namespace

TEST(ReaderTimeline, PlaceObjectFieldsRoundTrip) {
    swf::PlaceObject one;
    one.version = 1;
    one.depth = 3;
    one.characterId = 4;
    one.matrix = swf::Matrix{};
    one.matrix->tx = 200;
    // Multipliers come first, then the added terms, and 256 stands for 1.0, so red is halved.
    // Alpha stays at 256 and 0 because the version 1 tag has no room for an alpha part.
    one.colorTransform = swf::ColorTransform{128, 256, 0, 256, 10, -20, 30, 0};

    swf::PlaceObject two;
    two.version = 2;
    two.depth = 7;
    // A move that also names a character replaces the one at that depth; moveOnly below changes
    // the depth without naming any.
    two.move = true;
    two.characterId = 2;
    two.matrix = swf::Matrix{1.5, 0.25, -0.25, 2, -300, 400};
    // Changes alpha only: half the multiplier, then minus 50.
    two.colorTransform = swf::ColorTransform{256, 256, 256, 128, 0, 0, 0, -50};
    // The largest ratio a 16-bit field can hold.
    two.ratio = 65535;
    two.name = "clip_1";
    two.clipDepth = 20;

    swf::PlaceObject three;
    // Class name, filters, blend mode, bitmap caching, visibility and background colour need the
    // version 3 tag.
    three.version = 3;
    three.depth = 1;
    three.characterId = 1;
    three.className = "my.Class";
    three.filters = everyFilter();
    three.blendMode = swf::BlendMode::HardLight;
    three.cacheAsBitmap = true;
    three.visible = false;
    three.backgroundColor = swf::Rgba{10, 20, 30, 255};

    // Has no matrix, character or other optional part, and these must come back absent, not as
    // default values.
    swf::PlaceObject moveOnly;
    moveOnly.version = 2;
    moveOnly.depth = 9;
    moveOnly.move = true;

    for (const auto& p : {one, two, three, moveOnly}) {
        SCOPED_TRACE(p.version);
        const swf::PlaceObject back = placeRoundTrip(p);
        EXPECT_EQ(back, p);
        // The comparison above already decides the result; this loop tells which filter differs.
        // It runs only when both lists are present and equally long, so the index stays in range.
        if (p.filters && back.filters && back.filters->size() == p.filters->size()) {
            for (std::size_t i = 0; i < p.filters->size(); ++i)
                EXPECT_EQ((*back.filters)[i], (*p.filters)[i]) << "filter " << i;
        }
    }
}

TEST(ReaderTimeline, ClipActionEventMasksOfBothWidths) {
    // SWF 5 stores 16-bit event masks, SWF 6 and up 32-bit ones; both read into
    // the same clip_event bits, and a KeyPress record carries its key code.
    struct Case {
        std::uint8_t version;
        std::vector<swf::ClipAction> actions;
    };
    const auto code = swf::Assembler().Push("x").Trace().bytes();
    // The version 5 rows join several events in one mask. The version 6 rows include some that
    // only the wide mask can hold, such as Construct and KeyPress; a key code goes with KeyPress
    // alone and is 0 elsewhere. The last record has no actions and must still be kept.
    const std::vector<Case> cases = {
        {5, {{swf::clip_event::Load | swf::clip_event::EnterFrame, 0, code},
             {swf::clip_event::Release | swf::clip_event::DragOver | swf::clip_event::Data, 0, code}}},
        {6, {{swf::clip_event::Construct | swf::clip_event::Initialize, 0, code},
             {swf::clip_event::KeyPress, 13, code},
             {swf::clip_event::DragOut | swf::clip_event::KeyUp, 0, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.version));
        swf::PlaceObject p;
        p.version = 2;
        p.depth = 1;
        p.characterId = 1;
        // Written with the movie version of the row, since that version sets the width of the
        // masks.
        p.clipActions = c.actions;
        EXPECT_EQ(placeRoundTrip(p, c.version).clipActions, c.actions);
    }
}

TEST(ReaderTimeline, FramesKeepTheirTagsInFileOrder) {
    swf::MovieWriter w({.version = 8});
    w.defineShape(1, swf::rectangleShape({0, 100, 0, 100}, {255, 0, 0, 255}));
    w.frameLabel("start");
    w.place(placeNew(1, 1));
    w.doAction(swf::Assembler().Stop());
    w.showFrame();
    w.remove(swf::RemoveObject{1, 1});
    // The anchor flag adds a byte after the name in the file, which must not end up in the label.
    w.frameLabel("anchor", true);
    w.doInitAction(5, swf::Assembler().Play());
    // Names a depth alone, so the record read back has no character id, unlike the removal at the
    // start of this frame.
    w.remove(2);
    w.showFrame();
    auto movie = read(w.finish());

    ASSERT_EQ(movie->frames.size(), 2u);
    EXPECT_EQ(movie->frames[0].labels, std::vector<std::string>{"start"});
    // Two tags, not four: the shape went to the movie's characters and the label to the frame's
    // labels.
    ASSERT_EQ(frameTags(*movie, 0).size(), 2u);
    EXPECT_EQ(std::get<swf::PlaceObject>(frameTags(*movie, 0)[0]).depth, 1);
    EXPECT_EQ(std::get<swf::DoAction>(frameTags(*movie, 0)[1]).actions, swf::Assembler().Stop().bytes());

    EXPECT_EQ(movie->frames[1].labels, std::vector<std::string>{"anchor"});
    const auto& second = frameTags(*movie, 1);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(std::get<swf::RemoveObject>(second[0]), (swf::RemoveObject{1, 1}));
    EXPECT_EQ(std::get<swf::DoInitAction>(second[1]), (swf::DoInitAction{5, swf::Assembler().Play().bytes()}));
    EXPECT_EQ(std::get<swf::RemoveObject>(second[2]), (swf::RemoveObject{2, std::nullopt}));
    // The End tag is present here, so the movie counts as complete.
    EXPECT_FALSE(movie->truncated);
}

TEST(ReaderTimeline, MissingFramesArePaddedAndAShortLastFrameKept) {
    // The header promises 4 frames; the file shows one, then places an object
    // and ends without ShowFrame or End.
    swf::MovieWriter w({.version = 8, .frameCount = 4});
    w.showFrame();
    w.place(placeNew(1, 1));
    swf::Bytes file = w.finish();
    // End takes two bytes, so the placement before it stays whole. That is why the movie is
    // truncated but not cut, and why the unfinished second frame is kept.
    file.resize(file.size() - 2);  // drop End
    auto movie = read(file);
    // The shown frame, the unfinished one and two empty ones added to reach the promised four.
    ASSERT_EQ(movie->frames.size(), 4u);
    EXPECT_TRUE(movie->frames[0].tags.empty());
    EXPECT_EQ(movie->frames[1].tags.size(), 1u);
    EXPECT_TRUE(movie->frames[3].tags.empty());
    EXPECT_TRUE(movie->truncated);
    EXPECT_FALSE(movie->cut);
    EXPECT_EQ(movie->playableFrames(), 2);  // the frames the file holds, not the four promised
}

TEST(ReaderTimeline, TheMainTimelinePlaysEveryFrameTheFileHoldsPastTheHeadersCount) {
    // Authoring tools wrote counts of 0 and 1 into movies of several frames.
    for (std::uint16_t declared : {0, 1, 2}) {
        swf::MovieWriter w({.version = 8, .frameCount = declared});
        w.showFrame().showFrame().showFrame();
        auto movie = read(w.finish());
        EXPECT_EQ(movie->playableFrames(), 3) << declared;
    }
}

TEST(ReaderTimeline, SpritesHoldOnlyControlTags) {
    swf::MovieWriter w({.version = 8});
    w.defineShape(1, swf::rectangleShape({0, 100, 0, 100}, {255, 0, 0, 255}));
    w.defineSprite(2, [](swf::SpriteWriter& s) {
        s.setFrameCount(3);
        s.frameLabel("in");
        s.place(placeNew(1, 1));
        s.doAction(swf::Assembler().Stop());
        // Definitions inside a sprite, a nested sprite among them, are ignored.
        swf::SpriteWriter nested;
        nested.showFrame();
        s.defineSprite(3, nested);
        s.defineShape(4, swf::rectangleShape({0, 1, 0, 1}, {0, 0, 0, 255}));
        s.showFrame();
        s.remove(1);
        s.showFrame();
    });
    w.showFrame();
    auto movie = read(w.finish());
    const auto& sprite = character<swf::SpriteCharacter>(*movie, 2);
    // The count comes from setFrameCount, while showFrame is called only twice.
    EXPECT_EQ(sprite.frameCount, 3);
    ASSERT_EQ(sprite.frames.size(), 3u);  // two shown, one padded
    EXPECT_EQ(sprite.frames[0].labels, std::vector<std::string>{"in"});
    // The placement and the script; the label is held apart and the ignored definitions leave
    // nothing here.
    EXPECT_EQ(sprite.frames[0].tags.size(), 2u);
    EXPECT_EQ(sprite.frames[1].tags.size(), 1u);
    EXPECT_TRUE(sprite.frames[2].tags.empty());
    // Ignored definitions must not reach the movie's characters either, or their ids could be
    // placed on the main timeline.
    EXPECT_EQ(movie->character(3), nullptr);
    EXPECT_EQ(movie->character(4), nullptr);
}

TEST(ReaderTimeline, FirstDefinitionOfAnIdWins) {
    swf::MovieWriter w({.version = 8});
    w.defineShape(1, swf::rectangleShape({0, 100, 0, 100}, {255, 0, 0, 255}));
    // The same id in green: the colour is what tells the two definitions apart in the check below.
    w.defineShape(1, swf::rectangleShape({0, 100, 0, 100}, {0, 255, 0, 255}));
    w.showFrame();
    auto movie = read(w.finish());
    EXPECT_EQ(character<swf::ShapeCharacter>(*movie, 1).shape.fillStyles[0].color, (swf::Rgba{255, 0, 0, 255}));
}

TEST(ReaderTimeline, MovieLevelTags) {
    // The stage is given in twips, twenty to a pixel, so 4000 wide reads back as 200 pixels.
    swf::MovieWriter w({.version = 8, .stage = {0, 4000, 0, 2000}, .frameRate = 12.5, .compressed = true});
    w.fileAttributes(0x08 >> 3);  // UseNetwork
    w.backgroundColor({10, 20, 30, 255});
    w.exportAssets({{1, "Shape"}, {2, "Other"}});
    // The last argument picks the older or the newer import tag; both kinds must end up in one
    // list, in file order.
    w.importAssets({"lib.swf", {{7, "Far"}}}, 1);
    w.importAssets({"lib2.swf", {{8, "Farther"}, {9, "Farthest"}}}, 2);
    // Two 16-bit values, low byte first: 00 01 is 256 and 0F 00 is 15.
    w.tag(swf::TagCode::ScriptLimits, bytesOf({0x00, 0x01, 0x0F, 0x00}));
    w.tag(swf::TagCode::Protect, {});
    w.tag(swf::TagCode::Metadata, bytesOf({'<', 'x', '/', '>', 0}));
    w.rawTag(1000, bytesOf({1, 2, 3}), true);  // unknown
    // Sound tags are passed over: this definition has an id, yet no character is expected for it
    // below.
    w.tag(swf::TagCode::DefineSound, bytesOf({1, 0, 0x3E, 1, 0, 0, 0, 0xFF}));
    w.tag(swf::TagCode::SoundStreamHead, bytesOf({0, 0, 0, 0}));
    w.showFrame();
    auto movie = read(w.finish());

    EXPECT_TRUE(movie->header.compressed);
    EXPECT_EQ(movie->header.version, 8);
    EXPECT_EQ(movie->header.widthPixels(), 200);
    EXPECT_DOUBLE_EQ(movie->header.frameRate, 12.5);
    EXPECT_EQ(movie->fileAttributes, 1u);
    EXPECT_EQ(movie->backgroundColor, (swf::Rgba{10, 20, 30, 255}));
    // Ids 1 and 2 are not defined in this movie, and the exports are recorded all the same.
    EXPECT_EQ(movie->exports, (std::vector<swf::ExportedAsset>{{1, "Shape"}, {2, "Other"}}));
    ASSERT_EQ(movie->imports.size(), 2u);
    EXPECT_EQ(movie->imports[0], (swf::ImportedAssets{"lib.swf", {{7, "Far"}}}));
    EXPECT_EQ(movie->imports[1], (swf::ImportedAssets{"lib2.swf", {{8, "Farther"}, {9, "Farthest"}}}));
    EXPECT_EQ(movie->scriptLimits, (swf::ScriptLimits{256, 15}));
    EXPECT_TRUE(movie->characters.empty());
    ASSERT_EQ(movie->frames.size(), 1u);
    // None of the tags above is a control tag, so the frame they precede stays empty.
    EXPECT_TRUE(movie->frames[0].tags.empty());
}
