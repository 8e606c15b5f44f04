#include "movie/display/render_key.h"

#include "movie/display/button.h"
#include "movie/display/sprite.h"

namespace tintara::movie::display {

void RenderKey::addContext(const QTransform& m, const render::ColorTransform& cx, const QRect& area) {
    numbers_.insert(numbers_.end(), {m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), m.m31(), m.m32(),
                                     m.m33(), cx.rMul, cx.gMul, cx.bMul, cx.aMul, cx.rAdd, cx.gAdd, cx.bAdd,
                                     cx.aAdd, double(area.x()), double(area.y()), double(area.width()),
                                     double(area.height())});
}

void RenderKey::addSubtree(const DisplayObject& obj, bool ownEffects, bool children) {
    NodeState n;
    n.type = typeid(obj);
    n.depth = obj.depth();
    n.movie = obj.movie();
    n.characterId = obj.characterId();
    n.character = obj.character();
    n.matrix = obj.matrix;
    n.colorTransform = obj.colorTransform;
    n.ratio = obj.ratio;
    n.clipDepth = obj.clipDepth;
    if (ownEffects) {
        n.blendMode = obj.blendMode;
        n.filters = obj.filters;
    }
    n.visible = obj.visible;
    n.cacheAsBitmap = obj.cacheAsBitmap;
    // What scroll rectangles and masks set by scripts depend on is not all in this subtree.
    if (obj.scrollRect || !obj.scriptMask.expired() || !obj.scriptMaskOf.expired()) stable_ = false;
    // Only the kinds whose whole state is above can be keyed: text fields
    // (their text, format and scroll) and drawing-API content are not.
    const Sprite* sprite = obj.asSprite();
    if (n.type == typeid(Button)) {
        n.buttonRecords = static_cast<const Button&>(obj).upState();
    } else if (n.type == typeid(Sprite)) {
        if (sprite->drawing) stable_ = false;
        n.children = sprite->children().size();
    } else if (n.type != typeid(DisplayObject)) {
        stable_ = false;
    }
    const bool withChildren = children && n.type == typeid(Sprite);
    nodes_.push_back(std::move(n));
    if (withChildren)
        for (const auto& [depth, child] : sprite->children()) addSubtree(*child);
}

bool RenderKey::matches(const RenderKey& other) const {
    return stable_ && other.stable_ && numbers_ == other.numbers_ && nodes_ == other.nodes_;
}

}  // namespace tintara::movie::display
