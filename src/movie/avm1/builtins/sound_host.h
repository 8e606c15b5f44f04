#pragma once

// What the Sound class needs from the display list: the sound transform kept by
// each clip (and the global one), and the sounds a movie exports. No sound is
// ever played. The player's Host implements this; the built-in finds it with a
// dynamic_cast of vm.host(), so a host without a display list has no clips.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tintara::movie::avm1 {

class Object;

// Volume and the four channel mixes, as scripts set them (whole numbers of percent).
struct SoundTransform {
    std::int32_t volume = 100;
    std::int32_t ll = 100, lr = 0, rr = 100, rl = 0;
};

class SoundHost {
public:
    virtual ~SoundHost() = default;
    // The transform of `clip`'s instance, or the global one for null; null when
    // `clip` is not a live display object of this player.
    virtual SoundTransform* clipSoundTransform(Object* clip) = 0;
    // The length in milliseconds of the sound exported as `name` by the movie of
    // `clip` (the root movie for null); none when there is no such sound.
    virtual std::optional<double> exportedSoundDuration(Object* clip, std::string_view name) = 0;
};

}  // namespace tintara::movie::avm1
