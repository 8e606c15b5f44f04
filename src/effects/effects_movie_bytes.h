#pragma once

#include <cstdint>
#include <vector>

namespace tintara::effects {

// The effects movie that the program carries inside itself and writes to the
// working folder at every start; the main player shows it over the template.
const std::vector<std::uint8_t>& effectsMovieBytes();

}  // namespace tintara::effects
