// Each cap the reader enforces, reached by a small writer-made movie and
// refused with a clear message.

#include <gmock/gmock.h>

#include "reader_test_util.h"

namespace swf = tintara::movie::swf;
namespace limits = tintara::movie::limits;
using reader_test::read;
using testing::HasSubstr;

namespace {

// Builds movies at or just past a cap and checks that reading either succeeds or ends in an
// SwfError with the expected text. The bitmap and movie size tests use the reader's built-in caps,
// while the model and frame tests pass lowered ReadLimits so that small files can reach them. The
// refusal helper turns the error into a string, which lets a test match a fragment of the message.
swf::BitmapCharacter losslessOfSize(std::uint16_t id, std::uint16_t width, std::uint16_t height) {
    // Static, because the returned character refers to these bytes after the function has ended.
    // Their number need not match the declared size.
    static const swf::Bytes data = swf::zlibCompress(swf::Bytes(16, 0));
    swf::BitmapCharacter b;
    b.id = id;
    b.format = swf::BitmapFormat::Lossless;
    b.losslessFormat = 5;
    b.width = width;
    b.height = height;
    b.imageData = data;  // the reader never looks inside
    return b;
}

swf::Bytes movieWithBitmap(const swf::BitmapCharacter& b) {
    swf::MovieWriter w({.version = 8});
    w.defineBitmap(b);
    w.showFrame();
    return w.finish();
}

swf::Bytes movieWithJpeg(std::uint16_t width, std::uint16_t height) {
    // Ends straight after the frame header, with height before width; the declared size is all
    // these cases need.
    const swf::Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, std::uint8_t(height >> 8),
                             std::uint8_t(height), std::uint8_t(width >> 8), std::uint8_t(width), 0x01,
                             0x01, 0x11, 0x00, 0xFF, 0xD9};
    swf::MovieWriter w({.version = 8});
    w.defineBitsJpeg2(1, jpeg);
    w.showFrame();
    return w.finish();
}

// When reading succeeds, the text returned matches none of the expected fragments, so a missing
// refusal fails the match and says why. Exceptions other than SwfError pass through.
std::string refusal(const swf::Bytes& file, const swf::ReadLimits& limits = {}) {
    try {
        swf::readMovie(file, limits);
    } catch (const swf::SwfError& e) {
        return e.what();
    }
    return "(read without error)";
}

}  // namespace

TEST(ReaderLimits, BitmapSidesAndPixels) {
    // Ties the literal sizes below to the constants: changing a cap stops the build here instead
    // of leaving rows that no longer sit on the boundary.
    static_assert(limits::kMaxBitmapSide == 16384 && limits::kMaxBitmapPixels == 64'000'000);
    struct Case {
        const char* what;
        swf::Bytes file;
        bool refused;
    };
    // Both caps are inclusive: 8000 by 8000 is exactly 64,000,000 pixels and passes, 8001 by 8000
    // is 64,008,000 and does not. The 10000 by 10000 JPEG is within the side limit and fails on
    // pixels alone.
    const std::vector<Case> cases = {
        {"lossless at the side limit", movieWithBitmap(losslessOfSize(1, 16384, 1)), false},
        {"lossless one pixel wider", movieWithBitmap(losslessOfSize(1, 16385, 1)), true},
        {"lossless one pixel taller", movieWithBitmap(losslessOfSize(1, 2, 16385)), true},
        {"lossless at the pixel limit", movieWithBitmap(losslessOfSize(1, 8000, 8000)), false},
        {"lossless over the pixel limit", movieWithBitmap(losslessOfSize(1, 8001, 8000)), true},
        {"JPEG at the side limit", movieWithJpeg(16384, 2), false},
        {"JPEG over the side limit", movieWithJpeg(20000, 2), true},
        {"JPEG over the pixel limit", movieWithJpeg(10000, 10000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.refused)
            EXPECT_THAT(refusal(c.file), HasSubstr("over the size limit"));
        else
            EXPECT_NO_THROW(read(c.file));
    }
}

TEST(ReaderLimits, UncompressedMovieSize) {
    // A compressed movie may declare at most 256 MiB uncompressed.
    swf::MovieWriter w({.version = 8, .compressed = true, .fileLength = std::uint32_t(limits::kMaxMovieBytes + 1)});
    w.showFrame();
    // The file is tiny and its header claims one byte over the cap, so the declared length alone
    // must cause the refusal.
    EXPECT_THAT(refusal(w.finish()), HasSubstr("too large"));
}

TEST(ReaderLimits, ModelSizeCapsWhatASmallFileCanAllocate) {
    // Empty sprites that declare 65535 frames each: a few bytes of file, megabytes of model.
    swf::MovieWriter w({.version = 8, .compressed = true});
    for (std::uint16_t id = 1; id <= 4; ++id) {
        swf::SpriteWriter s;
        s.setFrameCount(65535);
        w.defineSprite(id, s);
    }
    w.showFrame();
    const swf::Bytes file = w.finish();
    EXPECT_LT(file.size(), 200u);
    swf::ReadLimits small;
    // Four sprites make 262,140 frames. 8 MiB leaves about 32 bytes for each, too little; the 32
    // MiB tried next leaves about 128.
    small.maxModelBytes = 8u << 20;
    EXPECT_THAT(refusal(file, small), HasSubstr("movie too complex"));
    small.maxModelBytes = 32u << 20;
    EXPECT_NO_THROW(swf::readMovie(file, small));
}

TEST(ReaderLimits, ShapeRecordsCountAgainstTheModelCap) {
    swf::Shape shape = swf::rectangleShape({0, 100, 0, 100}, {0, 0, 0, 255});
    // Inserts before the last record, so the rectangle's own final record stays last.
    for (int i = 0; i < 5000; ++i) shape.records.insert(shape.records.end() - 1, swf::StraightEdge{1, 1});
    swf::MovieWriter w({.version = 8});
    w.defineShape(1, shape);
    w.showFrame();
    const swf::Bytes file = w.finish();
    swf::ReadLimits small;
    // 256 KiB spread over 5000 added edges is about 52 bytes each. The default limits accept the
    // same file below, so the lowered cap is what refuses it.
    small.maxModelBytes = 256u << 10;
    EXPECT_THAT(refusal(file, small), HasSubstr("DefineShape3 at offset"));
    EXPECT_THAT(refusal(file, small), HasSubstr("movie too complex"));
    EXPECT_NO_THROW(read(file));
}

TEST(ReaderLimits, FramesPerTimeline) {
    swf::ReadLimits small;
    small.maxFramesPerTimeline = 10;
    swf::MovieWriter w({.version = 8});
    for (int i = 0; i < 11; ++i) w.showFrame();
    EXPECT_THAT(refusal(w.finish(), small), HasSubstr("more than 10 frames"));

    // One real frame but eleven declared: the declared count is capped too, since missing frames
    // would be padded in.
    swf::MovieWriter padded({.version = 8, .frameCount = 11});
    padded.showFrame();
    EXPECT_THAT(refusal(padded.finish(), small), HasSubstr("more than 10 frames"));
}
