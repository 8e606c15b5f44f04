/*
 * Derives a text field's starting format from its SWF definition and replaces the field's content
 * from plain text or HTML. The constructor fills newFormat before it loads the first text, because
 * setText and setHtmlText both lay their content on that format. Each of them clears rich_ and
 * fills it anew, so earlier formatting is lost. A bound variable's value takes the same path, with
 * field.html choosing the reader.
 */
#include "movie/display/edit_text.h"

#include <algorithm>

#include "movie/avm1/builtins/utf16_text.h"
#include "movie/display/html_text.h"

namespace tintara::movie::display {

TextFormat definitionFormat(const swf::Movie* movie, const swf::EditTextCharacter& def) {
    TextFormat f;
    f.font = "Times New Roman";
    f.bold = false;
    f.italic = false;
    if (def.fontClass) f.font = *def.fontClass;
    if (def.fontId && movie) {
        const swf::Character* c = movie->character(*def.fontId);
        if (const auto* font = c ? std::get_if<swf::FontCharacter>(c) : nullptr) {
            // Trailing NULs counted in the stored name are dropped, so that it compares equal to
            // the same name written without them.
            std::string name = font->name;
            while (!name.empty() && name.back() == '\0') name.pop_back();
            f.font = name;
            f.bold = font->bold;
            f.italic = font->italic;
        }
    }
    // Definition lengths are in twentieths: the fallback height of 240 gives size 12.
    f.size = def.fontHeight.value_or(240) / 20.0;
    const swf::Rgba c = def.textColor.value_or(swf::Rgba{0, 0, 0, 255});
    f.color = (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    f.underline = false;
    f.url = "";
    f.target = "";
    static const char* const kAlign[] = {"left", "right", "center", "justify"};
    // The mask keeps the index within the four entries.
    f.align = kAlign[def.align & 3];
    f.leftMargin = def.leftMargin / 20.0;
    f.rightMargin = def.rightMargin / 20.0;
    f.indent = def.indent / 20.0;
    f.leading = def.leading / 20.0;
    f.blockIndent = 0;
    f.bullet = false;
    f.tabStops = std::vector<double>{};
    f.kerning = false;
    f.letterSpacing = 0;
    f.display = "block";
    if (def.html) {
        // An HTML field's text says its own style: the defaults are plain. Its paragraphs are
        // left-aligned unless (from version 8) a first text kept the definition's alignment.
        f.bold = false;
        f.italic = false;
        if (!def.initialText || !movie || movie->header.version < 8) f.align = "left";
    }
    return f;
}

EditText::EditText(std::shared_ptr<const swf::Movie> movie, std::uint16_t id, const swf::EditTextCharacter& def)
    : DisplayObject(ObjectKind::EditText, std::move(movie), id), field(def), variable_(def.variableName),
      hadInitialText_(def.initialText.has_value()) {
    background = def.border;
    if (def.autoSize) autoSize = AutoSize::Left;
    antiAliasType = def.advancedAntiAlias ? "advanced" : "normal";
    static constexpr const char* kGridFit[] = {"none", "pixel", "subpixel"};
    gridFitType = kGridFit[std::min<std::uint8_t>(def.gridFit, 2)];
    sharpness = def.sharpness;
    thickness = def.thickness;
    // The movie parameter was moved into the base class, so the pointer is read back through the
    // accessor.
    newFormat = definitionFormat(this->movie().get(), def);
    if (def.initialText) {
        if (def.html) setHtmlText(*def.initialText);
        else setText(*def.initialText);
    }
}

std::string EditText::text() const { return avm1::fromUtf16(rich_.text()); }

void EditText::setText(std::string_view plain) {
    std::u16string s = avm1::toUtf16(plain);
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Skipping the '\r' of a pair leaves its '\n' to become the one paragraph end: "a\r\nb\n"
        // becomes "a\rb\r".
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') continue;
        out += s[i] == u'\n' ? u'\r' : s[i];
    }
    rich_.clear();
    rich_.append(out, newFormat);
}

void EditText::setHtmlText(std::string_view html) {
    rich_.clear();
    HtmlReading how;
    how.multiline = field.multiline;
    if (movie()) how.swfVersion = movie()->header.version;
    parseHtml(html, newFormat, how, rich_);
}

std::string EditText::htmlText() const { return field.html ? toHtml(rich_) : text(); }

void EditText::showVariableValue(const std::string& value) {
    // An equal value leaves rich_ and its formatting untouched; while nothing has been shown, even
    // an empty value goes through.
    if (shownValue_ && *shownValue_ == value) return;
    shownValue_ = value;
    if (field.html) setHtmlText(value);
    else setText(value);
}

}  // namespace tintara::movie::display
