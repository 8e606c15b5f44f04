#pragma once

// loadMovie of a picture file: the reference player shows a JPEG (and, from
// Flash 8, a PNG or GIF) as a one-frame movie holding the picture at its
// top-left corner, one pixel to the pixel.

#include <cstdint>
#include <memory>
#include <span>

#include "movie/swf/movie.h"

namespace tintara::movie::display {

// Whether the bytes start like a JPEG, PNG or GIF file.
bool looksLikePicture(std::span<const std::uint8_t> bytes);

// The one-frame movie showing the picture, or null when the bytes are no picture
// or its size is over the bitmap limits.
std::shared_ptr<const swf::Movie> pictureMovie(std::span<const std::uint8_t> bytes, int swfVersion);

}  // namespace tintara::movie::display
