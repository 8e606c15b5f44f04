// Bitmap characters decoded from writer-made movies, and corrupt ones refused.
#include <gtest/gtest.h>

#include "movie/render/bitmap_cache.h"
#include "movie/render/bitmap_decoder.h"
#include "render_fixtures.h"

namespace tintara::movie::render {
namespace {

using namespace test;

// 16 x 8: left half red, right half blue.
std::vector<std::uint8_t> halvesRgb() {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool left = x < 8;
            // Rows follow one another without padding, so the result holds 16 * 8 * 3 = 384 bytes.
            rgb.insert(rgb.end(), {std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255)});
        }
    return rgb;
}

// The id must name a bitmap in the movie: std::get throws for a character of another kind. Callers
// keep the movie alive while they use the reference.
const swf::BitmapCharacter& bitmapOf(const swf::Movie& movie, std::uint16_t id) {
    return std::get<swf::BitmapCharacter>(*movie.character(id));
}

void expectHalves(const QImage& image, int alpha = 255) {
    // A failed ASSERT returns from this helper alone, so a null image is not sampled and the
    // caller's loop still goes on to its next id.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(16, 8));
    const int a = alpha;
    // Pixels are premultiplied, so full red at alpha 128 reads (128, 0, 0, 128). The samples sit
    // away from the colour edge at column 8, and the tolerance of 12 allows for JPEG loss.
    EXPECT_TRUE(near(raw(image, 2, 4), (Px{a, 0, 0, a}), 12)) << raw(image, 2, 4);
    EXPECT_TRUE(near(raw(image, 13, 4), (Px{0, 0, a, a}), 12)) << raw(image, 13, 4);
    // Alpha is compared exactly, because it does not pass through the lossy JPEG coding.
    EXPECT_EQ(raw(image, 2, 4).a, alpha);
}

// Splits a JPEG into a tables stream (quantisation and Huffman tables) and the
// rest, as DefineBits and JPEGTables hold them.
std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> splitTables(const std::vector<std::uint8_t>& jpeg) {
    // Both streams need their own start marker, FF D8; the source's is skipped by starting at
    // position 2.
    std::vector<std::uint8_t> tables = {0xFF, 0xD8}, image = {0xFF, 0xD8};
    std::size_t pos = 2;
    // Stops at the start-of-scan marker (DA): the coded data after it is not divided into segments
    // with lengths, so it can't be walked this way.
    while (pos + 4 <= jpeg.size() && jpeg[pos + 1] != 0xDA) {
        // The big-endian length counts its own two bytes but not the two of the marker. A length
        // of 0x0043 = 67 therefore takes 69 bytes, hence the 2 + len below.
        const std::size_t len = (std::size_t(jpeg[pos + 2]) << 8) | jpeg[pos + 3];
        // DB marks quantisation tables and C4 Huffman tables. Other segments, the frame header
        // among them, stay with the image in their old order.
        auto& to = (jpeg[pos + 1] == 0xDB || jpeg[pos + 1] == 0xC4) ? tables : image;
        to.insert(to.end(), jpeg.begin() + pos, jpeg.begin() + pos + 2 + len);
        pos += 2 + len;
    }
    image.insert(image.end(), jpeg.begin() + pos, jpeg.end());
    // The image half brings along the end marker of the source, but the tables half has to be
    // given one.
    tables.insert(tables.end(), {0xFF, 0xD9});
    return {tables, image};
}

TEST(BitmapDecoding, JpegFormsDecode) {
    const auto jpeg = encodeJpeg(16, 8, halvesRgb());
    const auto [tables, body] = splitTables(jpeg);
    std::vector<std::uint8_t> oddMarkers = {0xFF, 0xD9, 0xFF, 0xD8};  // what some authoring tools wrote first
    oddMarkers.insert(oddMarkers.end(), jpeg.begin(), jpeg.end());
    const std::vector<std::uint8_t> alpha(16 * 8, 128);

    swf::MovieWriter writer;
    writer.jpegTables(tables);
    // This body can't be decoded alone, which is why the loop below passes the movie's jpegTables
    // to decodeBitmap.
    writer.defineBits(1, body);
    writer.defineBitsJpeg2(2, jpeg);
    writer.defineBitsJpeg2(3, oddMarkers);
    writer.defineBitsJpeg3(4, jpeg, alpha);
    writer.defineBitsJpeg4(5, jpeg, alpha, 0.5);
    const auto movie = roundTrip(writer);

    for (std::uint16_t id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        expectHalves(decodeBitmap(bitmapOf(*movie, id), movie->jpegTables));
    }
    for (std::uint16_t id : {4, 5}) {
        SCOPED_TRACE(id);
        expectHalves(decodeBitmap(bitmapOf(*movie, id), movie->jpegTables), 128);
    }
}

