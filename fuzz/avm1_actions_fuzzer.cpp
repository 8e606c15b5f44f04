// The AVM1 interpreter and built-ins: random action bytes run as frame actions and a
// clip's load event on a fixed stage (avm1_stage.h), played for a few frames.
#include "avm1_stage.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const auto movie = tintara::fuzz::avm1StageMovie(data[0], std::span(data + 1, size - 1));
    tintara::fuzz::QuietPlayer player;
    if (player.loadMovieBytes(0, movie)) player.playOn(3);
    return 0;
}
