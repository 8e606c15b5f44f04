/*
 * Turns text into positioned glyph outlines in twips and paints them through drawShape. Static
 * text takes its positions from its records; an edit field is decoded, split into paragraphs and
 * words, wrapped and aligned here. Both paths end in a TextLayout, whose glyphs hold plain
 * pointers to outlines from the GlyphCache or the device font, so these must outlive the layout. A
 * field's metrics and outlines come from one Face, so a line is measured with the same advances
 * that later place its glyphs. For a bordered field, drawEditTextFrame goes before drawText, as
 * its white box would cover the text.
 */
#include "movie/render/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "movie/render/device_font.h"
#include "movie/render/fill_brush.h"

namespace tintara::movie::render {

namespace {

constexpr double kGutter = 40;  // twips: the 2-pixel inset of a field's text from its bounds

// Bad input does not stop the decoding: a wrong lead byte, a sequence cut off by the end or a
// wrong continuation byte gives U+FFFD and moves on by one byte, so decoding picks up again at the
// next lead byte.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + std::size_t(extra) >= s.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 5, 4 or 3 of them for one, two or
        // three further bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        i += ok ? std::size_t(extra) + 1 : 1;
    }
    return out;
}

// Where the glyphs of one face come from, in EM units.
struct Face {
    const swf::FontCharacter* font = nullptr;  // embedded, or
    DeviceFont* device = nullptr;              // the bundled font
    GlyphCache* cache = nullptr;
    std::map<char32_t, std::uint32_t> codes;   // embedded: character code to glyph index

    double em() const { return font ? font->emSquare() : DeviceFont::kEmSquare; }
    double ascent() const {
        if (font && font->hasLayout) return font->ascent;
        if (device) return device->ascent();
        return em() * 0.9;
    }
    double descent() const {
        if (font && font->hasLayout) return font->descent;
        if (device) return device->descent();
        return em() * 0.22;
    }
    const CompiledShape* outline(char32_t c) const {
        if (font) {
            auto it = codes.find(c);
            return it == codes.end() ? nullptr : cache->glyph(*font, it->second);
        }
        return device ? device->glyph(c) : nullptr;
    }
    // Must agree with outline() on what is missing: a code the embedded font lacks has no outline
    // and no width, so it leaves no gap in the line.
    double advance(char32_t c) const {
        if (font) {
            auto it = codes.find(c);
            if (it == codes.end()) return 0;
            const swf::Glyph& g = font->glyphs[it->second];
            if (font->hasLayout) return g.advance;
            const CompiledShape* shape = cache->glyph(*font, it->second);
            return shape ? shape->bounds.right() : 0;  // no layout data: the outline's width
        }
        if (device) return device->advance(c);
        return c == U' ' ? em() * 0.32 : em() * 0.55;  // no font here: plausible metrics
    }
};

struct Word {
    std::u32string text;
    double width = 0;
};

}  // namespace

// Returns null for an index past the font's end. The font's address is part of the key, so a font
// must stay where it is while the cache is in use. Map nodes do not move when others are added,
// which keeps earlier pointers valid as the cache grows.
const CompiledShape* GlyphCache::glyph(const swf::FontCharacter& font, std::uint32_t index) {
    if (index >= font.glyphs.size()) return nullptr;
    const auto key = std::make_pair(&font, index);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) it = glyphs_.emplace(key, compileGlyph(font.glyphs[index].shape)).first;
    return &it->second;
}