TEST(BitmapDecoding, LosslessFormsDecodePremultiplied) {
    swf::MovieWriter writer;
    writer.defineBitmapRgba(1, 2, 1, std::vector<std::uint8_t>{255, 0, 0, 128, 0, 255, 0, 255});
    writer.defineBitmapRgb(2, 2, 1, std::vector<std::uint8_t>{10, 20, 30, 200, 100, 50});
    const auto movie = roundTrip(writer);
    const QImage rgba = decodeBitmap(bitmapOf(*movie, 1), {});
    ASSERT_FALSE(rgba.isNull());
    // Red 255 at alpha 128 is stored as 255 * 128 / 255 = 128. The opaque pixels are compared
    // exactly, as premultiplying leaves them unchanged.
    EXPECT_TRUE(near(raw(rgba, 0, 0), (Px{128, 0, 0, 128}), 1)) << raw(rgba, 0, 0);
    EXPECT_EQ(raw(rgba, 1, 0), (Px{0, 255, 0, 255}));
    const QImage rgb = decodeBitmap(bitmapOf(*movie, 2), {});
    ASSERT_FALSE(rgb.isNull());
    EXPECT_EQ(raw(rgb, 0, 0), (Px{10, 20, 30, 255}));
    EXPECT_EQ(raw(rgb, 1, 0), (Px{200, 100, 50, 255}));
}

// Builds a character directly, without a movie around it. The compressed bytes go into the
// caller's storage because imageData only views them, so storage must outlive the character and
// stay unmodified while it is in use.
swf::BitmapCharacter lossless(swf::BitmapFormat format, std::uint8_t kind, int w, int h,
                              const std::vector<std::uint8_t>& unpacked, std::vector<std::uint8_t>& storage,
                              std::uint16_t tableSize = 0) {
    storage = swf::zlibCompress(unpacked);
    swf::BitmapCharacter b;
    b.format = format;
    b.losslessFormat = kind;
    b.width = std::uint16_t(w);
    b.height = std::uint16_t(h);
    // The field holds the number of colours minus one: 1 stands for two entries and 0 for one.
    b.colorTableSize = tableSize;
    b.imageData = storage;
    return b;
}

TEST(BitmapDecoding, ColourMappedAnd15Bit) {
    std::vector<std::uint8_t> z1, z2, z3;
    // Two colours, 3 pixels in a row padded to 4 bytes; index 5 is past the table.
    const auto mapped = lossless(swf::BitmapFormat::Lossless, 3, 3, 1, {255, 0, 0, 0, 0, 255, 1, 0, 5, 0}, z1, 1);
    const QImage m = decodeBitmap(mapped, {});
    ASSERT_FALSE(m.isNull());
    // The first six bytes are the table, red then blue. The row is 1, 0, 5 and a padding byte, so
    // the first pixel takes entry 1, blue.
    EXPECT_EQ(raw(m, 0, 0), (Px{0, 0, 255, 255}));
    EXPECT_EQ(raw(m, 1, 0), (Px{255, 0, 0, 255}));
    // An index past the table makes that pixel transparent; it does not refuse the whole image.
    EXPECT_EQ(raw(m, 2, 0).a, 0);
    // 15-bit 0RRRRRGGGGGBBBBB, big-endian: pure red and pure green, one row of 2 (4 bytes).
    const auto rgb15 = lossless(swf::BitmapFormat::Lossless, 4, 2, 1, {0x7C, 0x00, 0x03, 0xE0}, z2);
    const QImage c = decodeBitmap(rgb15, {});
    ASSERT_FALSE(c.isNull());
    // 0x7C00 sets all five red bits, and 31 must widen to 255, not to 31 * 8 = 248.
    EXPECT_EQ(raw(c, 0, 0), (Px{255, 0, 0, 255}));
    EXPECT_EQ(raw(c, 1, 0), (Px{0, 255, 0, 255}));
    // Lossless2 colour map with alpha: entries are premultiplied like its 32-bit pixels.
    const auto mappedAlpha =
        lossless(swf::BitmapFormat::LosslessAlpha, 3, 1, 1, {100, 0, 0, 100, 0, 0, 0, 0}, z3, 0);
    const QImage a = decodeBitmap(mappedAlpha, {});
    ASSERT_FALSE(a.isNull());
    // Multiplying by alpha a second time would give a red of 100 * 100 / 255, about 39.
    EXPECT_EQ(raw(a, 0, 0), (Px{100, 0, 0, 100}));
}

