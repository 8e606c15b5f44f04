#pragma once

// Text: static text records and the layout of edit text fields, both turned
// into positioned glyph outlines that drawText paints.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QPainter>

#include "movie/render/compiled_shape.h"
#include "movie/render/shape_painter.h"
#include "movie/swf/movie.h"

namespace tintara::movie::render {

using FontLookup = std::function<const swf::FontCharacter*(std::uint16_t id)>;

// Compiled glyph outlines of embedded fonts, made on first use.
class GlyphCache {
public:
    const CompiledShape* glyph(const swf::FontCharacter& font, std::uint32_t index);

private:
    std::map<std::pair<const swf::FontCharacter*, std::uint32_t>, CompiledShape> glyphs_;
};

struct PlacedGlyph {
    const CompiledShape* outline = nullptr;  // in its font's EM square
    double x = 0, y = 0;                     // baseline origin, twips in the text's space
    double scale = 0;                        // twips per EM unit (height / EM square)
    swf::Rgba color;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    double textWidth = 0, textHeight = 0;  // twips: the widest line, and all lines with their leading
    int lineCount = 0;
};

// The glyphs of a DefineText: its records' fonts, heights, colours, offsets and advances.
TextLayout layoutStaticText(const swf::TextCharacter& text, const FontLookup& fonts, GlyphCache& glyphs);

struct EditTextOptions {
    bool deviceFonts = true;  // false: fields without embedded outlines draw no glyphs (metrics remain)
};

// Lays a field's text out in its bounds: alignment (left, right, centre,
// justify), margins, indent, leading, word wrap and multiline. HTML text is
// reduced to its text and line breaks.
TextLayout layoutEditText(const swf::EditTextCharacter& field, const std::string& utf8Text, const FontLookup& fonts,
                          GlyphCache& glyphs, const EditTextOptions& options = {});

// Paints laid-out glyphs with the context's matrix (text twips to pixels) and colour transform.
void drawText(QPainter& painter, const TextLayout& layout, const DrawContext& context);

// The field's border and background (drawn before its text when the field has a border).
void drawEditTextFrame(QPainter& painter, const swf::EditTextCharacter& field, const DrawContext& context);

// Plain text of an HTML text value: tags dropped, <br> and paragraph ends as line breaks, entities decoded.
std::string htmlToPlainText(const std::string& html);

}  // namespace tintara::movie::render
