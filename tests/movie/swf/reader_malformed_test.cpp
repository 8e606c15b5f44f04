// Malformed tags: refused with a message that names the tag and where it is,
// except for the slips of old tools that the player accepts.

#include <gmock/gmock.h>

#include "reader_test_util.h"

namespace swf = tintara::movie::swf;
using reader_test::character;
using reader_test::read;
using testing::HasSubstr;

namespace {

swf::Bytes bytesOf(std::initializer_list<std::uint8_t> b) { return b; }

swf::Bytes movieWithTag(swf::TagCode code, const swf::Bytes& body, std::uint8_t version = 8) {
    swf::MovieWriter w({.version = version});
    w.tag(code, body);
    w.showFrame();
    return w.finish();
}

std::string refusal(const swf::Bytes& file) {
    try {
        swf::readMovie(file);
    } catch (const swf::SwfError& e) {
        return e.what();
    }
    return "(read without error)";
}

// Where the first tag of a writer-made movie with the default stage starts.
constexpr std::size_t kFirstTag = 21;

}  // namespace

TEST(ReaderMalformed, RefusalsNameTheTagAndItsOffset) {
    struct Case {
        swf::TagCode code;
        swf::Bytes body;
        const char* message;
    };
    const std::vector<Case> cases = {
        // Flags announce a matrix that is not there.
        {swf::TagCode::PlaceObject2, bytesOf({0x06, 1, 0, 2, 0}), "PlaceObject2 at offset 21: its data ends"},
        {swf::TagCode::DefineBitsJPEG3, bytesOf({1, 0, 100, 0, 0, 0, 0xFF, 0xD8}), "alpha data offset past the tag"},
        {swf::TagCode::PlaceObject3, bytesOf({0x00, 0x01, 1, 0, 1, 9}), "unknown filter 9"},
        // A solid fill of type 0x20.
        {swf::TagCode::DefineShape, bytesOf({1, 0, 0x00, 1, 0x20}), "DefineShape at offset 21: unknown fill style type 32"},
        {swf::TagCode::DefineFont2, bytesOf({1, 0, 0, 0, 0, 5, 0, 2, 0}), "glyph table past the tag"},
        {swf::TagCode::DefineButton2, bytesOf({1, 0, 0, 40, 0, 0}), "button action offset outside the tag"},
        {swf::TagCode::ExportAssets, bytesOf({2, 0, 1, 0, 'a', 0}), "ExportAssets at offset 21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_THAT(refusal(movieWithTag(c.code, c.body)), HasSubstr(c.message));
    }
    static_assert(kFirstTag == 21);
}

TEST(ReaderMalformed, ATagCutByTheEndOfTheFileEndsTheMovieThere) {
    swf::MovieWriter w({.version = 8, .frameCount = 3});
    w.defineShape(1, swf::rectangleShape({0, 100, 0, 100}, {255, 0, 0, 255}));
    w.showFrame();
    w.defineShape(2, swf::rectangleShape({0, 100, 0, 100}, {0, 255, 0, 255}));
    w.defineShape(3, swf::rectangleShape({0, 100, 0, 100}, {0, 0, 255, 255}));
    swf::Bytes file = w.finish();
    file.resize(file.size() - 6);  // End and the last bytes of the third shape
    auto movie = read(file);
    EXPECT_TRUE(movie->truncated);
    EXPECT_TRUE(movie->cut);
    EXPECT_NE(movie->character(1), nullptr);
    // What follows the last whole frame is dropped, the whole second shape too, and the
    // declared frames are not padded in: the movie is its one whole frame.
    EXPECT_EQ(movie->character(2), nullptr);
    EXPECT_EQ(movie->character(3), nullptr);
    EXPECT_EQ(movie->frames.size(), 1u);
    EXPECT_EQ(movie->playableFrames(), 1);
}

TEST(ReaderMalformed, AFileCutBeforeItsFirstFrameIsWholeIsRefused) {
    swf::MovieWriter w({.version = 8});
    w.defineShape(1, swf::rectangleShape({0, 100, 0, 100}, {255, 0, 0, 255}));
    w.showFrame();
    swf::Bytes file = w.finish();
    file.resize(file.size() - 8);  // End, ShowFrame and the last bytes of the shape
    EXPECT_THAT(refusal(file), HasSubstr("truncated movie"));
}

TEST(ReaderMalformed, SlipsOfOldToolsAreAccepted) {
    // A shape whose records stop at the end of the tag without an end record.
    const swf::Bytes noEndRecord = bytesOf({1, 0, 0x00, 1, 0x00, 255, 0, 0, 0, 0x10,
                                            0x12});  // style change: fill1 = 1; then the data ends
    auto shapeMovie = read(movieWithTag(swf::TagCode::DefineShape, noEndRecord));
    EXPECT_EQ(character<swf::ShapeCharacter>(*shapeMovie, 1).shape.records.size(), 1u);

    // Clip actions without their end mark; the tag simply ends.
    const swf::Bytes noEndFlag = bytesOf({0x82, 1, 0, 1, 0,          // has clip actions, character 1
                                          0, 0, 0x01, 0,             // reserved, all events: Load
                                          0x01, 0, 1, 0, 0, 0, 0x07}); // Load: one action (Stop)
    auto placeMovie = read(movieWithTag(swf::TagCode::PlaceObject2, noEndFlag, 5));
    const auto& p = std::get<swf::PlaceObject>(placeMovie->frames[0].tags[0]);
    ASSERT_EQ(p.clipActions.size(), 1u);
    EXPECT_EQ(p.clipActions[0].events, swf::clip_event::Load);
    EXPECT_EQ(p.clipActions[0].actions, bytesOf({0x07}));

    // A frame label without its NUL.
    auto labelMovie = read(movieWithTag(swf::TagCode::FrameLabel, bytesOf({'g', 'o'})));
    EXPECT_EQ(labelMovie->frames[0].labels, std::vector<std::string>{"go"});
}
