/*
 * Implements the script properties of text fields and the layout arithmetic behind them. Each
 * getter and setter starts at fieldOf, which brings the bound variable's value into the field
 * before the property is read or written. Setters that change the text then go through
 * textChanged, which writes the variable back, refits an auto-sized box and pulls the scroll
 * position into range. Sizes are kept in twips, 20 to the pixel, and reach scripts in pixels.
 * Measurements such as textWidth and maxscroll are not stored: each read lays the text out again.
 */
#include "movie/display/text_field_properties.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/utf16_text.h"
#include "movie/avm1/convert.h"
#include "movie/display/clip_object.h"
#include "movie/display/display_classes.h"
#include "movie/display/edit_text_render.h"
#include "movie/display/script_bridge.h"

namespace tintara::movie::display {

namespace {

using avm1::NativeCall;
using avm1::Value;

// The field a property was read on, its bound text brought up to date; null for other objects.
EditText* fieldOf(NativeCall& c) {
    ClipObject* clip = asClip(c.thisObj);
    auto* t = clip ? dynamic_cast<EditText*>(clip->live()) : nullptr;
    if (t) refreshBoundText(clip->bridge(), *t);
    return t;
}
// Does not check for null, so call it only after fieldOf has returned a field for the same call.
ScriptBridge& bridgeOf(NativeCall& c) { return asClip(c.thisObj)->bridge(); }

// Each call does a full layout with an empty glyph cache. Take the result once and reuse it rather
// than calling this repeatedly in one method.
render::TextLayout layoutNow(const EditText& t) {
    render::GlyphCache glyphs;
    return layoutField(t, glyphs, false);  // metrics only
}

// The reference player's fields keep 2 pixels of gutter around their text.
constexpr std::int32_t kGutterTwips = 40;

// Packs red, green and blue into one number and drops alpha: 255, 128, 0 gives 16744448
// (0xFF8000).
double rgbOf(const swf::Rgba& c) { return double((c.r << 16) | (c.g << 8) | c.b); }
// Returns false and leaves `out` as it was when the value is not a finite number. Otherwise the
// low 24 bits count and alpha becomes 255, so -1 gives white.
bool toRgb(avm1::Vm& vm, const Value& v, swf::Rgba& out) {
    double d = vm.toNumber(v);
    if (!std::isfinite(d)) return false;
    auto rgb = static_cast<std::uint32_t>(avm1::toInt32(d));
    out = swf::Rgba{std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255};
    return true;
}

// Text changed by script: the bound variable hears it, an auto-sized box follows it, and the
// scroll position stays within the text.
void textChanged(NativeCall& c, EditText& t) {
    // Written back before anything else reads the field: fieldOf refreshes from the variable on
    // the next access and would otherwise bring the old text back. An HTML field shares its
    // markup, another field its plain text.
    if (!t.variable().empty()) {
        std::string v = t.field.html ? t.htmlText() : t.text();
        bridgeOf(c).writeBoundVariable(t, v);
        t.rememberShownValue(v);
    }
    // The box is fitted before the metrics are taken, because its height decides how many lines
    // are visible and so how far the text can scroll.
    fitTextFieldToText(t);
    ScrollMetrics m = scrollMetrics(t);
    t.scroll = std::clamp(t.scroll, 1, m.maxScroll);
}

Value getText(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? c.vm.makeString(t->text()) : Value();
}
Value setText(NativeCall& c) {
    if (EditText* t = fieldOf(c)) {
        t->setText(c.vm.toString(c.arg(0)).view());
        textChanged(c, *t);
    }
    return Value();
}
Value getHtmlText(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? c.vm.makeString(t->htmlText()) : Value();
}
Value setHtmlText(NativeCall& c) {
    if (EditText* t = fieldOf(c)) {
        std::string s(c.vm.toString(c.arg(0)).view());
        if (t->field.html) {
            // Before version 8, HTML paragraphs (and new text after them) are left-aligned.
            if (c.vm.swfVersion() < 8) t->newFormat.align = "left";
            t->setHtmlText(s);
        } else {
            // Without the html flag the markup is not parsed and shows as literal characters.
            t->setText(s);
        }
        textChanged(c, *t);
    }
    return Value();
}
// A field without a variable answers null, not undefined; undefined is kept for objects that are
// no text field.
Value getVariable(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    return t->variable().empty() ? Value(avm1::Null{}) : c.vm.makeString(t->variable());
}
Value setVariable(NativeCall& c) {
    if (EditText* t = fieldOf(c)) {
        const Value& v = c.arg(0);
        t->setVariable(v.isNullish() ? std::string() : std::string(c.vm.toString(v).view()));
        // Binding at once settles which side wins: a value already in the variable replaces the
        // text, while an unset variable is filled from the field's initial text.
        bindVariable(bridgeOf(c), *t);
    }
    return Value();
}
Value getLength(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(double(t->rich().size())) : Value();
}
Value getTextColor(NativeCall& c) {
    EditText* t = fieldOf(c);
    // Reads the colour at the first character, with newFormat as the fallback and 0 (black) when
    // no colour is set.
    return t ? Value(double(t->rich().formatAt(0, t->newFormat).color.value_or(0))) : Value();
}
// textColor colours all the text and the text to come.
Value setTextColor(NativeCall& c) {
    EditText* t = fieldOf(c);
    swf::Rgba rgb;
    if (!t || !toRgb(c.vm, c.arg(0), rgb)) return Value();
    t->field.textColor = rgb;
    // Carries a colour and nothing else, so the same value can be laid over both the format for
    // new text and the existing text.
    TextFormat f;
    f.color = std::uint32_t(rgbOf(rgb));
    t->newFormat.mergeFrom(f);
    t->rich().applyFormat(0, t->rich().size(), f);
    return Value();
}
Value getTextWidth(NativeCall& c) {
    EditText* t = fieldOf(c);
    // Rounds to a whole twip before converting to pixels: a width of 1234.4 twips reads as 61.7.
    return t ? Value(std::round(layoutNow(*t).textWidth) / 20) : Value();
}
Value getTextHeight(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(std::round(layoutNow(*t).textHeight) / 20) : Value();
}

Value getAutoSize(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    switch (t->autoSize) {
    case AutoSize::Left: return Value("left");
    case AutoSize::Center: return Value("center");
    case AutoSize::Right: return Value("right");
    case AutoSize::None: break;
    }
    return Value("none");
}
// true means "left", false "none", a side's name that side (in any case); anything else "none".
Value setAutoSize(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    const Value& v = c.arg(0);
    AutoSize a = AutoSize::None;
    if (v.isBool()) {
        a = v.asBool() ? AutoSize::Left : AutoSize::None;
    } else {
        std::string s(c.vm.toString(v).view());
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        if (s == "left") a = AutoSize::Left;
        if (s == "center") a = AutoSize::Center;
        if (s == "right") a = AutoSize::Right;
    }
    t->autoSize = a;
    // Takes effect immediately for a side. With None the fit returns at once, so the box keeps the
    // size it last had.
    fitTextFieldToText(*t);
    return Value();
}

// Makes a getter and setter pair for a boolean. EXPR is both read and assigned, so it must be an
// assignable expression on `t`. The setter refits the box because flags such as wordWrap,
// multiline and embedFonts can change the layout; for a field that is not auto-sized the fit does
// nothing.
#define TINTARA_FLAG(NAME, EXPR)                    \
    Value get##NAME(NativeCall& c) {                \
        EditText* t = fieldOf(c);                   \
        return t ? Value(bool(EXPR)) : Value();     \
    }                                               \
    Value set##NAME(NativeCall& c) {                \
        if (EditText* t = fieldOf(c)) {             \
            EXPR = c.vm.toBoolean(c.arg(0));        \
            fitTextFieldToText(*t);                 \
        }                                           \
        return Value();                             \
    }
