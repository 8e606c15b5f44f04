#include "movie/display/display_render.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "movie/display/bounds.h"
#include "movie/display/button.h"
#include "movie/display/edit_text.h"
#include "movie/display/edit_text_render.h"
#include "movie/display/render_key.h"
#include "movie/display/sprite.h"
#include "movie/render/filters.h"
#include "movie/render/layer.h"
#include "movie/render/morph.h"
#include "movie/render/shape_painter.h"

namespace tintara::movie::display {

// ---- cache ------------------------------------------------------------------------

render::BitmapSource* RenderCache::bitmaps(const swf::Movie& movie) {
    auto& slot = bitmaps_[&movie];
    if (!slot.second) slot.second = std::make_unique<render::BitmapCache>(movie, budget_);
    return slot.second.get();
}

const render::CompiledShape& RenderCache::shape(const swf::Shape& s) {
    auto it = shapes_.find(&s);
    if (it == shapes_.end()) it = shapes_.emplace(&s, render::compileShape(s)).first;
    return it->second;
}

const render::CompiledShape& RenderCache::drawing(const std::shared_ptr<swf::Shape>& s) {
    auto it = drawings_.find(s);
    if (it == drawings_.end()) {
        // Drawings that scripts replaced go before a new one is kept.
        std::erase_if(drawings_, [](const auto& entry) { return entry.first.expired(); });
        it = drawings_.emplace(s, render::compileShape(*s)).first;
    }
    return it->second;
}

const render::CompiledShape& RenderCache::glyph(const swf::Shape& s) {
    auto it = glyphs_.find(&s);
    if (it == glyphs_.end()) it = glyphs_.emplace(&s, render::compileGlyph(s)).first;
    return it->second;
}

const render::CompiledShape& RenderCache::morph(const swf::MorphShapeCharacter& m, std::uint16_t ratio) {
    auto key = std::make_pair(&m, ratio);
    auto it = morphs_.find(key);
    if (it == morphs_.end()) {
        if (morphs_.size() > 256) morphs_.clear();
        it = morphs_.emplace(key, render::compileShape(render::morphShapeAt(m, ratio))).first;
    }
    return it->second;
}

void RenderCache::trim(const Stage& stage) {
    // Keys are addresses inside movies: once a movie is gone its addresses may come back for
    // another, so everything compiled goes with it.
    std::map<const swf::Movie*, std::weak_ptr<const swf::Movie>> live;
    std::vector<const DisplayObject*> pending;
    for (const auto& [n, r] : stage.levels()) pending.push_back(r.get());
    while (!pending.empty()) {
        const DisplayObject* o = pending.back();
        pending.pop_back();
        if (o->movie()) live.emplace(o->movie().get(), o->movie());
        if (const Sprite* s = o->asSprite()) {
            for (const auto& [d, c] : s->children()) pending.push_back(c.get());
        }
    }
    bool gone = false;
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
        if (!live.count(it->first)) {
            it = bitmaps_.erase(it);
            gone = true;
        } else {
            ++it;
        }
    }
    for (const auto& [m, w] : live) {
        auto& slot = bitmaps_[m];
        if (slot.first.expired()) slot.first = w;
    }
    if (gone) {
        pictures_.clear();
        shapes_.clear();
        glyphs_.clear();
        morphs_.clear();
        fieldGlyphs_ = std::make_unique<render::GlyphCache>();
    }
}

PictureCache& RenderCache::pictures(const RenderOptions& options) {
    if (!(options == picturesFor_)) {
        pictures_.clear();
        picturesFor_ = options;
    }
    return pictures_;
}

// ---- traversal ------------------------------------------------------------------

