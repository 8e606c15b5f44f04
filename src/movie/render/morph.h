#pragma once

#include <cstdint>

#include "movie/swf/movie.h"

namespace tintara::movie::render {

// The shape a morph shape shows at a ratio (0 = start, 65535 = end): styles,
// gradient records and edges interpolated pair by pair. Start and end edge
// lists of different lengths (a malformed morph) are cut to the shorter.
swf::Shape morphShapeAt(const swf::MorphShapeCharacter& morph, std::uint16_t ratio);

}  // namespace tintara::movie::render
