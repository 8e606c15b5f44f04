/*
 * Holds the state the kinds of display instance share: tree links, placement, script masks, target
 * paths and transforms. Setting a parent refreshes the root and nesting kept in the whole subtree,
 * and the stage lookup relies on that root. The matrix and the separate scale and rotation values
 * describe one transform, so a change to either side has to be followed by decomposing or
 * composing to bring the other into step.
 */
#include "movie/display/display_object.h"

#include <cmath>
#include <numbers>

#include "movie/display/sprite.h"

namespace tintara::movie::display {

DisplayObject::DisplayObject(ObjectKind kind, std::shared_ptr<const swf::Movie> movie, std::uint16_t characterId)
    : kind_(kind), movie_(std::move(movie)), characterId_(characterId) {}

Sprite* DisplayObject::asSprite() { return isSprite() ? static_cast<Sprite*>(this) : nullptr; }
const Sprite* DisplayObject::asSprite() const { return isSprite() ? static_cast<const Sprite*>(this) : nullptr; }

void DisplayObject::setParent(Sprite* p) {
    parent_ = p;
    // Children already there (a subtree moved as a whole) follow; iteratively, for deep trees.
    std::vector<DisplayObject*> pending{this};
    while (!pending.empty()) {
        DisplayObject* o = pending.back();
        pending.pop_back();
        // A parent is popped before its children are pushed, so its own root and nesting are
        // already up to date when they are read here.
        o->root_ = o->parent_ ? o->parent_->root_ : o;
        o->nesting_ = o->parent_ ? o->parent_->nesting_ + 1 : 0;
        if (Sprite* s = o->asSprite())
            for (const auto& [depth, child] : s->children()) pending.push_back(child.get());
    }
}

Stage* DisplayObject::stage() const {
    const DisplayObject* r = root();
    const Sprite* s = r->asSprite();
    return s ? s->levelStage() : nullptr;
}

const DisplayObject* DisplayObject::activeScriptMask() const {
    const auto mask = scriptMask.lock();
    if (!mask || mask.get() == this || mask->removed || removed) return nullptr;
    // The back link must agree: if the mask has since been given to another object, this one
    // counts as unmasked.
    return mask->scriptMaskOf.lock().get() == this ? mask.get() : nullptr;
}

bool DisplayObject::isActiveScriptMask() const {
    const auto owner = scriptMaskOf.lock();
    return owner && owner->activeScriptMask() == this;
}

std::string DisplayObject::targetPath() const {
    if (!parent_) {
        const Sprite* s = asSprite();
        return "_level" + std::to_string(s && s->level() >= 0 ? s->level() : 0);
    }
    return parent_->targetPath() + "." + name_;
}

std::string DisplayObject::slashPath() const {
    if (!parent_) {
        const Sprite* s = asSprite();
        int lv = s && s->level() >= 0 ? s->level() : 0;
        return lv == 0 ? "/" : "_level" + std::to_string(lv) + "/";
    }
    std::string p = parent_->slashPath();
    // A level root already ends in a slash, so "/" gives "/a" and then "/a/b", never "//a".
    if (p.back() != '/') p += '/';
    return p + name_;
}

void DisplayObject::applyPlacement(const swf::PlaceObject& po) {
    // The script lock holds back only the matrix and colour; ratio, clip depth, filters and the
    // rest still follow the timeline.
    if (!transformLockedByScript) {
        if (po.matrix) {
            matrix = *po.matrix;
            decomposeMatrix();
        }
        if (po.colorTransform) colorTransform = render::ColorTransform::fromSwf(*po.colorTransform);
    }
    if (po.ratio) ratio = *po.ratio;
    // A move tag never renames, so target paths through the instance stay valid.
    if (po.name && !po.move) name_ = *po.name;
    if (po.clipDepth) clipDepth = *po.clipDepth;
    if (po.filters) filters = *po.filters;
    if (po.blendMode) blendMode = *po.blendMode;
    if (po.cacheAsBitmap) cacheAsBitmap = *po.cacheAsBitmap;
    if (po.visible) visible = *po.visible;
}

void DisplayObject::decomposeMatrix() {
    xscale = std::hypot(matrix.a, matrix.b) * 100;
    yscale = std::hypot(matrix.c, matrix.d) * 100;
    // A mirrored matrix reads as a negative y scale, as the reference player shows it.
    if (matrix.a * matrix.d - matrix.b * matrix.c < 0) yscale = -yscale;
    rotation = std::atan2(matrix.b, matrix.a) * 180 / std::numbers::pi;
}

void DisplayObject::composeMatrix() {
    // Keep the skew the matrix had: the y axis angle relative to the x axis.
    double rx = std::atan2(matrix.b, matrix.a);
    bool mirrored = matrix.a * matrix.d - matrix.b * matrix.c < 0;
    // Undoes the flip that decomposing books as a negative y scale: a = 1, d = -1 gives angle 0
    // here, and yscale -100 then restores d = -1.
    double ry = mirrored ? std::atan2(matrix.c, -matrix.d) : std::atan2(-matrix.c, matrix.d);
    if (matrix.a == 0 && matrix.b == 0) rx = 0;
    // A collapsed y axis has no direction, so the skew is taken as 0.
    if (matrix.c == 0 && matrix.d == 0) ry = rx;
    double skew = ry - rx;
    double r = rotation * std::numbers::pi / 180;
    double sx = xscale / 100, sy = yscale / 100;
    matrix.a = sx * std::cos(r);
    matrix.b = sx * std::sin(r);
    matrix.c = -sy * std::sin(r + skew);
    matrix.d = sy * std::cos(r + skew);
}

swf::Matrix multiply(const swf::Matrix& o, const swf::Matrix& i) {
    swf::Matrix r;
    r.a = o.a * i.a + o.c * i.b;
    r.b = o.b * i.a + o.d * i.b;
    r.c = o.a * i.c + o.c * i.d;
    r.d = o.b * i.c + o.d * i.d;
    double tx = o.a * i.tx + o.c * i.ty + o.tx;
    double ty = o.b * i.tx + o.d * i.ty + o.ty;
    // The cast drops the fraction toward zero: 2.5 twips become 2.
    r.tx = static_cast<std::int32_t>(tx);
    r.ty = static_cast<std::int32_t>(ty);
    return r;
}

swf::Matrix DisplayObject::worldMatrix() const {
    swf::Matrix m = matrix;
    // Parents go on the outside: a child at tx 10 in a parent scaled by 2 at tx 100 lands at 120.
    for (const Sprite* p = parent_; p; p = p->parent()) m = multiply(p->matrix, m);
    return m;
}

}  // namespace tintara::movie::display