// Font, height, colour and position persist from record to record, since a record sets just what
// changes; one without an x offset goes on where the last one stopped. textHeight stays 0 here,
// and lineCount is the number of records.
TextLayout layoutStaticText(const swf::TextCharacter& text, const FontLookup& fonts, GlyphCache& glyphs) {
    TextLayout layout;
    const swf::FontCharacter* font = nullptr;
    double height = 0, x = 0, y = 0;
    swf::Rgba color{0, 0, 0, 255};
    for (const auto& record : text.records) {
        // A new font id that finds no font clears the old one: the glyphs are then left out, but x
        // still moves by their advances.
        if (record.fontId) font = fonts ? fonts(*record.fontId) : nullptr;
        if (record.height) height = *record.height;
        if (record.color) color = *record.color;
        if (record.xOffset) x = *record.xOffset;
        if (record.yOffset) y = *record.yOffset;
        for (const auto& entry : record.glyphs) {
            if (font) {
                if (const CompiledShape* outline = glyphs.glyph(*font, entry.index))
                    layout.glyphs.push_back(PlacedGlyph{outline, x, y, height / font->emSquare(), color});
            }
            x += entry.advance;
        }
        layout.textWidth = std::max(layout.textWidth, x);
        ++layout.lineCount;
    }
    return layout;
}

std::string htmlToPlainText(const std::string& html) {
    std::string out;
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const std::size_t end = html.find('>', i);
            if (end == std::string::npos) break;
            std::string tag = html.substr(i + 1, end - i - 1);
            std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
            if (tag.rfind("br", 0) == 0 || tag == "/p" || tag == "/li") out += '\n';
            i = end + 1;
        } else if (html[i] == '&') {
            static const std::pair<const char*, const char*> entities[] = {
                {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\xC2\xA0"}};
            bool matched = false;
            // The decoded character is not scanned again, so an escaped ampersand followed by
            // "lt;" stays as text. An entity not listed here is kept as written.
            for (const auto& [name, value] : entities)
                if (html.compare(i, std::strlen(name), name) == 0) {
                    out += value;
                    i += std::strlen(name);
                    matched = true;
                    break;
                }
            if (!matched) out += html[i++];
        } else {
            out += html[i++];
        }
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();  // the last paragraph's end is no new line
    return out;
}

TextLayout layoutEditText(const swf::EditTextCharacter& field, const std::string& utf8Text, const FontLookup& fonts,
                          GlyphCache& glyphs, const EditTextOptions& options) {
    Face face;
    face.cache = &glyphs;
    const swf::FontCharacter* font = field.fontId && fonts ? fonts(*field.fontId) : nullptr;
    if (font && field.useOutlines && !font->glyphs.empty()) {
        face.font = font;
        for (std::uint32_t i = 0; i < font->glyphs.size(); ++i) face.codes.emplace(font->glyphs[i].code, i);
    } else {
        face.device = DeviceFont::instance();
    }
    const bool drawGlyphs = face.font || options.deviceFonts;

    const double height = field.fontHeight.value_or(240);
    const double scale = height / face.em();
    const swf::Rgba color = field.textColor.value_or(swf::Rgba{0, 0, 0, 255});
    const double ascent = face.ascent() * scale, descent = face.descent() * scale;
    const double lineHeight = ascent + descent + field.leading;
    const double left = field.bounds.xMin + kGutter + field.leftMargin;
    const double width = (field.bounds.xMax - field.bounds.xMin) - 2 * kGutter - field.leftMargin - field.rightMargin;

    std::u32string text = decodeUtf8(field.html ? htmlToPlainText(utf8Text) : utf8Text);
    if (field.password) std::fill(text.begin(), text.end(), U'*');

    // Break into paragraphs, then lines of words.
    struct Line {
        std::vector<Word> words;
        double width = 0;
        bool paragraphEnd = false;
        bool first = false;
    };
    std::vector<Line> lines;
    auto measure = [&](const std::u32string& s) {
        double w = 0;
        for (char32_t c : s) w += face.advance(c) * scale;
        return w;
    };
    const double spaceWidth = face.advance(U' ') * scale;
    // Starts with one paragraph, so empty text still yields one line and its height.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : text) {
        if (c == U'\r' || c == U'\n') {
            if (field.multiline) paragraphs.emplace_back();
            continue;  // a single-line field shows its lines run together
        }
        paragraphs.back().push_back(c);
    }
    for (const auto& para : paragraphs) {
        Line line;
        line.first = true;
        std::u32string word;
        std::vector<Word> words;
        // The index runs one past the end so that the end closes the last word as a space would.
        // Two spaces in a row give an empty word of no width between them, which keeps both gaps.
        for (std::size_t i = 0; i <= para.size(); ++i) {
            if (i == para.size() || para[i] == U' ') {
                words.push_back(Word{word, measure(word)});
                word.clear();
            } else {
                word.push_back(para[i]);
            }
        }
        for (const Word& w : words) {
            const double indent = line.first ? field.indent : 0;
            const double added = (line.words.empty() ? 0 : spaceWidth) + w.width;
            // The first word of a line is taken even when it is too wide, as words are not split;
            // without that test it would leave an empty line before it. With a width of 1000, no
            // indent, a space of 60 and 700 used, a word of 250 needs 1010 and wraps.
            if (field.wordWrap && !line.words.empty() && indent + line.width + added > width) {
                lines.push_back(std::move(line));
                line = Line{};
            }
            line.width += (line.words.empty() ? 0 : spaceWidth) + w.width;
            line.words.push_back(w);
        }
        line.paragraphEnd = true;
        lines.push_back(std::move(line));
    }

    TextLayout layout;
    double baseline = field.bounds.yMin + kGutter + ascent;
    for (const Line& line : lines) {
        const double indent = line.first ? field.indent : 0;
        const double free = std::max(0.0, width - indent - line.width);
        double x = left + indent;
        double gap = spaceWidth;
        switch (field.align) {
        case 1: x += free; break;
        case 2: x += free / 2; break;
        case 3:
            // Justified text spreads the free space over the gaps: 300 twips free and four words
            // widen each of three gaps by 100. A paragraph's last line keeps normal gaps, and a
            // single word has no gap to divide by.
            if (!line.paragraphEnd && line.words.size() > 1) gap += free / double(line.words.size() - 1);
            break;
        default: break;
        }
        for (std::size_t w = 0; w < line.words.size(); ++w) {
            if (w > 0) x += gap;
            for (char32_t c : line.words[w].text) {
                if (drawGlyphs)
                    if (const CompiledShape* outline = face.outline(c))
                        layout.glyphs.push_back(PlacedGlyph{outline, x, baseline, scale, color});
                x += face.advance(c) * scale;
            }
        }
        layout.textWidth = std::max(layout.textWidth, indent + line.width);
        layout.textHeight += lineHeight;
        baseline += lineHeight;
    }
    layout.lineCount = int(lines.size());
    return layout;
}

