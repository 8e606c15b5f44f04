#pragma once

#include <cstdint>
#include <span>

namespace tintara::imaging {

// Whether a file holds the whole of its first picture, judged from its structure
// before any decoding: a decoder would otherwise fill a cut-off file's missing
// part with grey and report success.

// The segments reach a scan and the end-of-image marker follows it.
bool JpegIsComplete(std::span<const std::uint8_t> bytes);
// The blocks reach the end of the first image's data.
bool GifIsComplete(std::span<const std::uint8_t> bytes);
// An uncompressed bitmap holds as many pixel bytes as its header promises
// (compressed ones are judged by their decoder, inside the size limits).
bool BitmapIsComplete(std::span<const std::uint8_t> bytes);

}  // namespace tintara::imaging