namespace {

QTransform toQt(const swf::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

class Walker {
public:
    Walker(RenderCache& cache, PictureCache& pictures, double stageScale, bool deviceFonts, bool antialias)
        : cache_(cache),
          pictures_(pictures),
          stageScale_(stageScale),
          deviceFonts_(deviceFonts),
          antialias_(antialias) {}

    // The levels into the frame, which holds the background. A level's root
    // drawn straight into the frame is drawn in parts (its drawing, then each
    // child or masked run of children); the frame as it was after the parts
    // that did not change is kept, and the next frame starts from it.
    void drawFrame(render::Layer& out, const Stage& stage, const QTransform& base, QRgb background) {
        base_ = base;
        std::vector<Part> parts;
        std::vector<RenderKey> keys;
        for (const auto& [n, root] : stage.levels()) {
            keys.emplace_back();
            if (!drawnStraight(*root)) {
                parts.push_back(Part{root.get(), Part::Whole, {}, {}});
                keys.back().addSubtree(*root);
                continue;
            }
            // The root's own state heads its parts: the rest is drawn in its matrix and colour transform.
            parts.push_back(Part{root.get(), Part::Drawing, {}, {}});
            keys.back().addSubtree(*root, true, false);
            const auto& kids = root->children();
            for (auto it = kids.begin(); it != kids.end();) {
                const auto end = runEnd(kids, it, false);
                parts.push_back(Part{root.get(), Part::Run, it, end});
                keys.emplace_back();
                for (auto k = it; k != end; ++k) keys.back().addSubtree(*k->second);
                it = end;
            }
        }
        const PictureCache::Plan plan = pictures_.planFrame(keys, out.image);
        if (plan.restoreAt == 0) out.image.fill(background);
        for (std::size_t i = plan.restoreAt; i < parts.size(); ++i) {
            if (std::ptrdiff_t(i) == plan.keepAt) {
                endPainter();
                pictures_.keepFrame(out.image, keys, i);
            }
            drawPart(out, parts[i], base);
        }
        endPainter();
        if (plan.keepAt == std::ptrdiff_t(parts.size())) pictures_.keepFrame(out.image, keys, parts.size());
        pictures_.endFrame(std::move(keys));
    }

    // Draws obj (with its own matrix and colour transform) into target.
    void drawObject(render::Layer& target, const DisplayObject& obj, const QTransform& parentM,
                    const render::ColorTransform& parentCx, bool asMask) {
        if (!obj.visible && !asMask) return;
        // A mask set by a script shows only through what it masks.
        if (!asMask && obj.isActiveScriptMask()) return;
        // Alpha and erase act on the layer of an ancestor; on the opaque stage they change nothing.
        if (!asMask && actsOnParentLayer(obj.blendMode) && layers_ == 0) return;
        QTransform m = toQt(obj.matrix) * parentM;
        if (!asMask && clipping_ != &obj && (obj.scrollRect || obj.activeScriptMask())) {
            drawClipped(target, obj, parentM, parentCx, m);
            return;
        }
        if (obj.scrollRect) m = QTransform::fromTranslate(-obj.scrollRect->x * 20, -obj.scrollRect->y * 20) * m;
        if (!asMask && (obj.cacheAsBitmap || !obj.filters.empty())) m = onPixelGrid(obj, m);
        render::ColorTransform cx = parentCx * obj.colorTransform;
        if (!asMask && layers_ == 0 && !clipping_ && blendsAwayOnStage(obj, cx)) return;
        if (asMask || drawnStraight(obj)) {
            drawContent(target, obj, m, cx, asMask);
            return;
        }
        const QRect bounds = pixelBounds(obj, m), limit = target.rect().adjusted(-64, -64, 64, 64);
        QRect area = bounds, roomy = bounds;
        for (const auto& f : obj.filters) {
            const QMargins margins = render::filterMargins(f, stageScale_ * 20);
            area = area.marginsAdded(margins);
            roomy = roomy.marginsAdded(roundedUp(margins));
        }
        area = area.intersected(limit);
        if (area.isEmpty()) return;
        roomy = roomy.intersected(limit);
        // A blur spreads only what is painted: blurring the painted part of
        // the layer alone gives the same pixels, and transparent ones change
        // nothing where they are composed normally.
        const bool trimmable = onlyBlurs(obj.filters) &&
                               (obj.blendMode == swf::BlendMode::Normal || obj.blendMode == swf::BlendMode::Layer);
        endPainter();
        const Content content = contentLayer(obj, m, cx, roomy, area, trimmable);
        if (content.layer.isNull()) return;
        if (trimmable) area = area.intersected(content.painted);
        if (area.isEmpty()) return;
        render::Layer layer =
            content.layer.rect() == area ? content.layer : render::croppedLayer(content.layer, area);
        if (layer.isNull()) return;
        if (!obj.filters.empty()) layer = render::applyFilters(std::move(layer), obj.filters, stageScale_ * 20);
        render::compositeLayer(target.image, target.origin, layer, obj.blendMode);
    }

private:
    // A part of the frame: a level's root whole, its drawing, or one run of its children.
    struct Part {
        const Sprite* root;
        enum Kind { Whole, Drawing, Run } kind;
        Sprite::ChildMap::const_iterator begin, end;
    };

    // obj cut to its scroll rectangle and to the mask a script gave it: drawn
    // as usual into a layer of its own, then kept where both cover it.
    void drawClipped(render::Layer& target, const DisplayObject& obj, const QTransform& parentM,
                     const render::ColorTransform& parentCx, const QTransform& m) {
        QRect area = target.rect();
        QPainterPath scrollArea;
        if (const auto& sr = obj.scrollRect) {
            scrollArea.addPolygon(m.map(QPolygonF(QRectF(0, 0, sr->width * 20, sr->height * 20))));
            scrollArea.closeSubpath();
            area = area.intersected(scrollArea.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1));
        }
        const DisplayObject* mask = obj.activeScriptMask();
        if (area.isEmpty()) return;
        render::Layer content = render::makeLayer(area);
        if (content.isNull()) return;
        const DisplayObject* saved = clipping_;
        clipping_ = &obj;
        endPainter();
        drawObject(content, obj, parentM, parentCx, false);
        endPainter();
        clipping_ = saved;
        if (obj.scrollRect) {
            render::Layer cut = render::makeLayer(area);
            if (cut.isNull()) return;
            QPainter p;
            render::beginLayerPainter(p, cut);
            p.setRenderHint(QPainter::Antialiasing, antialias_);
            p.fillPath(scrollArea, Qt::white);
            p.end();
            render::applyMask(content, cut);
        }
        if (mask) {
            render::Layer cut = render::makeLayer(area);
            if (cut.isNull()) return;
            const QTransform maskParent = mask->parent() ? toQt(mask->parent()->worldMatrix()) * base_ : base_;
            drawObject(cut, *mask, maskParent, render::ColorTransform{}, true);
            endPainter();
            render::applyMask(content, cut);
        }
        render::compositeLayer(target.image, target.origin, content, swf::BlendMode::Normal);
    }

    void drawPart(render::Layer& out, const Part& part, const QTransform& base) {
        const Sprite& root = *part.root;
        if (part.kind == Part::Whole) return drawObject(out, root, base, render::ColorTransform{}, false);
        const QTransform m = toQt(root.matrix) * base;
        const render::ColorTransform cx = render::ColorTransform{} * root.colorTransform;
        if (part.kind == Part::Drawing) {
            if (root.drawing) paintShape(out, cache_.drawing(root.drawing), context(root.movie().get(), m, cx, false));
            return;
        }
        drawRun(out, part.begin, part.end, m, cx, false);
    }

    // Drawn into its parent's target, not into a layer of its own (a layer blend
    // makes one: its children's alpha and erase modes act on it).
    static bool drawnStraight(const DisplayObject& obj) {
        return obj.visible && obj.blendMode == swf::BlendMode::Normal && obj.filters.empty();
    }

    // Black added, subtracted, differenced, lightened or screened onto the opaque
    // stage (not into a layer, nor into a clipped object's picture) leaves it as
    // it is: such an object need not be drawn at all (the effects layer's strips
    // while their bars are neutral). Only a picture that its colour transform
    // turns black whatever it holds counts, without filters or layers below it
    // that could make colour of their own.
    static bool blendsAwayOnStage(const DisplayObject& obj, const render::ColorTransform& cx) {
        switch (obj.blendMode) {
        case swf::BlendMode::Add:
        case swf::BlendMode::Subtract:
        case swf::BlendMode::Difference:
        case swf::BlendMode::Lighten:
        case swf::BlendMode::Screen: break;
        default: return false;
        }
        return obj.filters.empty() && !hasLayeredDescendant(obj) && drawsBlack(obj, cx);
    }

    // Whether every colour obj draws comes out black, by its own colour
    // transform or by those of the children it holds.
    static bool drawsBlack(const DisplayObject& obj, const render::ColorTransform& cx) {
        if (cx.rMul == 0 && cx.gMul == 0 && cx.bMul == 0 && cx.rAdd <= 0 && cx.gAdd <= 0 && cx.bAdd <= 0) return true;
        const Sprite* s = obj.asSprite();
        if (!s || s->drawing) return false;
        for (const auto& [depth, child] : s->children())
            if (child->visible && !drawsBlack(*child, cx * child->colorTransform)) return false;
        return true;
    }

    static bool actsOnParentLayer(swf::BlendMode mode) {
        return mode == swf::BlendMode::Alpha || mode == swf::BlendMode::Erase;
    }

    // Filter margins rounded up: a layer drawn that much larger serves while
    // a filter's reach changes a little from frame to frame.
    static QMargins roundedUp(const QMargins& m) {
        const auto up = [](int v) { return v <= 0 ? v : (v + 31) / 32 * 32; };
        return QMargins(up(m.left()), up(m.top()), up(m.right()), up(m.bottom()));
    }

    // Whether something below obj is drawn into a layer of its own, whose
    // extent depends on the one of the layer it is drawn into.
    static bool hasLayeredDescendant(const DisplayObject& obj) {
        const Sprite* s = obj.asSprite();
        if (!s) return false;
        for (const auto& [depth, child] : s->children())
            if ((child->visible && !drawnStraight(*child)) || hasLayeredDescendant(*child)) return true;
        return false;
    }

    static bool onlyBlurs(const std::vector<swf::Filter>& filters) {
        return !filters.empty() && std::all_of(filters.begin(), filters.end(), [](const swf::Filter& f) {
                   return std::holds_alternative<swf::BlurFilter>(f);
               });
    }

    // A layer holding obj's picture over an area, and the part of it painted
    // (when asked for).
    struct Content {
        render::Layer layer;
        QRect painted;
    };

    // obj's picture before its filters and blend mode, over a rectangle that
    // holds `area`: drawn, or the one kept from an earlier frame when nothing
    // it depends on changed. One that can be kept is drawn over `roomy` (which
    // holds area) when its picture there is the same, so that it serves while
    // the area changes a little.
    Content contentLayer(const DisplayObject& obj, const QTransform& m, const render::ColorTransform& cx,
                         const QRect& roomy, const QRect& area, bool wantPainted) {
        RenderKey key;
        key.addSubtree(obj, false);
        const QRect drawn = key.stable() && roomy.contains(area) && !hasLayeredDescendant(obj) ? roomy : area;
        key.addContext(m, cx, drawn);
        if (PictureCache::KeptLayer* kept = pictures_.layer(obj, key)) {
            if (wantPainted && !kept->painted) kept->painted = render::paintedRect(kept->layer);
            return Content{kept->layer, kept->painted.value_or(QRect())};
        }
        PictureCache::KeptLayer made{render::makeLayer(drawn), std::nullopt};
        if (made.layer.isNull()) return {};
        ++layers_;
        drawContent(made.layer, obj, m, cx, false);
        endPainter();
        --layers_;
        if (wantPainted) made.painted = render::paintedRect(made.layer);
        Content content{made.layer, made.painted.value_or(QRect())};
        if (key.stable()) pictures_.keepLayer(obj, std::move(key), std::move(made));
        return content;
    }

    // An object drawn as a bitmap (cached, or under filters) is drawn into a picture
    // whose corner is its bounds' corner, and that picture is placed on whole pixels:
    // the drawing moves by what rounding the corner moves it.
    QTransform onPixelGrid(const DisplayObject& obj, const QTransform& m) {
        auto b = localBounds(obj);
        if (!b) return m;
        const QRectF r = m.mapRect(QRectF(b->xMin, b->yMin, double(b->xMax) - b->xMin, double(b->yMax) - b->yMin));
        const double dx = std::round(r.left()) - r.left(), dy = std::round(r.top()) - r.top();
        return m * QTransform::fromTranslate(dx, dy);
    }

    QRect pixelBounds(const DisplayObject& obj, const QTransform& m) {
        auto b = localBounds(obj);
        if (!b) return {};
        QRectF r(b->xMin, b->yMin, b->xMax - b->xMin, b->yMax - b->yMin);
        return m.mapRect(r).toAlignedRect().adjusted(-2, -2, 2, 2);
    }

    render::DrawContext context(const swf::Movie* movie, const QTransform& m, const render::ColorTransform& cx,
                                bool asMask) {
        render::DrawContext ctx;
        ctx.matrix = m;
        ctx.colorTransform = cx;
        ctx.bitmaps = movie ? cache_.bitmaps(*movie) : nullptr;
        ctx.stageScale = stageScale_;
        ctx.mask = asMask;
        ctx.antialias = antialias_;
        return ctx;
    }

    void paintShape(render::Layer& target, const render::CompiledShape& shape, const render::DrawContext& ctx) {
        render::drawShape(painterOn(target), shape, ctx);
    }

    // One painter serves every shape drawn into a target in a row: beginning and ending
    // one costs more than drawing a small shape. Anything else that touches a target's
    // pixels, or lets a layer go, ends it first (endPainter).
    QPainter& painterOn(render::Layer& target) {
        if (painterTarget_ != &target || !painter_.isActive()) {
            endPainter();
            render::beginLayerPainter(painter_, target);
            painterTarget_ = &target;
        }
        return painter_;
    }
    void endPainter() {
        if (painter_.isActive()) painter_.end();
        painterTarget_ = nullptr;
    }

    void drawContent(render::Layer& target, const DisplayObject& obj, const QTransform& m,
                     const render::ColorTransform& cx, bool asMask) {
        const swf::Movie* movie = obj.movie().get();
        if (const Sprite* s = obj.asSprite()) {
            if (s->drawing) paintShape(target, cache_.drawing(s->drawing), context(movie, m, cx, asMask));
            drawChildren(target, *s, m, cx, asMask);
            return;
        }
        if (const auto* bt = dynamic_cast<const Button*>(&obj)) {
            drawButton(target, *bt, m, cx, asMask);
            return;
        }
        if (const auto* et = dynamic_cast<const EditText*>(&obj)) {
            endPainter();
            drawEditText(target, *et, m, cx, asMask, stageScale_, cache_.fieldGlyphs(), deviceFonts_, antialias_);
            return;
        }
        const swf::Character* c = obj.character();
        if (!c) return;
        drawCharacter(target, *movie, *c, m, cx, asMask, obj.ratio);
    }

    void drawCharacter(render::Layer& target, const swf::Movie& movie, const swf::Character& c, const QTransform& m,
                       const render::ColorTransform& cx, bool asMask, std::uint16_t ratio) {
        if (const auto* sh = std::get_if<swf::ShapeCharacter>(&c)) {
            // A shape wholly outside the target is not painted: its bitmaps are never decoded.
            const swf::Rect& b = sh->shape.bounds;
            const QRectF area = m.mapRect(QRectF(b.xMin, b.yMin, double(b.xMax) - b.xMin, double(b.yMax) - b.yMin));
            const bool declared = b.xMax > b.xMin && b.yMax > b.yMin;
            if (declared && !area.adjusted(-2, -2, 2, 2).intersects(QRectF(target.rect()))) return;
            paintShape(target, cache_.shape(sh->shape), context(&movie, m, cx, asMask));
        } else if (const auto* ms = std::get_if<swf::MorphShapeCharacter>(&c)) {
            paintShape(target, cache_.morph(*ms, ratio), context(&movie, m, cx, asMask));
        } else if (const auto* tx = std::get_if<swf::TextCharacter>(&c)) {
            drawStaticText(target, movie, *tx, m, cx, asMask);
        } else if (const auto* bm = std::get_if<swf::BitmapCharacter>(&c)) {
            const QImage* img = cache_.bitmaps(movie)->bitmap(bm->id);
            if (!img) return;
            QPainter& p = painterOn(target);
            p.save();
            p.setTransform(QTransform::fromScale(20, 20) * m, true);
            p.setOpacity(std::clamp(cx.aMul, 0.0, 1.0));
            p.drawImage(0, 0, *img);
            p.restore();
        }
    }

    void drawStaticText(render::Layer& target, const swf::Movie& movie, const swf::TextCharacter& text,
                        const QTransform& m, const render::ColorTransform& cx, bool asMask) {
        QTransform textM = toQt(text.matrix) * m;
        const swf::FontCharacter* font = nullptr;
        swf::Rgba colour{0, 0, 0, 255};
        double x = 0, y = 0, height = 0;
        for (const auto& rec : text.records) {
            if (rec.fontId) {
                const swf::Character* fc = movie.character(*rec.fontId);
                font = fc ? std::get_if<swf::FontCharacter>(fc) : nullptr;
            }
            if (rec.color) colour = *rec.color;
            if (rec.xOffset) x = *rec.xOffset;
            if (rec.yOffset) y = *rec.yOffset;
            if (rec.height) height = *rec.height;
            for (const auto& g : rec.glyphs) {
                if (font && g.index < font->glyphs.size()) {
                    double s = height / font->emSquare();
                    QTransform gm = QTransform(s, 0, 0, s, x, y) * textM;
                    render::DrawContext ctx = context(&movie, gm, cx, asMask);
                    ctx.glyphColor = colour;
                    paintShape(target, cache_.glyph(font->glyphs[g.index].shape), ctx);
                }
                x += g.advance;
            }
        }
    }

    void drawButton(render::Layer& target, const Button& bt, const QTransform& m, const render::ColorTransform& cx,
                    bool asMask) {
        for (const auto* r : bt.upState()) {
            const swf::Character* c = bt.movie()->character(r->characterId);
            if (!c) continue;
            render::ColorTransform rcx = cx;
            if (r->colorTransform) rcx = cx * render::ColorTransform::fromSwf(*r->colorTransform);
            drawCharacter(target, *bt.movie(), *c, toQt(r->matrix) * m, rcx, asMask, 0);
        }
    }

    // The end of the run of children that starts at `it`: the child alone, or a
    // mask with the children it masks (every following one up to its clip depth).
    static Sprite::ChildMap::const_iterator runEnd(const Sprite::ChildMap& kids, Sprite::ChildMap::const_iterator it,
                                                   bool asMask) {
        const int clipDepth = it->second->clipDepth;
        ++it;
        if (clipDepth <= 0 || asMask) return it;
        while (it != kids.end() && it->first <= clipDepth) ++it;
        return it;
    }

    void drawRun(render::Layer& target, Sprite::ChildMap::const_iterator it, Sprite::ChildMap::const_iterator end,
                 const QTransform& m, const render::ColorTransform& cx, bool asMask) {
        const DisplayObject& child = *it->second;
        if (child.clipDepth <= 0 || asMask) {
            if (child.clipDepth <= 0) drawObject(target, child, m, cx, asMask);
            return;
        }
        render::Layer maskLayer = render::makeLayer(target.rect());
        render::Layer content = render::makeLayer(target.rect());
        if (maskLayer.isNull() || content.isNull()) return;
        endPainter();
        drawObject(maskLayer, child, m, render::ColorTransform{}, true);
        for (auto next = std::next(it); next != end; ++next)
            if (next->second->clipDepth <= 0) drawObject(content, *next->second, m, cx, false);
        endPainter();
        render::applyMask(content, maskLayer);
        render::compositeLayer(target.image, target.origin, content, swf::BlendMode::Normal);
    }

    // Children in depth order; a child with a clip depth masks the following children up to it.
    void drawChildren(render::Layer& target, const Sprite& s, const QTransform& m, const render::ColorTransform& cx,
                      bool asMask) {
        const auto& kids = s.children();
        for (auto it = kids.begin(); it != kids.end();) {
            const auto end = runEnd(kids, it, asMask);
            drawRun(target, it, end, m, cx, asMask);
            it = end;
        }
    }

    RenderCache& cache_;
    PictureCache& pictures_;
    double stageScale_;
    bool deviceFonts_;
    bool antialias_;
    int layers_ = 0;  // offscreen layers the object being drawn lies in
    QPainter painter_;
    render::Layer* painterTarget_ = nullptr;
    QTransform base_;  // stage twips to frame pixels
    const DisplayObject* clipping_ = nullptr;  // the object drawClipped is drawing
};

}  // namespace

QImage renderStage(const Stage& stage, const RenderOptions& o, RenderCache& cache) {
    QSize size = o.size.isValid() && !o.size.isEmpty() ? o.size : o.stageSize;
    if (size.isEmpty()) return {};
    render::Layer out = render::makeUninitializedLayer(QRect(QPoint(0, 0), size));  // restored or filled whole
    if (out.isNull()) return {};
    QColor bg = o.background;
    bg.setAlpha(255);
    cache.trim(stage);
    double sw = std::max(1, o.stageSize.width()), sh = std::max(1, o.stageSize.height());
    double sx = size.width() / sw, sy = size.height() / sh;
    double dx = 0, dy = 0;
    if (!o.exactFit) {
        double s = std::min(sx, sy);
        dx = (size.width() - sw * s) / 2;
        dy = (size.height() - sh * s) / 2;
        sx = sy = s;
    }
    QTransform base(sx / 20, 0, 0, sy / 20, dx, dy);
    Walker walker(cache, cache.pictures(o), std::min(sx, sy) / 20, o.deviceFonts, o.antialias);
    walker.drawFrame(out, stage, base, bg.rgba());
    return out.image;
}

}  // namespace tintara::movie::display
