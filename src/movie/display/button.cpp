/*
 * Picks out the records of a button's definition that show in its up state and orders them by
 * depth.
 */
#include "movie/display/button.h"

#include <algorithm>

namespace tintara::movie::display {

Button::Button(std::shared_ptr<const swf::Movie> movie, std::uint16_t id, const swf::ButtonCharacter& def)
    : DisplayObject(ObjectKind::Button, std::move(movie), id), def_(def) {}

std::vector<const swf::ButtonRecord*> Button::upState() const {
    std::vector<const swf::ButtonRecord*> out;
    for (const auto& r : def_.records) {
        if (r.up) out.push_back(&r);
    }
    // Stable, so records sharing a depth keep their order in the definition.
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace tintara::movie::display
