#pragma once

// What the picture of part of a display list depends on, so that a picture
// drawn before can stand in for drawing it again: the state of every object
// that drawing reads, in the order it reads them. Two keys that compare equal
// draw the same pixels onto the same pixels.
//
// Whatever drawing (display_render.cpp) comes to read of an object must be
// added here too, or a cached picture would survive a change of it.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include <QRect>
#include <QTransform>

#include "movie/display/display_object.h"
#include "movie/render/color_transform.h"
#include "movie/swf/movie.h"
#include "movie/swf/records.h"

namespace tintara::movie::display {

struct NodeState {
    std::type_index type = typeid(void);
    int depth = 0;
    // Held so that a movie's address cannot come back for another while a key names it.
    std::shared_ptr<const swf::Movie> movie;
    std::uint16_t characterId = 0;
    const swf::Character* character = nullptr;
    swf::Matrix matrix;
    render::ColorTransform colorTransform;
    std::uint16_t ratio = 0;
    int clipDepth = 0;
    swf::BlendMode blendMode = swf::BlendMode::Normal;
    std::vector<swf::Filter> filters;
    bool visible = true;
    bool cacheAsBitmap = false;
    std::vector<const swf::ButtonRecord*> buttonRecords;  // the records a button shows
    std::size_t children = 0;

    bool operator==(const NodeState&) const = default;
};

class RenderKey {
public:
    // The drawing context a part is drawn in: its matrix, colour transform and pixels.
    void addContext(const QTransform& m, const render::ColorTransform& cx, const QRect& area = {});
    // obj and everything below it (or obj alone). Without its own effects the
    // object's filters and blend mode are left out (they are applied to its
    // picture afterwards).
    void addSubtree(const DisplayObject& obj, bool ownEffects = true, bool children = true);
    // Something drawing reads that the key cannot hold: it never matches.
    void markUnstable() { stable_ = false; }

    // Equal and both holding all they depend on.
    bool matches(const RenderKey& other) const;
    bool stable() const { return stable_; }

private:
    std::vector<NodeState> nodes_;
    std::vector<double> numbers_;
    bool stable_ = true;
};

}  // namespace tintara::movie::display
