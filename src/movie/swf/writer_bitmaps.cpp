// Bitmap characters: JPEG in its four tags and the two lossless ones.
#include "movie/swf/writer.h"
#include "movie/swf/writer_records.h"

namespace tintara::movie::swf {

namespace {

std::size_t pixelCount(int width, int height) {
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        throw WriterError("bitmap size out of range");
    return std::size_t(width) * std::size_t(height);
}

}  // namespace

TagWriter& TagWriter::jpegTables(std::span<const std::uint8_t> tables) { return tag(TagCode::JPEGTables, tables); }

// The body is the same as for defineBitsJpeg2. The tag code alone tells the player that the
// encoding tables are not in this data but in the JPEGTables tag, so that tag has to be in the
// movie too.
TagWriter& TagWriter::defineBits(std::uint16_t id, std::span<const std::uint8_t> jpeg) {
    BitWriter b;
    b.u16(id);
    b.raw(jpeg);
    return tag(TagCode::DefineBits, b.bytes());
}

TagWriter& TagWriter::defineBitsJpeg2(std::uint16_t id, std::span<const std::uint8_t> jpeg) {
    BitWriter b;
    b.u16(id);
    b.raw(jpeg);
    return tag(TagCode::DefineBitsJPEG2, b.bytes());
}

// Takes the alpha plane uncompressed, one block separate from the JPEG, and compresses it here.
// Deblocking is left at its default, which must be zero for defineBitmap to choose DefineBitsJPEG3
// rather than DefineBitsJPEG4.
TagWriter& TagWriter::defineBitsJpeg3(std::uint16_t id, std::span<const std::uint8_t> jpeg,
                                      std::span<const std::uint8_t> alpha) {
    BitmapCharacter c;
    c.id = id;
    c.format = BitmapFormat::JpegAlpha;
    c.imageData = jpeg;
    // Kept in a named local so the compressed bytes live until defineBitmap has written them, even
    // if alphaData is only a view.
    const Bytes zalpha = zlibCompress(alpha);
    c.alphaData = zalpha;
    return defineBitmap(c);
}

// Writes the tag itself instead of going through defineBitmap, which turns a deblocking of 0 into
// a DefineBitsJPEG3. Here the tag stays DefineBitsJPEG4 whatever the value.
TagWriter& TagWriter::defineBitsJpeg4(std::uint16_t id, std::span<const std::uint8_t> jpeg,
                                      std::span<const std::uint8_t> alpha, double deblocking) {
    BitWriter b;
    b.u16(id);
    // The alpha data starts right after the JPEG, so the JPEG's size is also the offset of the
    // alpha data.
    b.u32(std::uint32_t(jpeg.size()));
    b.fixed8_8(deblocking);
    b.raw(jpeg);
    b.raw(zlibCompress(alpha));
    return tag(TagCode::DefineBitsJPEG4, b.bytes());
}

// Lays out the body from fields that are already in their stored form. Alpha data and lossless
// pixels are copied as they are, so the caller has to compress them first, as the defineBitmapRgba
// family does.
TagWriter& TagWriter::defineBitmap(const BitmapCharacter& c) {
    BitWriter b;
    b.u16(c.id);
    switch (c.format) {
        case BitmapFormat::Jpeg:
            b.raw(c.imageData);
            return tag(c.usesJpegTables ? TagCode::DefineBits : TagCode::DefineBitsJPEG2, b.bytes());
        case BitmapFormat::JpegAlpha: {
            // The deblocking field exists only in DefineBitsJPEG4, so a nonzero value selects both
            // the extra two bytes and the newer tag code. The two choices must stay in step.
            const bool v4 = c.deblocking != 0;
            b.u32(std::uint32_t(c.imageData.size()));  // AlphaDataOffset
            if (v4) b.fixed8_8(c.deblocking);
            b.raw(c.imageData);
            b.raw(c.alphaData);
            return tag(v4 ? TagCode::DefineBitsJPEG4 : TagCode::DefineBitsJPEG3, b.bytes());
        }
        case BitmapFormat::Lossless:
        case BitmapFormat::LosslessAlpha:
            b.u8(c.losslessFormat);
            b.u16(c.width);
            b.u16(c.height);
            // Only the colour-mapped format has this byte. It holds the number of colours minus
            // one; in other formats the compressed pixels follow the height directly.
            if (c.losslessFormat == 3) b.u8(c.colorTableSize);
            b.raw(c.imageData);
            return tag(c.format == BitmapFormat::Lossless ? TagCode::DefineBitsLossless : TagCode::DefineBitsLossless2,
                       b.bytes());
    }
    throw WriterError("unknown bitmap format");
}

// Expects straight alpha in R, G, B, A order with no padding between rows, and reorders each pixel
// to A, R, G, B. Four-byte pixels keep rows on a 32-bit boundary by themselves, so the whole image
// is compressed as one run.
TagWriter& TagWriter::defineBitmapRgba(std::uint16_t id, int width, int height, std::span<const std::uint8_t> rgba) {
    const std::size_t n = pixelCount(width, height);
    if (rgba.size() != n * 4) throw WriterError("RGBA data does not match the bitmap size");
    Bytes argb(n * 4);  // premultiplied, as the format stores it
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned a = rgba[i * 4 + 3];
        argb[i * 4] = std::uint8_t(a);
        // Adding 127 before the division rounds to the nearest value instead of down. For a colour
        // of 255 at alpha 128 that is (32640 + 127) / 255 = 128. At 255 and 255 it gives 255, so
        // the result fits a byte.
        for (int k = 0; k < 3; ++k) argb[i * 4 + 1 + k] = std::uint8_t((rgba[i * 4 + k] * a + 127) / 255);
    }
    const Bytes z = zlibCompress(argb);
    BitmapCharacter c;
    c.id = id;
    c.format = BitmapFormat::LosslessAlpha;
    c.losslessFormat = 5;
    c.width = std::uint16_t(width);
    c.height = std::uint16_t(height);
    c.imageData = z;
    return defineBitmap(c);
}