TINTARA_FLAG(WordWrap, t->field.wordWrap)
TINTARA_FLAG(Multiline, t->field.multiline)
TINTARA_FLAG(Border, t->field.border)
TINTARA_FLAG(Background, t->background)
TINTARA_FLAG(Password, t->field.password)
TINTARA_FLAG(EmbedFonts, t->field.useOutlines)
TINTARA_FLAG(Html, t->field.html)
TINTARA_FLAG(CondenseWhite, t->condenseWhite)
TINTARA_FLAG(MouseWheelEnabled, t->mouseWheelEnabled)
#undef TINTARA_FLAG

Value getSelectable(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(!t->field.noSelect) : Value();
}
// The field stores the opposite sense, noSelect, so the value is inverted here and in the getter.
Value setSelectable(NativeCall& c) {
    if (EditText* t = fieldOf(c)) t->field.noSelect = !c.vm.toBoolean(c.arg(0));
    return Value();
}
Value getBorderColor(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(rgbOf(t->borderColor)) : Value();
}
Value setBorderColor(NativeCall& c) {
    // The result of toRgb can be ignored: a value that is not a number leaves the present colour
    // in place.
    if (EditText* t = fieldOf(c)) toRgb(c.vm, c.arg(0), t->borderColor);
    return Value();
}
Value getBackgroundColor(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(rgbOf(t->backgroundColor)) : Value();
}
Value setBackgroundColor(NativeCall& c) {
    if (EditText* t = fieldOf(c)) toRgb(c.vm, c.arg(0), t->backgroundColor);
    return Value();
}
Value getType(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(t->field.readOnly ? "dynamic" : "input") : Value();
}
// Only the two names (in any case) change the type.
Value setType(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    std::string s(c.vm.toString(c.arg(0)).view());
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    if (s == "dynamic") t->field.readOnly = true;
    if (s == "input") t->field.readOnly = false;
    return Value();
}
Value getMaxChars(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    // An unset limit and a limit of 0 both read as null.
    return t->field.maxLength && *t->field.maxLength ? Value(double(*t->field.maxLength)) : Value(avm1::Null{});
}
Value setMaxChars(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    double d = c.vm.toNumber(c.arg(0));
    if (!std::isfinite(d) || d <= 0) {
        t->field.maxLength.reset();
    } else {
        // Capped before the cast so that it fits 16 bits: 70000 becomes 65535. Fractions are cut,
        // so 12.9 becomes 12.
        t->field.maxLength = static_cast<std::uint16_t>(std::min(d, 65535.0));
    }
    return Value();
}

