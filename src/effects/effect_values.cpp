#include "effects/effect_values.h"

#include <QString>

#include <cmath>

#include "editing/number_text.h"
#include "platform/player_widget.h"

namespace tintara::effects {

namespace {

const QString kAddStrip = QStringLiteral("_level100.addeffect");
const QString kSubtractStrip = QStringLiteral("_level100.subtracteffect");
const QString kDifferenceStrip = QStringLiteral("_level100.differenceeffect");
const QString kShadingAlpha = QStringLiteral("/:shading._alpha");
const QString kShadingBlur = QStringLiteral("_level100.blurshadingeffect");
const QString kBlur = QStringLiteral("_level100.blureffect");

// Keeps the arithmetic on values read from a movie far from int's limits.
constexpr double kLargestValue = 1e9;

std::optional<int> nearestWhole(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    std::optional<double> number = editing::readNumber(*text);
    if (!number || std::fabs(*number) > kLargestValue) return std::nullopt;
    return int(std::nearbyint(*number));
}

std::optional<int> variable(platform::PlayerWidget& player, const QString& name) {
    return nearestWhole(player.getVariable(name));
}

bool setNumber(platform::PlayerWidget& player, const QString& name, int value) {
    return player.setVariable(name, QString::number(value));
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
    return {0, 0, 0};
}

bool writeEffect(platform::PlayerWidget& player, Effect effect, int value) {
    switch (effect) {
    case Effect::Brightness: {
        // One strip brightens, the other darkens; the one asked for a frame below 0 shows frame 0.
        const bool added = player.tGotoFrame(kAddStrip, value);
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

std::optional<int> readEffect(platform::PlayerWidget& player, Effect effect) {
    switch (effect) {
    case Effect::Brightness: {
        const std::optional<int> added = player.tCurrentFrame(kAddStrip);
        const std::optional<int> subtracted = player.tCurrentFrame(kSubtractStrip);
        if (!added || !subtracted) return std::nullopt;
        return *added - *subtracted;
    }
    case Effect::Invert: return player.tCurrentFrame(kDifferenceStrip);
    case Effect::Darkness: return variable(player, kShadingAlpha);
    case Effect::ShadingBlur: return variable(player, kShadingBlur);
    case Effect::Blur: return variable(player, kBlur);
    }
    return std::nullopt;
}

}  // namespace tintara::effects
