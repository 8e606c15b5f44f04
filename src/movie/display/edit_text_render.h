#pragma once

// Edit text fields laid out and drawn with the renderer's text code: the
// field's current settings and text, the fonts of its movie.

#include <QTransform>

#include "movie/display/edit_text.h"
#include "movie/render/layer.h"
#include "movie/render/text_layout.h"

namespace tintara::movie::display {

render::TextLayout layoutField(const EditText& text, render::GlyphCache& glyphs, bool deviceFonts);

// Draws the field (background, border, text) with `m` taking its twips to the layer's pixels.
void drawEditText(render::Layer& target, const EditText& text, const QTransform& m, const render::ColorTransform& cx,
                  bool asMask, double stageScale, render::GlyphCache& glyphs, bool deviceFonts,
                  bool antialias = true);

}  // namespace tintara::movie::display