Value getScroll(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(double(t->scroll)) : Value();
}
// The line is counted from 0 in 32 bits before the clamp, so the lowest integer wraps to the top.
Value setScroll(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    const auto line = static_cast<std::int32_t>(static_cast<std::uint32_t>(c.vm.toInt32(c.arg(0))) - 1u);
    t->scroll = std::clamp(line, 0, scrollMetrics(*t).maxScroll - 1) + 1;
    return Value();
}
Value getMaxScroll(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(double(scrollMetrics(*t).maxScroll)) : Value();
}
Value getBottomScroll(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    ScrollMetrics m = scrollMetrics(*t);
    // The last line in view: with 10 lines, 4 visible and scroll 3 this is 6. The minimum matters
    // when the text is shorter than the box.
    return double(std::min(m.lines, t->scroll + m.visible - 1));
}
Value getHScroll(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(double(t->hscroll)) : Value();
}
Value setHScroll(NativeCall& c) {
    // Horizontal scroll is in pixels counted from 0, unlike the vertical one, which counts lines
    // from 1.
    if (EditText* t = fieldOf(c)) t->hscroll = std::clamp(c.vm.toInt32(c.arg(0)), 0, scrollMetrics(*t).maxHScroll);
    return Value();
}
Value getMaxHScroll(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(double(scrollMetrics(*t).maxHScroll)) : Value();
}

