#include "imaging/picture_file_checks.h"

#include <cstdlib>

namespace tintara::imaging {

namespace {

std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// Skips a chain of GIF data sub-blocks from pos; false when it runs off the end.
bool skipSubBlocks(std::span<const std::uint8_t> b, std::size_t& pos) {
    while (pos < b.size()) {
        const std::size_t size = b[pos++];
        if (size == 0) return true;
        pos += size;
    }
    return false;
}

std::size_t colourTableBytes(std::uint8_t flags) { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; }

}  // namespace

bool JpegIsComplete(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    std::size_t pos = 2;
    for (;;) {
        if (pos + 1 >= b.size() || b[pos] != 0xFF) return false;
        while (pos + 1 < b.size() && b[pos + 1] == 0xFF) ++pos;  // fill bytes
        if (pos + 1 >= b.size()) return false;
        const std::uint8_t marker = b[pos + 1];
        if (marker == 0xD9) return false;  // ends before any scan
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (pos + 3 >= b.size()) return false;
        const std::size_t length = (std::size_t(b[pos + 2]) << 8) | b[pos + 3];
        if (length < 2) return false;
        pos += 2 + length;
        if (marker == 0xDA) break;
    }
    // Inside coded data 0xFF is followed by 0x00 or a restart code, so the first
    // 0xFF 0xD9 after the scan starts is the end of the picture.
    for (; pos + 1 < b.size(); ++pos)
        if (b[pos] == 0xFF && b[pos + 1] == 0xD9) return true;
    return false;
}

bool GifIsComplete(std::span<const std::uint8_t> b) {
    if (b.size() < 13) return false;
    std::size_t pos = 13 + colourTableBytes(b[10]);
    while (pos < b.size()) {
        const std::uint8_t kind = b[pos];
        if (kind == 0x21) {  // extension: label, then sub-blocks
            pos += 2;
            if (!skipSubBlocks(b, pos)) return false;
        } else if (kind == 0x2C) {  // image: descriptor, local table, code size, data
            if (pos + 10 > b.size()) return false;
            pos += 10 + colourTableBytes(b[pos + 9]) + 1;
            return skipSubBlocks(b, pos);
        } else {
            return false;  // the trailer or anything else before an image
        }
    }
    return false;
}

bool BitmapIsComplete(std::span<const std::uint8_t> b) {
    if (b.size() < 26) return false;
    const std::uint64_t offset = le32(b, 10);
    const std::uint32_t headerSize = le32(b, 14);
    std::int64_t width, height;
    std::uint32_t bits, compression = 0;
    if (headerSize == 12) {  // the old core header: 16-bit sizes
        width = le16(b, 18);
        height = std::int16_t(le16(b, 20));
        bits = le16(b, 24);
    } else {
        if (b.size() < 34) return false;
        width = std::int32_t(le32(b, 18));
        height = std::int32_t(le32(b, 22));
        bits = le16(b, 28);
        compression = le32(b, 30);
    }
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed) return true;
    const std::uint64_t rowBytes = (std::uint64_t(std::llabs(width)) * bits + 31) / 32 * 4;
    return b.size() >= offset + rowBytes * std::uint64_t(std::llabs(height));
}

}  // namespace tintara::imaging
