#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tintara::movie::swf {

// What the first bytes of a movie say about it.
struct MovieHeader {
    bool compressed = false;       // "CWS"
    std::uint8_t version = 0;
    std::uint32_t declaredLength = 0;  // file length field: header plus body, uncompressed
    std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // stage rectangle, twips
    double frameRate = 0;          // frames per second (8.8 fixed)
    std::uint16_t frameCount = 0;
    std::uint32_t bodyOffset = 0;  // first tag, in the uncompressed bytes

    int widthPixels() const { return (xMax - xMin) / 20; }
    int heightPixels() const { return (yMax - yMin) / 20; }
};

// The whole movie uncompressed: the 8-byte header followed by the body, as an
// "FWS" file would hold it. Checks the signature and the size limits.
std::vector<std::uint8_t> inflateMovie(std::span<const std::uint8_t> file);

// Reads the header fields from uncompressed movie bytes (see inflateMovie).
MovieHeader readHeader(std::span<const std::uint8_t> movie);

}  // namespace tintara::movie::swf