void drawText(QPainter& painter, const TextLayout& layout, const DrawContext& context) {
    for (const PlacedGlyph& g : layout.glyphs) {
        DrawContext ctx = context;
        // Qt applies the left factor first: the glyph is scaled and moved to its baseline, then
        // goes through the text's matrix. With scale 0.25 at (100, 300), the EM point (512, -1024)
        // lands on (228, 44) before that matrix.
        ctx.matrix = QTransform(g.scale, 0, 0, g.scale, g.x, g.y) * context.matrix;
        ctx.glyphColor = g.color;
        drawShape(painter, *g.outline, ctx);
    }
}

void drawEditTextFrame(QPainter& painter, const swf::EditTextCharacter& field, const DrawContext& context) {
    if (!field.border) return;
    const QRectF box(field.bounds.xMin, field.bounds.yMin, field.bounds.xMax - field.bounds.xMin,
                     field.bounds.yMax - field.bounds.yMin);
    painter.save();
    painter.setTransform(context.matrix, true);
    painter.setRenderHint(QPainter::Antialiasing, context.antialias);
    QPen pen(solidBrush(swf::Rgba{0, 0, 0, 255}, context.colorTransform), 1);
    // A cosmetic pen stays one pixel wide at any scale; otherwise its width of 1 would be one
    // twip.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(solidBrush(swf::Rgba{255, 255, 255, 255}, context.colorTransform));
    painter.drawRect(box);
    painter.restore();
}

}  // namespace tintara::movie::render
