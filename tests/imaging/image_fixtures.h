#pragma once

// Small picture files made in the test: headers by hand where a test needs a
// particular field, real encodings through Qt where it needs a decodable file.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tintara::testing {

inline QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}
inline QByteArray be16(int v) { return bytesOf({(v >> 8) & 0xFF, v & 0xFF}); }
inline QByteArray le16(int v) { return bytesOf({v & 0xFF, (v >> 8) & 0xFF}); }
inline QByteArray le32(std::int64_t v) { return le16(int(v & 0xFFFF)) + le16(int((v >> 16) & 0xFFFF)); }
inline QByteArray be32(std::int64_t v) { return be16(int((v >> 16) & 0xFFFF)) + be16(int(v & 0xFFFF)); }

// A JPEG marker segment: FF, code, big-endian length (counting itself), payload.
inline QByteArray jpegSegment(int code, const QByteArray& payload) {
    return bytesOf({0xFF, code}) + be16(int(payload.size()) + 2) + payload;
}

// Start of image, the given segments, then a frame header of the given marker.
inline QByteArray jpegHeader(int frameMarker, int width, int height, int components = 3,
                             const QByteArray& segmentsBefore = {}) {
    QByteArray frame = QByteArray(1, 8) + be16(height) + be16(width) + QByteArray(1, char(components)) +
                       QByteArray(3 * components, 1);
    return QByteArray("\xFF\xD8", 2) + jpegSegment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) +
           segmentsBefore + jpegSegment(frameMarker, frame);
}

// The signature and header chunk of a PNG.
inline QByteArray pngHeader(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType) {
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + be32(13) + QByteArray("IHDR") + be32(width) + be32(height) +
           bytesOf({bitDepth, colourType, 0, 0, 0}) + be32(0);
}

// File and information headers of a bitmap; pixels follow when given.
inline QByteArray bitmapHeader(std::int64_t width, std::int64_t height, int bitsPerPixel,
                               std::int64_t pixelBytes = 0) {
    return QByteArray("BM") + le32(54 + pixelBytes) + le32(0) + le32(54) + le32(40) + le32(width) +
           le32(height) + le16(1) + le16(bitsPerPixel) + le32(0) + le32(pixelBytes) + le32(2835) +
           le32(2835) + le32(0) + le32(0);
}

inline QByteArray gifHeader(int width, int height, int flags) {
    return QByteArray("GIF89a") + le16(width) + le16(height) + bytesOf({flags, 0, 0});
}

// A real two-colour GIF. Its codes stay three bits wide: a clear code before
// every second pixel keeps the code table from growing.
inline QByteArray twoColourGif(int width, int height, QRgb colour0, QRgb colour1, const std::vector<int>& indices) {
    QByteArray out = gifHeader(width, height, 0x80) +
                     bytesOf({qRed(colour0), qGreen(colour0), qBlue(colour0), qRed(colour1), qGreen(colour1),
                              qBlue(colour1)});
    out += bytesOf({0x2C, 0, 0, 0, 0}) + le16(width) + le16(height) + bytesOf({0, 2});
    std::vector<int> codes;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) codes.push_back(4);  // clear
        codes.push_back(indices[i]);
    }
    codes.push_back(5);  // end of information
    QByteArray data;
    int acc = 0, bits = 0;
    for (int code : codes) {
        acc |= code << bits;
        bits += 3;
        while (bits >= 8) {
            data.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0) data.append(char(acc & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        QByteArray block = data.mid(at, 255);
        out += char(block.size()) + block;
    }
    return out + bytesOf({0, 0x3B});
}

// A real encoding of the picture in a format Qt writes ("JPG", "PNG", "BMP", ...).
inline QByteArray encoded(const QImage& image, const char* format, int quality = 95) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace tintara::testing