TEST(BitmapDecoding, CorruptOrOversizedDataIsRefused) {
    std::vector<std::uint8_t> z;
    struct Case {
        const char* what;
        swf::BitmapCharacter bitmap;
    };
    std::vector<std::uint8_t> zTooShort, zHuge, zBad = {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0x00};
    // A 4 x 4 image of 4-byte pixels needs 64 bytes; this one unpacks to 63.
    auto truncated = lossless(swf::BitmapFormat::LosslessAlpha, 5, 4, 4, std::vector<std::uint8_t>(4 * 4 * 4 - 1),
                              zTooShort);
    auto huge = lossless(swf::BitmapFormat::Lossless, 5, 16385, 1, {0, 0, 0, 0}, zHuge);
    swf::BitmapCharacter badZlib;
    badZlib.format = swf::BitmapFormat::Lossless;
    badZlib.losslessFormat = 5;
    badZlib.width = badZlib.height = 2;
    // 78 9C is a valid zlib header, so the failure comes from the body: its first byte, FF,
    // selects the reserved block type.
    badZlib.imageData = zBad;
    swf::BitmapCharacter badKind = badZlib;
    badKind.losslessFormat = 9;
    // A JPEG whose header claims 40000 x 40000 pixels: refused before any allocation.
    auto jpeg = encodeJpeg(16, 8, halvesRgb());
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // After the marker FF C0 come two length bytes and one for precision, then height and
            // width as big-endian pairs, at offsets 5 to 8. 0x9C40 is 40000.
            jpeg[i + 5] = 0x9C, jpeg[i + 6] = 0x40, jpeg[i + 7] = 0x9C, jpeg[i + 8] = 0x40;
            break;
        }
    swf::BitmapCharacter hugeJpeg;
    hugeJpeg.format = swf::BitmapFormat::Jpeg;
    hugeJpeg.imageData = jpeg;
    const std::vector<std::uint8_t> garbage = {0xFF, 0xD8, 0x12, 0x34, 0x56, 0x78, 0x9A};
    swf::BitmapCharacter junk;
    junk.format = swf::BitmapFormat::Jpeg;
    junk.imageData = garbage;
    const std::vector<std::uint8_t> badAlpha = {1, 2, 3};
    swf::BitmapCharacter alphaBroken;
    const auto good = encodeJpeg(16, 8, halvesRgb());
    alphaBroken.format = swf::BitmapFormat::JpegAlpha;
    alphaBroken.imageData = good;
    // The JPEG part is good here, so a null result shows that a broken alpha plane refuses the
    // whole character and does not yield an opaque picture.
    alphaBroken.alphaData = badAlpha;

    for (const Case& c : {Case{"truncated pixels", truncated}, Case{"too wide", huge}, Case{"bad zlib", badZlib},
                          Case{"unknown format", badKind}, Case{"huge jpeg", hugeJpeg}, Case{"junk jpeg", junk},
                          Case{"broken alpha plane", alphaBroken}})
        EXPECT_TRUE(decodeBitmap(c.bitmap, {}).isNull()) << c.what;
}

