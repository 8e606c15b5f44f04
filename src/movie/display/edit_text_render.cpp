#include "movie/display/edit_text_render.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace tintara::movie::display {

render::TextLayout layoutField(const EditText& text, render::GlyphCache& glyphs, bool deviceFonts) {
    const swf::Movie* movie = text.movie().get();
    render::FontLookup fonts = [movie](std::uint16_t id) -> const swf::FontCharacter* {
        const swf::Character* c = movie ? movie->character(id) : nullptr;
        return c ? std::get_if<swf::FontCharacter>(c) : nullptr;
    };
    render::EditTextOptions options;
    options.deviceFonts = deviceFonts;
    // The text is kept without its HTML; the field's definition says how it looks.
    swf::EditTextCharacter field = text.field;
    field.html = false;
    return render::layoutEditText(field, text.text(), fonts, glyphs, options);
}

namespace {

// An aliased border on an unrotated field: one-pixel runs along the box's
// pixel edges, the right side stopping a pixel short of the bottom and the
// bottom one short of the right, so the bottom-right corner stays open (as in
// the reference's pictures).
bool drawPixelBorder(QPainter& p, const QRectF& box, const QColor& colour) {
    if (p.worldTransform().type() > QTransform::TxScale) return false;
    const QRectF d = p.worldTransform().mapRect(box);
    // Clamped first: a hostile matrix may map the box far beyond any int.
    const auto pixel = [](double v) { return int(std::lround(std::clamp(v, -1e8, 1e8))); };
    const int x0 = pixel(d.left()), x1 = pixel(d.right()), y0 = pixel(d.top()), y1 = pixel(d.bottom());
    p.save();
    p.resetTransform();
    p.fillRect(QRect(QPoint(x0, y0), QPoint(x1, y0)), colour);      // top
    p.fillRect(QRect(QPoint(x0, y0), QPoint(x0, y1)), colour);      // left
    p.fillRect(QRect(QPoint(x1, y0), QPoint(x1, y1 - 1)), colour);  // right
    p.fillRect(QRect(QPoint(x0, y1), QPoint(x1 - 1, y1)), colour);  // bottom
    p.restore();
    return true;
}

void drawFrame(render::Layer& target, const EditText& text, const QTransform& m, const render::ColorTransform& cx,
               bool asMask, bool antialias) {
    if (!text.background && !text.field.border) return;
    const swf::Rect& b = text.field.bounds;
    const QRectF box(b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin);
    QPainter p;
    render::beginLayerPainter(p, target);
    p.setTransform(m, true);
    p.setRenderHint(QPainter::Antialiasing, antialias);
    const swf::Rgba white{255, 255, 255, 255};
    const QColor border = asMask ? render::toQColor(white) : cx.applyTo(text.borderColor);
    if (text.background) {
        p.setPen(Qt::NoPen);
        p.setBrush(asMask ? render::toQColor(white) : cx.applyTo(text.backgroundColor));
        p.drawRect(box);
    }
    if (!text.field.border || (!antialias && drawPixelBorder(p, box, border))) return;
    QPen pen(border, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
}

}  // namespace

void drawEditText(render::Layer& target, const EditText& text, const QTransform& m, const render::ColorTransform& cx,
                  bool asMask, double stageScale, render::GlyphCache& glyphs, bool deviceFonts,
                  bool antialias) {
    drawFrame(target, text, m, cx, asMask, antialias);
    render::TextLayout layout = layoutField(text, glyphs, deviceFonts);
    if (layout.glyphs.empty()) return;
    render::DrawContext ctx;
    ctx.matrix = m;
    ctx.colorTransform = cx;
    ctx.stageScale = stageScale;
    ctx.mask = asMask;
    ctx.antialias = antialias;
    // The text stays inside its box, as the reference player clips it.
    const swf::Rect& b = text.field.bounds;
    QPainter p;
    render::beginLayerPainter(p, target);
    p.setClipRect(m.mapRect(QRectF(b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin)), Qt::IntersectClip);
    render::drawText(p, layout, ctx);
}

}  // namespace tintara::movie::display
