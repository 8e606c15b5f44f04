#include "movie/display/hit_test.h"

#include <cmath>

#include <QPainterPathStroker>

#include "movie/display/bounds.h"
#include "movie/display/sprite.h"
#include "movie/render/compiled_shape.h"
#include "movie/render/morph.h"

namespace tintara::movie::display {

namespace {

// Nesting of hostile movies cannot be deeper than the display list allows, but a guard keeps
// the native stack safe all the same.
constexpr int kMaxDepth = 256;

bool inverse(const swf::Matrix& m, double x, double y, QPointF& local) {
    double det = m.a * m.d - m.b * m.c;
    if (det == 0 || !std::isfinite(det)) return false;
    double px = x - m.tx, py = y - m.ty;
    local = QPointF((m.d * px - m.c * py) / det, (m.a * py - m.b * px) / det);
    return std::isfinite(local.x()) && std::isfinite(local.y());
}

bool compiledContains(const render::CompiledShape& shape, const QPointF& p) {
    if (!shape.bounds.adjusted(-5120, -5120, 5120, 5120).contains(p)) return false;
    for (const auto& layer : shape.layers) {
        for (const auto& fill : layer.fills)
            if (fill.path.contains(p)) return true;
        for (const auto& line : layer.lines) {
            QPainterPathStroker stroker;
            stroker.setWidth(std::max<double>(line.style.width, 20));  // a hairline is a pixel wide
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            if (stroker.createStroke(line.path).contains(p)) return true;
        }
    }
    return false;
}

bool shapeContains(const swf::Shape& shape, const swf::Matrix& world, double x, double y) {
    QPointF p;
    if (!inverse(world, x, y, p)) return false;
    return compiledContains(render::compileShape(shape), p);
}

bool hits(const DisplayObject& obj, const swf::Matrix& world, double x, double y, int depth) {
    // A mask inside the instance is not hit; the instance itself is, even when it masks.
    if (depth > kMaxDepth || (depth > 0 && obj.clipDepth > 0)) return false;
    if (const Sprite* s = obj.asSprite()) {
        if (s->drawing && !s->drawing->records.empty() && shapeContains(*s->drawing, world, x, y)) return true;
        for (const auto& [d, c] : s->children())
            if (hits(*c, multiply(world, c->matrix), x, y, depth + 1)) return true;
        return false;
    }
    if (const swf::Character* ch = obj.character()) {
        if (const auto* sh = std::get_if<swf::ShapeCharacter>(ch)) return shapeContains(sh->shape, world, x, y);
        if (const auto* ms = std::get_if<swf::MorphShapeCharacter>(ch))
            return shapeContains(render::morphShapeAt(*ms, obj.ratio), world, x, y);
    }
    // Text, fields, bitmaps and buttons are hit within their boxes.
    auto local = localBounds(obj);
    QPointF p;
    if (!local || !inverse(world, x, y, p)) return false;
    return p.x() >= local->xMin && p.x() <= local->xMax && p.y() >= local->yMin && p.y() <= local->yMax;
}

// The point is given in its level's coordinates: the level's own transform moves it too.
void levelToStage(const DisplayObject& obj, double& x, double& y) {
    const swf::Matrix& m = obj.root()->matrix;
    double sx = m.a * x + m.c * y + m.tx, sy = m.b * x + m.d * y + m.ty;
    x = sx;
    y = sy;
}

}  // namespace

bool hitsShapes(const DisplayObject& obj, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    levelToStage(obj, x, y);
    return hits(obj, obj.worldMatrix(), x, y, 0);
}

bool hitsBounds(const DisplayObject& obj, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    levelToStage(obj, x, y);
    auto b = boundsThrough(obj, obj.worldMatrix());
    return b && x >= b->xMin && x <= b->xMax && y >= b->yMin && y <= b->yMax;
}

}  // namespace tintara::movie::display
