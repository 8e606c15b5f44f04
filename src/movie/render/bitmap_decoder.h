#pragma once

#include <cstdint>
#include <span>

#include <QImage>

#include "movie/swf/movie.h"

namespace tintara::movie::render {

// Decodes a bitmap character into premultiplied ARGB32: DefineBits (with the
// movie's JPEGTables), DefineBitsJPEG2/3/4 (JPEG, or PNG and GIF, with the
// JPEG3 alpha plane), DefineBitsLossless 1 and 2. Sizes are checked against the
// bitmap limits before anything is allocated; corrupt data gives a null image.
QImage decodeBitmap(const swf::BitmapCharacter& bitmap, std::span<const std::uint8_t> jpegTables);

}  // namespace tintara::movie::render
