#include "movie/display/edit_text_render.h"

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

void drawFrame(render::Layer& target, const EditText& text, const QTransform& m, const render::ColorTransform& cx,
               bool asMask, bool antialias) {
    if (!text.background && !text.field.border) return;
    const swf::Rect& b = text.field.bounds;
    QPainter p;
    render::beginLayerPainter(p, target);
    p.setTransform(m, true);
    p.setRenderHint(QPainter::Antialiasing, antialias);
    const swf::Rgba white{255, 255, 255, 255};
    if (text.field.border) {
        QPen pen(asMask ? render::toQColor(white) : cx.applyTo(text.borderColor), 1);
        pen.setCosmetic(true);
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
    if (text.background) {
        p.setBrush(asMask ? render::toQColor(white) : cx.applyTo(text.backgroundColor));
    } else {
        p.setBrush(Qt::NoBrush);
    }
    p.drawRect(QRectF(b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin));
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
