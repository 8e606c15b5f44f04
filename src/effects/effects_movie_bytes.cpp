#include "effects/effects_movie_bytes.h"

#include "movie/swf/writer.h"

namespace tintara::effects {

// Stand-in until the effects movie itself is written: an empty, transparent
// one-frame movie, so the effects layer loads and changes nothing.
const std::vector<std::uint8_t>& effectsMovieBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        movie::swf::MovieWriter writer({.version = 6, .stage = {0, 11000, 0, 8000}, .frameRate = 12});
        writer.showFrame();
        return writer.finish();
    }();
    return bytes;
}

}  // namespace tintara::effects