Value getRestrict(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    return t->restrict ? c.vm.makeString(*t->restrict) : Value(avm1::Null{});
}
// An empty string or null lets every character through.
Value setRestrict(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    const Value& v = c.arg(0);
    std::string s = v.isNullish() ? std::string() : std::string(c.vm.toString(v).view());
    t->restrict = s.empty() ? std::nullopt : std::optional<std::string>(s);
    return Value();
}
Value getTabIndex(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    return t->tabIndex ? Value(*t->tabIndex) : Value();
}
Value setTabIndex(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    const Value& v = c.arg(0);
    // Only undefined clears the index. Null goes through the integer conversion like other values.
    if (v.isUndefined()) t->tabIndex.reset();
    else t->tabIndex = double(c.vm.toInt32(v));
    return Value();
}
Value getStyleSheet(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    // The style sheet lives on the script object and not in the EditText, so a field without a
    // script object has none to return.
    return t->scriptObject && t->scriptObject->findStored("__styleSheet", true) ? c.vm.get(t->scriptObject, "__styleSheet")
                                                                                : Value();
}
Value setStyleSheet(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t || !t->scriptObject) return Value();
    // Stored with kDontEnum so that this internal name stays out of a script's for..in over the
    // field.
    t->scriptObject->define("__styleSheet", c.arg(0), avm1::prop::kDontEnum);
    return Value();
}

Value getAntiAliasType(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? c.vm.makeString(t->antiAliasType) : Value();
}
Value setAntiAliasType(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    std::string s(c.vm.toString(c.arg(0)).view());
    // The comparison is case-sensitive, unlike that of type and autoSize, and an unknown name
    // leaves the present setting unchanged.
    if (s == "normal" || s == "advanced") t->antiAliasType = s;
    return Value();
}
Value getGridFitType(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? c.vm.makeString(t->gridFitType) : Value();
}
Value setGridFitType(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    std::string s(c.vm.toString(c.arg(0)).view());
    if (s == "none" || s == "pixel" || s == "subpixel") t->gridFitType = s;
    return Value();
}
// Sharpness and thickness keep the number given, out of range or not a number too.
Value getSharpness(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(t->sharpness) : Value();
}
Value setSharpness(NativeCall& c) {
    EditText* t = fieldOf(c);
    double d = c.vm.toNumber(c.arg(0));
    if (t) t->sharpness = d;
    return Value();
}
Value getThickness(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(t->thickness) : Value();
}
Value setThickness(NativeCall& c) {
    EditText* t = fieldOf(c);
    double d = c.vm.toNumber(c.arg(0));
    if (t) t->thickness = d;
    return Value();
}

// Enumerable, as the reference player lists them (for..in shows the newest first).
constexpr std::uint32_t kFlags = avm1::prop::kDontDelete;
constexpr std::uint32_t kFlash8 = avm1::prop::kDontDelete | avm1::prop::kOnlySwf8Up;

constexpr avm1::NativeProperty kFlash8Properties[] = {
    {"gridFitType", getGridFitType, setGridFitType, kFlash8},
    {"antiAliasType", getAntiAliasType, setAntiAliasType, kFlash8},
    {"thickness", getThickness, setThickness, kFlash8},
    {"sharpness", getSharpness, setSharpness, kFlash8},
};

