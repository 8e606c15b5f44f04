// Bitmaps stay undecoded: the reader hands the renderer spans into the
// movie's own bytes, the format and the declared size.

#include "reader_test_util.h"

namespace swf = tintara::movie::swf;
using reader_test::character;
using reader_test::read;

namespace {

// Writes small movies, reads them back and checks the bitmap characters that come out. The JPEG
// test covers shared tables, a stray prefix and alpha; the others cover PNG and GIF data in a JPEG
// tag, and lossless bitmaps with and without a colour table. The tests follow one path: define the
// bitmaps, end the frame with showFrame, finish the file, read it, then look characters up by id.
// The image spans point into the movie's bytes, so the movie pointer must stay alive while they
// are inspected.
swf::Bytes bytesOf(std::initializer_list<std::uint8_t> b) { return b; }

// The headers of a baseline JPEG of the given size, up to its scan (no image
// data: the reader must not need any).
swf::Bytes jpegHeaders(std::uint16_t width, std::uint16_t height) {
    // The frame header stores height before width, high byte first, the reverse of the parameter
    // order: 64 by 32 is written as 00 20 00 40.
    return {0xFF, 0xD8,                                     // SOI
            0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46,             // APP0, cut short
            0xFF, 0xC0, 0x00, 0x0B, 0x08,                   // SOF0, 8-bit
            std::uint8_t(height >> 8), std::uint8_t(height), std::uint8_t(width >> 8), std::uint8_t(width),
            0x01, 0x01, 0x11, 0x00,                         // one component
            0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,  // SOS
            0x12, 0x34, 0xFF, 0xD9};
}

// Compares addresses, not contents, so an equal copy held elsewhere fails. A part that ends
// exactly at the end of the whole still counts as inside.
bool inside(std::span<const std::uint8_t> part, const std::vector<std::uint8_t>& whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

}  // namespace

TEST(ReaderBitmaps, JpegDataIsKeptRawWithItsDeclaredSize) {
    // Some authoring tools wrote an EOI/SOI pair before the real stream; the
    // renderer gets those bytes as they are.
    swf::Bytes odd = bytesOf({0xFF, 0xD9, 0xFF, 0xD8});
    const swf::Bytes headers = jpegHeaders(64, 32);
    // The size must still come out as 64 by 32 although an end marker and a second start marker
    // now stand before the frame header.
    odd.insert(odd.end(), headers.begin(), headers.end());
    const swf::Bytes tables = bytesOf({0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x00, 0xFF, 0xD9});
    const swf::Bytes alpha(64 * 32, 0x80);

    // In a compressed file the raw image bytes exist only after inflation, so the spans are
    // checked against movie->bytes, not against the file handed to read.
    swf::MovieWriter w({.version = 8, .compressed = true});
    w.jpegTables(tables);
    w.defineBits(1, headers);
    w.defineBitsJpeg2(2, odd);
    w.defineBitsJpeg3(3, headers, alpha);
    w.defineBitsJpeg4(4, headers, alpha, 0.5);
    w.showFrame();
    auto movie = read(w.finish());

    // A span has no equality operator, so its bytes are copied into a Bytes for the comparison.
    EXPECT_EQ(swf::Bytes(movie->jpegTables.begin(), movie->jpegTables.end()), tables);
    struct Expect {
        std::uint16_t id;
        swf::BitmapFormat format;
        bool usesTables;
        // Held by reference: the rows refer to the locals headers and odd, which must outlive the
        // loop.
        const swf::Bytes& data;
        bool hasAlpha;
        double deblocking;
    };
    // Only the first row relies on the shared tables, and only the last has a deblocking value;
    // 0.5 is exact in binary fixed point, so it can be compared for equality.
    for (const Expect& e : {Expect{1, swf::BitmapFormat::Jpeg, true, headers, false, 0},
                            Expect{2, swf::BitmapFormat::Jpeg, false, odd, false, 0},
                            Expect{3, swf::BitmapFormat::JpegAlpha, false, headers, true, 0},
                            Expect{4, swf::BitmapFormat::JpegAlpha, false, headers, true, 0.5}}) {
        SCOPED_TRACE(e.id);
        const auto& b = character<swf::BitmapCharacter>(*movie, e.id);
        EXPECT_EQ(b.format, e.format);
        EXPECT_EQ(b.usesJpegTables, e.usesTables);
        EXPECT_EQ(swf::Bytes(b.imageData.begin(), b.imageData.end()), e.data);
        EXPECT_TRUE(inside(b.imageData, movie->bytes));
        EXPECT_EQ(b.alphaData.empty(), !e.hasAlpha);
        if (e.hasAlpha) {
            EXPECT_TRUE(inside(b.alphaData, movie->bytes));
            // The alpha data starts right where the image ends, which shows that the image span
            // stops at the alpha offset and takes in none of the alpha bytes.
            EXPECT_EQ(b.alphaData.data(), b.imageData.data() + b.imageData.size());
        }
        EXPECT_EQ(b.deblocking, e.deblocking);
        EXPECT_EQ(b.width, 64);
        EXPECT_EQ(b.height, 32);
    }
}

TEST(ReaderBitmaps, PngAndGifSizesComeFromTheirHeaders) {
    // PNG keeps width and height as four bytes each, high byte first: 00 00 01 2C is 300 and 00 00
    // 00 0A is 10. The data stops before the chunk's checksum.
    const swf::Bytes png = bytesOf({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 0x01, 0x2C, 0, 0, 0, 0x0A, 8, 6, 0, 0, 0});
    // GIF keeps 16-bit sizes low byte first, so 07 00 is 7 and 05 00 is 5.
    const swf::Bytes gif = bytesOf({'G', 'I', 'F', '8', '9', 'a', 0x07, 0x00, 0x05, 0x00, 0x00});
    swf::MovieWriter w({.version = 8});
    w.defineBitsJpeg2(1, png);
    w.defineBitsJpeg2(2, gif);
    w.showFrame();
    auto movie = read(w.finish());
    EXPECT_EQ(character<swf::BitmapCharacter>(*movie, 1).width, 300);
    EXPECT_EQ(character<swf::BitmapCharacter>(*movie, 1).height, 10);
    EXPECT_EQ(character<swf::BitmapCharacter>(*movie, 2).width, 7);
    EXPECT_EQ(character<swf::BitmapCharacter>(*movie, 2).height, 5);
}

TEST(ReaderBitmaps, LosslessHeadersAreRecorded) {
    // Three bytes a pixel for 3 by 2, and four bytes a pixel for 2 by 2.
    const swf::Bytes rgb(3 * 2 * 3, 0x40), rgba(2 * 2 * 4, 0x80);
    swf::BitmapCharacter mapped;
    mapped.id = 3;
    mapped.format = swf::BitmapFormat::LosslessAlpha;
    mapped.losslessFormat = 3;
    mapped.width = 5;
    mapped.height = 4;
    mapped.colorTableSize = 15;
    // The table size is stored as the count less one, so 15 means 16 colours of four bytes, 64 in
    // all. Rows of 5 indices are padded to 8, and four of them add 32.
    const swf::Bytes mappedData = swf::zlibCompress(swf::Bytes(16 * 4 + 8 * 4, 1));
    mapped.imageData = mappedData;

    swf::MovieWriter w({.version = 8});
    w.defineBitmapRgb(1, 3, 2, rgb);
    w.defineBitmapRgba(2, 2, 2, rgba);
    w.defineBitmap(mapped);
    w.showFrame();
    auto movie = read(w.finish());

    const auto& one = character<swf::BitmapCharacter>(*movie, 1);
    EXPECT_EQ(one.format, swf::BitmapFormat::Lossless);
    // Both direct-colour bitmaps report 5 here; whether there is alpha shows in format alone.
    EXPECT_EQ(one.losslessFormat, 5);
    EXPECT_EQ(one.width, 3);
    EXPECT_EQ(one.height, 2);
    EXPECT_TRUE(inside(one.imageData, movie->bytes));
    const auto& two = character<swf::BitmapCharacter>(*movie, 2);
    EXPECT_EQ(two.format, swf::BitmapFormat::LosslessAlpha);
    EXPECT_EQ(two.losslessFormat, 5);
    const auto& three = character<swf::BitmapCharacter>(*movie, 3);
    EXPECT_EQ(three.losslessFormat, 3);
    EXPECT_EQ(three.width, 5);
    EXPECT_EQ(three.height, 4);
    EXPECT_EQ(three.colorTableSize, 15);
    // The data comes back still compressed, byte for byte what was put in.
    EXPECT_EQ(swf::Bytes(three.imageData.begin(), three.imageData.end()), mappedData);
}
