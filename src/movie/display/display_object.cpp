#include "movie/display/display_object.h"

#include "movie/display/sprite.h"

namespace tintara::movie::display {

DisplayObject::DisplayObject(ObjectKind kind, std::shared_ptr<const swf::Movie> movie, std::uint16_t characterId)
    : kind_(kind), movie_(std::move(movie)), characterId_(characterId) {}

Sprite* DisplayObject::asSprite() { return isSprite() ? static_cast<Sprite*>(this) : nullptr; }
const Sprite* DisplayObject::asSprite() const { return isSprite() ? static_cast<const Sprite*>(this) : nullptr; }

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* r = root();
    const Sprite* s = r->asSprite();
    return s ? s->levelStage() : nullptr;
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
    if (p.back() != '/') p += '/';
    return p + name_;
}

void DisplayObject::applyPlacement(const swf::PlaceObject& po) {
    if (!transformLockedByScript) {
        if (po.matrix) matrix = *po.matrix;
        if (po.colorTransform) colorTransform = render::ColorTransform::fromSwf(*po.colorTransform);
    }
    if (po.ratio) ratio = *po.ratio;
    if (po.name && !po.move) name_ = *po.name;
    if (po.clipDepth) clipDepth = *po.clipDepth;
    if (po.filters) filters = *po.filters;
    if (po.blendMode) blendMode = *po.blendMode;
    if (po.cacheAsBitmap) cacheAsBitmap = *po.cacheAsBitmap;
    if (po.visible) visible = *po.visible;
}

swf::Matrix multiply(const swf::Matrix& o, const swf::Matrix& i) {
    swf::Matrix r;
    r.a = o.a * i.a + o.c * i.b;
    r.b = o.b * i.a + o.d * i.b;
    r.c = o.a * i.c + o.c * i.d;
    r.d = o.b * i.c + o.d * i.d;
    double tx = o.a * i.tx + o.c * i.ty + o.tx;
    double ty = o.b * i.tx + o.d * i.ty + o.ty;
    r.tx = static_cast<std::int32_t>(tx);
    r.ty = static_cast<std::int32_t>(ty);
    return r;
}

swf::Matrix DisplayObject::worldMatrix() const {
    swf::Matrix m = matrix;
    for (const Sprite* p = parent_; p; p = p->parent()) m = multiply(p->matrix, m);
    return m;
}

}  // namespace tintara::movie::display