// The order of the rows is visible to scripts, since for..in lists the newest first: styleSheet
// comes before scroll. A null setter marks the values computed from the text or its layout, which
// scripts can read but not assign.
constexpr avm1::NativeProperty kProperties[] = {
    {"scroll", getScroll, setScroll, kFlags},
    {"maxscroll", getMaxScroll, nullptr, kFlags},
    {"borderColor", getBorderColor, setBorderColor, kFlags},
    {"backgroundColor", getBackgroundColor, setBackgroundColor, kFlags},
    {"textColor", getTextColor, setTextColor, kFlags},
    {"tabIndex", getTabIndex, setTabIndex, kFlags},
    {"autoSize", getAutoSize, setAutoSize, kFlags},
    {"text", getText, setText, kFlags},
    {"type", getType, setType, kFlags},
    {"htmlText", getHtmlText, setHtmlText, kFlags},
    {"variable", getVariable, setVariable, kFlags},
    {"hscroll", getHScroll, setHScroll, kFlags},
    {"maxhscroll", getMaxHScroll, nullptr, kFlags},
    {"maxChars", getMaxChars, setMaxChars, kFlags},
    {"embedFonts", getEmbedFonts, setEmbedFonts, kFlags},
    {"html", getHtml, setHtml, kFlags},
    {"border", getBorder, setBorder, kFlags},
    {"background", getBackground, setBackground, kFlags},
    {"wordWrap", getWordWrap, setWordWrap, kFlags},
    {"password", getPassword, setPassword, kFlags},
    {"multiline", getMultiline, setMultiline, kFlags},
    {"selectable", getSelectable, setSelectable, kFlags},
    {"length", getLength, nullptr, kFlags},
    {"bottomScroll", getBottomScroll, nullptr, kFlags},
    {"textWidth", getTextWidth, nullptr, kFlags},
    {"textHeight", getTextHeight, nullptr, kFlags},
    {"restrict", getRestrict, setRestrict, kFlags},
    {"condenseWhite", getCondenseWhite, setCondenseWhite, kFlags},
    {"mouseWheelEnabled", getMouseWheelEnabled, setMouseWheelEnabled, kFlags},
    {"styleSheet", getStyleSheet, setStyleSheet, kFlags},
};

}  // namespace

void defineTextFieldProperties(avm1::Realm& realm, avm1::Object* proto) {
    realm.defineProperties(proto, kFlash8Properties);
    // Has to run before the lookup of "filters" below, which finds nothing to change until that
    // property is defined.
    defineFlash8DisplayProperties(realm, proto);
    // A text field lists its filters among its own properties.
    if (avm1::Property* p = proto->findStored("filters", true)) p->flags &= ~avm1::prop::kDontEnum;
    realm.defineProperties(proto, kProperties);
}

// Joins a field to its variable in one of two directions. A variable with a value overwrites the
// text; an unset one receives the field's initial text. Without a variable name nothing happens.
void bindVariable(ScriptBridge& bridge, EditText& t) {
    if (t.variable().empty()) return;
    if (bridge.readBoundVariable(t).isUndefined()) {
        // A variable without a value takes the field's first text (a field without one leaves it unset).
        if (!t.field.initialText) return;
        if (t.field.html) t.setHtmlText(*t.field.initialText);
        else t.setText(*t.field.initialText);
        // The text is read back from the field instead of passing on initialText, so the variable
        // holds the form the field itself reports.
        std::string v = t.field.html ? t.htmlText() : t.text();
        bridge.writeBoundVariable(t, v);
        t.rememberShownValue(v);
        return;
    }
    refreshBoundText(bridge, t);
}

// Copies the variable's value into the field. Since fieldOf calls this on each property access,
// the early returns matter: no variable, or one without a value, leaves the text alone.
void refreshBoundText(ScriptBridge& bridge, EditText& t) {
    if (t.variable().empty()) return;
    Value v = bridge.readBoundVariable(t);
    if (v.isUndefined()) return;
    // An object shows as the text it gave when it became the value (not again on each look).
    const void* identity = v.objectOrNull();
    if (identity && identity == t.shownObject) return;
    // Set before toString, which can run a script's own method: if that reads this field again,
    // the nested call sees the same object and returns. A primitive value stores null here, so an
    // object that comes back later is converted afresh.
    t.shownObject = identity;
    t.showVariableValue(std::string(bridge.vm().toString(v).view()));
}