// Without alpha there is nothing to premultiply. Each three-byte pixel is widened to four, so
// source byte 3i + k lands at 4i + 1 + k and the first byte of the pixel is left alone.
TagWriter& TagWriter::defineBitmapRgb(std::uint16_t id, int width, int height, std::span<const std::uint8_t> rgb) {
    const std::size_t n = pixelCount(width, height);
    if (rgb.size() != n * 3) throw WriterError("RGB data does not match the bitmap size");
    Bytes xrgb(n * 4);  // a reserved byte, then R, G, B
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) xrgb[i * 4 + 1 + k] = rgb[i * 3 + k];
    const Bytes z = zlibCompress(xrgb);
    BitmapCharacter c;
    c.id = id;
    c.format = BitmapFormat::Lossless;
    c.losslessFormat = 5;
    c.width = std::uint16_t(width);
    c.height = std::uint16_t(height);
    c.imageData = z;
    return defineBitmap(c);
}

// Builds the colour table and the padded index rows in one buffer, because the format compresses
// both as a single zlib stream. The alpha argument decides the size of a table entry, four bytes
// or three, as well as the tag, so the two have to agree.
TagWriter& TagWriter::defineBitmapColorMapped(std::uint16_t id, int width, int height,
                                              const std::vector<Rgba>& palette, std::span<const std::uint8_t> indices,
                                              bool alpha) {
    const std::size_t n = pixelCount(width, height);
    if (indices.size() != n) throw WriterError("palette indices do not match the bitmap size");
    // The table size is stored minus one in a single byte, which is why zero colours cannot be
    // expressed and 256 is the limit.
    if (palette.empty() || palette.size() > 256) throw WriterError("a palette holds 1 to 256 colours");
    Bytes data;
    for (const auto& c : palette) {
        if (alpha) {  // premultiplied, like the 32-bit form
            data.push_back(std::uint8_t((c.r * c.a + 127) / 255));
            data.push_back(std::uint8_t((c.g * c.a + 127) / 255));
            data.push_back(std::uint8_t((c.b * c.a + 127) / 255));
            data.push_back(c.a);
        } else {
            data.insert(data.end(), {c.r, c.g, c.b});
        }
    }
    // A width of 5 gives (5 + 3) & ~3 = 8, so three zero bytes follow each row. A width of 8 gives
    // 11 & ~3 = 8 and no padding.
    const std::size_t stride = (std::size_t(width) + 3) & ~std::size_t(3);  // rows padded to 32 bits
    for (int y = 0; y < height; ++y) {
        const auto row = indices.subspan(std::size_t(y) * std::size_t(width), std::size_t(width));
        data.insert(data.end(), row.begin(), row.end());
        // The size already includes the row just appended, so this grows the buffer by the padding
        // alone.
        data.resize(data.size() + stride - std::size_t(width), 0);
    }
    const Bytes z = zlibCompress(data);
    BitmapCharacter c;
    c.id = id;
    c.format = alpha ? BitmapFormat::LosslessAlpha : BitmapFormat::Lossless;
    c.losslessFormat = 3;
    c.width = std::uint16_t(width);
    c.height = std::uint16_t(height);
    c.colorTableSize = std::uint16_t(palette.size() - 1);
    c.imageData = z;
    return defineBitmap(c);
}

}  // namespace tintara::movie::swf
