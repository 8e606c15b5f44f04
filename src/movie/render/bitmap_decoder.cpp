/*
 * Turns one bitmap character into a QImage, choosing the route by its declared format. The JPEG
 * route looks at the leading bytes first, since PNG or GIF data may sit there, and otherwise
 * decodes a JPEG and multiplies in a separate alpha plane. The lossless route inflates the data
 * and converts it pixel by pixel. Failures along either route come back as a null image, which the
 * caller has to test for.
 */
#include "movie/render/bitmap_decoder.h"

#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "movie/render/jpeg_decoder.h"
#include "movie/render/zlib_inflate.h"
#include "movie/swf/limits.h"

namespace tintara::movie::render {

namespace {

bool withinLimits(std::uint64_t w, std::uint64_t h) {
    // Zero sides are refused, and each side is tested before the product is formed.
    return w > 0 && h > 0 && w <= limits::kMaxBitmapSide && h <= limits::kMaxBitmapSide &&
           w * h <= limits::kMaxBitmapPixels;
}

bool startsWith(std::span<const std::uint8_t> data, std::initializer_list<std::uint8_t> prefix) {
    return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

// PNG and GIF inside DefineBitsJPEG2/3 go through Qt's readers, size first.
QImage decodeWithQt(std::span<const std::uint8_t> data) {
    // fromRawData does not copy, so `data` must stay alive while the buffer and reader use it; all
    // of them end with this function.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is asked for before read(), so an oversized picture is refused without decoding its
    // pixels. A reader that cannot tell its size is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || !withinLimits(std::uint64_t(size.width()), std::uint64_t(size.height()))) return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Multiplies the JPEG3 alpha plane (one byte a pixel, zlib) into the colours.
QImage applyAlphaPlane(QImage image, std::span<const std::uint8_t> alphaData) {
    // No alpha data means the image stays as decoded, not that it fails.
    if (alphaData.empty() || image.isNull()) return image;
    const std::size_t count = std::size_t(image.width()) * std::size_t(image.height());
    auto alpha = inflateBounded(alphaData, count);
    // A plane shorter than the pixel count rejects the whole image; the loop below steps through
    // it without further checks.
    if (!alpha || alpha->size() < count) return {};
    // The conversion must come before the loop, which treats each scan line as 32-bit pixels.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::uint8_t* a = alpha->data();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, ++a) {
            const QRgb p = line[x];
            const int av = *a;
            // Division truncates: a channel of 200 with alpha 128 gives 25600 / 255 = 100. As a
            // channel is at most 255, the result cannot exceed the alpha, which keeps the pixel
            // validly premultiplied.
            line[x] = qRgba(qRed(p) * av / 255, qGreen(p) * av / 255, qBlue(p) * av / 255, av);
        }
    }
    return image;
}

QImage decodeJpegFamily(const swf::BitmapCharacter& bitmap, std::span<const std::uint8_t> jpegTables) {
    const auto data = bitmap.imageData;
    QImage image;
    if (startsWith(data, {0x89, 'P', 'N', 'G'}) || startsWith(data, {'G', 'I', 'F', '8'})) {
        image = decodeWithQt(data);
        // PNG and GIF carry their own alpha; JPEG3's plane is for JPEG only.
        return image;
    }
    // The movie's shared tables are passed on just for characters marked as using them; others get
    // an empty span.
    const std::span<const std::uint8_t> tables =
        bitmap.usesJpegTables ? jpegTables : std::span<const std::uint8_t>{};
    image = decodeJpeg(normalizeJpegStream(tables, data));
    if (bitmap.format == swf::BitmapFormat::JpegAlpha) image = applyAlphaPlane(std::move(image), bitmap.alphaData);
    return image;
}

QRgb premultipliedPixel(int r, int g, int b, int a) {
    // Stored premultiplied already; clamp so a hostile file cannot make colour exceed alpha.
    return qRgba(std::min(r, a), std::min(g, a), std::min(b, a), a);
}

QImage decodeLossless(const swf::BitmapCharacter& bitmap) {
    const std::uint64_t w = bitmap.width, h = bitmap.height;
    if (!withinLimits(w, h)) return {};
    const bool alpha = bitmap.format == swf::BitmapFormat::LosslessAlpha;
    std::size_t tableBytes = 0, rowBytes = 0;
    switch (bitmap.losslessFormat) {
    case 3:
        // colorTableSize is stored as one less than the number of entries: 255 means 256 colours,
        // or 768 bytes as RGB and 1024 as RGBA.
        tableBytes = (std::size_t(bitmap.colorTableSize) + 1) * (alpha ? 4 : 3);
        // Rows are padded to a multiple of four bytes, so a width of 5 takes 8 bytes. Dropping the
        // padding would slant the picture.
        rowBytes = (w + 3) & ~std::uint64_t(3);
        break;
    case 4:
        if (alpha) return {};
        // Two bytes a pixel with the same padding: a width of 3 needs 6 bytes and takes 8.
        rowBytes = (w * 2 + 3) & ~std::uint64_t(3);
        break;
    case 5:
        rowBytes = w * 4;
        break;
    default:
        return {};
    }
    const std::size_t need = tableBytes + rowBytes * h;
    auto data = inflateBounded(bitmap.imageData, need);
    // Checking the full length here is what lets the pixel loop index rows and table without
    // testing bounds again.
    if (!data || data->size() < need) return {};

    QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    const std::uint8_t* table = data->data();
    const std::uint8_t* pixels = data->data() + tableBytes;
    const std::size_t entries = std::size_t(bitmap.colorTableSize) + 1;
    for (std::uint64_t y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        const std::uint8_t* row = pixels + y * rowBytes;
        for (std::uint64_t x = 0; x < w; ++x) {
            QRgb out = 0;
            if (bitmap.losslessFormat == 3) {
                const std::size_t index = row[x];
                // An index byte can reach 255 even when the table is shorter, so it is checked
                // before the table is read.
                if (index < entries) {
                    const std::uint8_t* c = table + index * (alpha ? 4 : 3);
                    out = alpha ? premultipliedPixel(c[0], c[1], c[2], c[3]) : qRgb(c[0], c[1], c[2]);
                }  // an index past the table is transparent black
            } else if (bitmap.losslessFormat == 4) {
                // The two bytes are big-endian, with five bits a channel below an unused top bit.
                const unsigned v = (unsigned(row[x * 2]) << 8) | row[x * 2 + 1];
                const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                // The top bits are repeated in the low ones so that the full range is reached: 31
                // becomes 255, 16 becomes 132, and 0 stays 0.
                out = qRgb((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
            } else {
                const std::uint8_t* c = row + x * 4;
                // Here alpha is the first of the four bytes, whereas in the colour table above it
                // is the last.
                out = alpha ? premultipliedPixel(c[1], c[2], c[3], c[0]) : qRgb(c[1], c[2], c[3]);
            }
            line[x] = out;
        }
    }
    return image;
}

}  // namespace

QImage decodeBitmap(const swf::BitmapCharacter& bitmap, std::span<const std::uint8_t> jpegTables) {
    switch (bitmap.format) {
    case swf::BitmapFormat::Jpeg:
    case swf::BitmapFormat::JpegAlpha:
        return decodeJpegFamily(bitmap, jpegTables);
    case swf::BitmapFormat::Lossless:
    case swf::BitmapFormat::LosslessAlpha:
        return decodeLossless(bitmap);
    }
    return {};
}

}  // namespace tintara::movie::render