ScrollMetrics scrollMetrics(const EditText& t) {
    render::TextLayout l = layoutNow(t);
    ScrollMetrics m;
    // At least one line is assumed, which keeps the division below valid and maxScroll at 1 or
    // more for an empty field.
    m.lines = std::max(1, l.lineCount);
    const double lineHeight = l.textHeight / m.lines;
    const double room = (t.field.bounds.yMax - t.field.bounds.yMin) - 2 * kGutterTwips;
    // Lines are taken as equally high. A box of 1040 twips leaves 960 inside the gutters; 10 lines
    // totalling 2400 are 240 each, so 4 are visible and maxScroll is 7. The tiny addition stops
    // rounding error from losing a line that fits exactly. With no line height, all lines count as
    // visible.
    m.visible = lineHeight > 0 ? std::max(1, int(std::floor((room + 1e-6) / lineHeight))) : m.lines;
    m.maxScroll = std::max(1, m.lines - m.visible + 1);
    const double width = (t.field.bounds.xMax - t.field.bounds.xMin) - 2 * kGutterTwips;
    // The overflow in twips is rounded up to whole pixels so the last part can be reached: 415
    // twips gives 21. Wrapped text does not scroll sideways.
    m.maxHScroll = t.field.wordWrap ? 0 : std::max(0, int(std::ceil((l.textWidth - width) / 20)));
    return m;
}

// An auto-sized field fits its box to its text: the width (unless it wraps) about the side
// it is anchored to, and the height downwards. A right or centre anchor moves the field
// itself (its _x changes), the box keeps its origin. Without text only the gutters remain.
void fitTextFieldToText(EditText& t) {
    if (t.autoSize == AutoSize::None) return;
    render::TextLayout l = layoutNow(t);
    const bool empty = t.rich().text().empty();
    swf::Rect& b = t.field.bounds;
    // A wrapping field keeps its width, because that width decides where the lines break; its
    // height is still fitted below.
    if (!t.field.wordWrap) {
        auto w = static_cast<std::int32_t>(std::ceil(empty ? 0 : l.textWidth)) + 2 * kGutterTwips +
                 t.field.leftMargin + t.field.rightMargin;
        const double old = double(b.xMax) - b.xMin;
        double shift = 0;
        // The shift keeps the anchored side in place. Shrinking from 2000 to 1600 twips moves a
        // right-anchored field by 400 and a centred one by 200; a left anchor needs no shift.
        if (t.autoSize == AutoSize::Right) shift = old - w;
        if (t.autoSize == AutoSize::Center) shift = (old - w) / 2;
        b.xMax = b.xMin + w;
        if (shift != 0) {
            auto move = [](std::int32_t v, double by) {
                return static_cast<std::int32_t>(std::clamp(std::round(v + by), -2e9, 2e9));
            };
            // The shift is measured in the field's own coordinates, so the matrix turns it into
            // the parent's: with a horizontal scale of 2, 400 becomes 800. The clamp in `move`
            // keeps the cast within 32 bits.
            t.matrix.tx = move(t.matrix.tx, shift * t.matrix.a);
            t.matrix.ty = move(t.matrix.ty, shift * t.matrix.b);
        }
    }
    b.yMax = b.yMin + static_cast<std::int32_t>(std::ceil(empty ? 0 : l.textHeight)) + 2 * kGutterTwips;
}

// Handles _width and _height by resizing the box, leaving the matrix alone so the text is not
// stretched. The return value tells whether the name was one of these two, not whether the size
// changed.
bool setTextFieldBoxProperty(avm1::Vm& vm, EditText& t, std::string_view name, const avm1::Value& value) {
    // Only `name` is lowered before comparing, so the names passed to this helper must be in lower
    // case.
    auto is = [&](std::string_view n) {
        return name.size() == n.size() && std::equal(name.begin(), name.end(), n.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    const bool horizontal = is("_width");
    if (!horizontal && !is("_height")) return false;
    double d = vm.toNumber(value);
    // A negative or non-finite size is ignored, yet still answers true because the property was
    // recognised.
    if (!std::isfinite(d) || d < 0) return true;
    // Pixels to twips, capped before the cast: 100.5 becomes 2010.
    auto twips = static_cast<std::int32_t>(std::min(std::round(d * 20), 1e9));
    swf::Rect& b = t.field.bounds;
    if (horizontal) {
        b.xMax = b.xMin + twips;
    } else {
        b.yMax = b.yMin + twips;
    }
    return true;
}

}  // namespace tintara::movie::display
