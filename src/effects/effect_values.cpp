/*
 * Maps each effect to a place in the movie and moves whole numbers to and from it. Brightness and
 * invert are held as frame positions of strip clips, the other three as numeric variables written
 * as text. The overloads for a PlayerWidget check that it has a player, then hand over to those
 * for the engine player, so both share one mapping.
 */
#include "effects/effect_values.h"

#include <QString>

#include <cmath>

#include "editing/number_text.h"
#include "movie/player.h"
#include "platform/player_widget.h"

namespace tintara::effects {

namespace {

const std::string kAddStrip = "_level100.addeffect";
const std::string kSubtractStrip = "_level100.subtracteffect";
const std::string kDifferenceStrip = "_level100.differenceeffect";
const std::string kShadingAlpha = "/:shading._alpha";
const std::string kShadingBlur = "_level100.blurshadingeffect";
const std::string kBlur = "_level100.blureffect";

// Keeps the arithmetic on values read from a movie far from int's limits.
constexpr double kLargestValue = 1e9;

std::optional<int> nearestWhole(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::optional<double> number = editing::readNumber(QString::fromStdString(*text));
    // Checked before the cast, because converting a double outside int's range is undefined.
    if (!number || std::fabs(*number) > kLargestValue) return std::nullopt;
    // In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(*number));
}

std::optional<int> variable(movie::Player& player, const std::string& name) {
    return nearestWhole(player.getVariable(name));
}

bool setNumber(movie::Player& player, const std::string& name, int value) {
    return player.setVariable(name, std::to_string(value));
}

}  // namespace

EffectRange effectRange(Effect effect) {
    switch (effect) {
    case Effect::Brightness: return {-99, 99, 0};
    case Effect::Invert: return {0, 99, 0};
    case Effect::Darkness: return {0, kDarknessMaximum, 100};
    case Effect::ShadingBlur:
    case Effect::Blur: return {0, 100, 0};
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new effect is left out.
    return {0, 0, 0};
}

bool writeEffect(movie::Player& player, Effect effect, int value) {
    switch (effect) {
    case Effect::Brightness: {
        // One strip brightens, the other darkens; the one asked for a frame below 0 shows frame 0.
        const bool added = player.tGotoFrame(kAddStrip, value);
        // Called on its own line, not inside the &&, so this strip is moved even when the first
        // one refuses.
        const bool subtracted = player.tGotoFrame(kSubtractStrip, -value);
        return added && subtracted;
    }
    case Effect::Invert: return player.tGotoFrame(kDifferenceStrip, value);
    case Effect::Darkness: return setNumber(player, kShadingAlpha, value);
    case Effect::ShadingBlur: return setNumber(player, kShadingBlur, value);
    case Effect::Blur: return setNumber(player, kBlur, value);
    }
    return false;
}

std::optional<int> readEffect(movie::Player& player, Effect effect) {
    switch (effect) {
    case Effect::Brightness: {
        const std::optional<int> added = player.tCurrentFrame(kAddStrip);
        const std::optional<int> subtracted = player.tCurrentFrame(kSubtractStrip);
        if (!added || !subtracted) return std::nullopt;
        // Undoes the split made in writing: -40 leaves the adding strip at 0 and the subtracting
        // one at 40, and 0 - 40 gives -40 again.
        return *added - *subtracted;
    }
    case Effect::Invert: return player.tCurrentFrame(kDifferenceStrip);
    case Effect::Darkness: return variable(player, kShadingAlpha);
    case Effect::ShadingBlur: return variable(player, kShadingBlur);
    case Effect::Blur: return variable(player, kBlur);
    }
    return std::nullopt;
}

bool writeEffect(platform::PlayerWidget& player, Effect effect, int value) {
    if (!player.hasPlayer()) return false;
    const bool written = writeEffect(player.player(), effect, value);
    // Schedules a repaint so that the widget shows the new value; it is asked for even when the
    // write was refused.
    player.update();
    return written;
}

std::optional<int> readEffect(platform::PlayerWidget& player, Effect effect) {
    if (!player.hasPlayer()) return std::nullopt;
    return readEffect(player.player(), effect);
}

}  // namespace tintara::effects
