/*
 * Computes bounding boxes by mutual recursion. boundsThrough walks a sprite's drawing and children
 * with the matrices accumulated on the way down, and asks localBounds for the box of anything
 * else; localBounds hands a sprite back with the identity matrix. An empty optional means no
 * content, so empty instances add nothing to a union.
 */
#include "movie/display/bounds.h"

#include <algorithm>
#include <cmath>

#include "movie/display/button.h"
#include "movie/display/edit_text.h"
#include "movie/display/sprite.h"

namespace tintara::movie::display {

namespace {

// An empty accumulator takes the first box as it is; starting from a zero rectangle would wrongly
// pull the origin into the union.
void unite(std::optional<swf::Rect>& acc, const swf::Rect& r) {
    if (!acc) {
        acc = r;
        return;
    }
    acc->xMin = std::min(acc->xMin, r.xMin);
    acc->yMin = std::min(acc->yMin, r.yMin);
    acc->xMax = std::max(acc->xMax, r.xMax);
    acc->yMax = std::max(acc->yMax, r.yMax);
}

std::int32_t lerp(std::int32_t a, std::int32_t b, double t) {
    return static_cast<std::int32_t>(std::lround(a + (b - a) * t));
}

}  // namespace

// All four corners are mapped because a rotation can make any of them the extreme. A quarter turn
// (a=0, b=1, c=-1, d=0) takes x 0..100, y 0..40 to x -40..0, y 0..100.
swf::Rect transformRect(const swf::Rect& r, const swf::Matrix& m) {
    double xs[4] = {double(r.xMin), double(r.xMax), double(r.xMin), double(r.xMax)};
    double ys[4] = {double(r.yMin), double(r.yMin), double(r.yMax), double(r.yMax)};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        double x = m.a * xs[i] + m.c * ys[i] + m.tx;
        double y = m.b * xs[i] + m.d * ys[i] + m.ty;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // The limit lies inside the int32 range, so a huge product saturates instead of overflowing
    // the cast.
    auto clampI = [](double v) { return static_cast<std::int32_t>(std::clamp(v, -2e9, 2e9)); };
    return {clampI(x0), clampI(x1), clampI(y0), clampI(y1)};
}

std::optional<swf::Rect> boundsThrough(const DisplayObject& obj, const swf::Matrix& m) {
    if (const Sprite* s = obj.asSprite()) {
        // Children's boxes go through their own matrices, so rotated content fits tightly.
        std::optional<swf::Rect> acc;
        if (s->drawing && !s->drawing->records.empty()) unite(acc, transformRect(s->drawing->bounds, m));
        for (const auto& [d, c] : s->children()) {
            if (auto b = boundsThrough(*c, multiply(m, c->matrix))) unite(acc, *b);
        }
        return acc;
    }
    auto local = localBounds(obj);
    if (!local) return std::nullopt;
    return transformRect(*local, m);
}

std::optional<swf::Rect> localBounds(const DisplayObject& obj) {
    if (obj.isSprite()) return boundsThrough(obj, swf::Matrix{});
    if (const auto* et = dynamic_cast<const EditText*>(&obj)) return et->field.bounds;
    const swf::Character* c = obj.character();
    if (!c) return std::nullopt;
    if (const auto* sh = std::get_if<swf::ShapeCharacter>(c)) return sh->shape.bounds;
    if (const auto* ms = std::get_if<swf::MorphShapeCharacter>(c)) {
        // Ratio 0 gives the start box and 65535 the end box; at 13107, t is 0.2, so an edge going
        // from 100 to 300 lies at 140.
        double t = obj.ratio / 65535.0;
        const auto &a = ms->startBounds, &b = ms->endBounds;
        return swf::Rect{lerp(a.xMin, b.xMin, t), lerp(a.xMax, b.xMax, t), lerp(a.yMin, b.yMin, t),
                         lerp(a.yMax, b.yMax, t)};
    }
    if (const auto* tx = std::get_if<swf::TextCharacter>(c)) return transformRect(tx->bounds, tx->matrix);
    // Pixels become twips, 20 to each: a width of 10 gives 200.
    if (const auto* bm = std::get_if<swf::BitmapCharacter>(c)) return swf::Rect{0, bm->width * 20, 0, bm->height * 20};
    if (const auto* bt = dynamic_cast<const Button*>(&obj)) {
        std::optional<swf::Rect> acc;
        for (const auto* r : bt->upState()) {
            const swf::Character* rc = obj.movie()->character(r->characterId);
            if (!rc) continue;
            // Only shape and text records count; text goes through its own matrix before the
            // record's.
            if (const auto* rs = std::get_if<swf::ShapeCharacter>(rc)) unite(acc, transformRect(rs->shape.bounds, r->matrix));
            else if (const auto* rt = std::get_if<swf::TextCharacter>(rc))
                unite(acc, transformRect(transformRect(rt->bounds, rt->matrix), r->matrix));
        }
        return acc;
    }
    return std::nullopt;
}

}  // namespace tintara::movie::display