TEST(BitmapDecoding, EveryTruncationOfAJpegIsSafe) {
    const auto jpeg = encodeJpeg(16, 8, halvesRgb());
    // Starts at 0, so empty input is covered too.
    for (std::size_t n = 0; n < jpeg.size(); ++n) {
        swf::BitmapCharacter b;
        b.format = swf::BitmapFormat::Jpeg;
        b.imageData = std::span(jpeg.data(), n);
        const QImage image = decodeBitmap(b, {});  // a picture or nothing, never a crash
        if (!image.isNull()) {
            // The size comes from the header, so a picture decoded from cut data must still have
            // its full dimensions.
            EXPECT_EQ(image.size(), QSize(16, 8));
        }
    }
}

TEST(BitmapCache, DecodesOnceAndRemembersFailures) {
    swf::MovieWriter writer;
    writer.defineBitmapRgb(1, 1, 1, std::vector<std::uint8_t>{1, 2, 3});
    writer.defineShape(2, swf::rectangleShape({0, 20, 0, 20}, {0, 0, 0}));
    const auto movie = roundTrip(writer);
    BitmapCache cache(*movie);
    const QImage* first = cache.bitmap(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.bitmap(1), first);
    EXPECT_EQ(cache.bitmap(2), nullptr);  // not a bitmap
    EXPECT_EQ(cache.bitmap(9), nullptr);  // not there
    // Ids 1, 2 and 9 have one entry apiece: failures are counted like successes, and the repeated
    // request for 1 adds nothing.
    EXPECT_EQ(cache.decodedCount(), 3u);
}

// Decoded pixels are reserved in the budget: one that does not fit is not decoded (a
// declared size) or not kept, a clipped fill falls back to the plain bitmap when its
// copy does not fit, and the cache gives everything back when it goes.
TEST(BitmapCache, KeepsDecodedPixelsWithinItsBudget) {
    struct Budget : DecodeBudget {
        std::size_t room = 0, held = 0;
        bool reserve(std::size_t bytes) override {
            // A refusal leaves held as it was, so nothing needs releasing after it.
            if (held + bytes > room) return false;
            held += bytes;
            return true;
        }
        void release(std::size_t bytes) override { held -= bytes; }
    };
    swf::MovieWriter writer;
    // 10 * 10 pixels take 300 bytes as RGB but 400 once decoded to four bytes a pixel.
    writer.defineBitmapRgb(1, 10, 10, std::vector<std::uint8_t>(300, 7));    // 400 bytes decoded
    writer.defineBitmapRgb(2, 100, 100, std::vector<std::uint8_t>(30000, 7));  // 40000
    const auto movie = roundTrip(writer);
    Budget budget;
    budget.room = 1000;
    {
        BitmapCache cache(*movie, &budget);
        // 40000 bytes exceed the room of 1000. The check for 400 below also shows that this
        // attempt reserved nothing.
        EXPECT_EQ(cache.bitmap(2), nullptr);
        ASSERT_NE(cache.bitmap(1), nullptr);
        EXPECT_EQ(budget.held, 400u);
        const QImage* padded = cache.clampedBitmap(1);
        ASSERT_NE(padded, cache.bitmap(1));
        // One repeated pixel on every side makes 10 + 2 = 12. The copy costs 576 bytes, and 400 +
        // 576 = 976 still fits in 1000.
        EXPECT_EQ(padded->size(), QSize(12, 12));
        EXPECT_EQ(budget.held, 400u + 12 * 12 * 4);
    }
    // The inner block has ended, so the cache is destroyed by now and has released both images.
    EXPECT_EQ(budget.held, 0u);
    {
        // The copy with repeated edges does not fit next to the bitmap: the plain one serves.
        budget.room = 500;
        // With room for 500, the bitmap's 400 fit but the further 576 for the padded copy do not.
        BitmapCache cache(*movie, &budget);
        EXPECT_EQ(cache.clampedBitmap(1), cache.bitmap(1));
        EXPECT_EQ(budget.held, 400u);
    }
    EXPECT_EQ(budget.held, 0u);
}

}  // namespace
}  // namespace tintara::movie::render
