#pragma once

// A button instance. With no mouse it only ever shows its up state, whose
// records become its children.

#include "movie/display/display_object.h"

namespace tintara::movie::display {

class Button : public DisplayObject {
public:
    Button(std::shared_ptr<const swf::Movie> movie, std::uint16_t id, const swf::ButtonCharacter& def);

    const swf::ButtonCharacter& definition() const { return def_; }
    // The up-state records, in depth order.
    std::vector<const swf::ButtonRecord*> upState() const;

private:
    const swf::ButtonCharacter& def_;
};

}  // namespace tintara::movie::display
