#pragma once

#include <functional>

namespace tintara::editing {

// The modes the part menu's caller holds while the chosen action runs:
// plain-colour mode (Check2, set by "Plain Colour..." around its menu) and
// gradient mode (the gradient dialog is visible).
struct PartModes {
    bool plainColour = false;
    std::function<bool()> gradientVisible;

    bool gradient() const { return gradientVisible && gradientVisible(); }
    // Colour items cannot be chosen in either mode.
    bool restricted() const { return plainColour || gradient(); }
};

}  // namespace tintara::editing
