#pragma once

#include <optional>

namespace tintara::movie {
class Player;
}

namespace tintara::platform {
class PlayerWidget;
}

namespace tintara::effects {

// The five effect values of the main player, in the order of the effects
// dialog's bars HScroll1 to HScroll5. Brightness, invert and blur act on the
// whole picture through the effects movie on level 100; darkness is the alpha
// of the template's shading clip, whose blur the effects movie also sets.
enum class Effect { Brightness, Invert, Darkness, ShadingBlur, Blur };
inline constexpr Effect kEffects[] = {Effect::Brightness, Effect::Invert, Effect::Darkness, Effect::ShadingBlur,
                                      Effect::Blur};

struct EffectRange {
    int minimum;
    int maximum;
    int neutral;  // the design value: the picture as the template draws it
};
EffectRange effectRange(Effect effect);

// Darkness may go far above 100 % while the shading is sharp, to 100 % only
// while it is blurred.
inline constexpr int kDarknessMaximum = 1250;
inline constexpr int kBlurredDarknessMaximum = 100;
inline constexpr int darknessMaximum(int shadingBlur) {
    return shadingBlur > 0 ? kBlurredDarknessMaximum : kDarknessMaximum;
}

// Writes a value into the player, at once: strips to their frames, blur radii and
// the shading alpha into their variables. False when the player has no such clip
// or variable (no effects movie, no shading clip); nothing else is changed then.
bool writeEffect(platform::PlayerWidget& player, Effect effect, int value);

// The value the player holds, as the nearest whole number (ties to even);
// nothing when a clip or variable is missing or its text is no finite number.
std::optional<int> readEffect(platform::PlayerWidget& player, Effect effect);

// The same on an engine player without a widget (the batch renderer's).
bool writeEffect(movie::Player& player, Effect effect, int value);
std::optional<int> readEffect(movie::Player& player, Effect effect);

}  // namespace tintara::effects
