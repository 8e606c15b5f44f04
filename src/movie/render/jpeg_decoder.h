#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QImage>

namespace tintara::movie::render {

// Joins a movie's JPEGTables and a DefineBits stream, and removes the stray
// end/start-of-image marker pairs that some authoring tools wrote before the
// image or between its tables and its frame, so that a standard decoder reads it.
std::vector<std::uint8_t> normalizeJpegStream(std::span<const std::uint8_t> tables,
                                              std::span<const std::uint8_t> image);

// Decodes a baseline or progressive JPEG into opaque ARGB32 (premultiplied).
// A corrupt stream, or one larger than the bitmap limits, gives a null image.
QImage decodeJpeg(std::span<const std::uint8_t> stream);

}  // namespace tintara::movie::render
