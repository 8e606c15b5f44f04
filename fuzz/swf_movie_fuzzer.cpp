// The SWF reader and the whole engine behind it: the input is a movie file (FWS or
// CWS), loaded on level 0 and played for a few frames, each drawn.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tintara::fuzz::QuietPlayer player;
    if (player.loadMovieBytes(0, std::span(data, size))) player.playOn(3);
    return 0;
}
