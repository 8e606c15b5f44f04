#include "movie/display/text_field_properties.h"

#include "movie/avm1/builtins/utf16_text.h"
#include "movie/display/script_bridge.h"

#include <cctype>
#include <cmath>
#include <string>

#include "movie/display/edit_text_render.h"

namespace tintara::movie::display {

namespace {

using avm1::Value;

struct Ctx {
    ScriptBridge& bridge;
    EditText& t;
    avm1::Vm& vm;
};

using Getter = Value (*)(Ctx&);
using Setter = void (*)(Ctx&, const Value&);

// Text as the field shows it: a bound variable's value wins over the stored text.
const std::string& currentText(Ctx& c) {
    if (!c.t.variable().empty()) {
        Value v = c.bridge.readBoundVariable(c.t);
        if (!v.isUndefined()) c.t.setText(std::string(c.vm.toString(v).view()));
    }
    return c.t.text();
}

std::string escapeHtml(std::string_view s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += ch;
        }
    }
    return out;
}

double rgbOf(const swf::Rgba& c) { return double((c.r << 16) | (c.g << 8) | c.b); }
bool toRgb(Ctx& c, const Value& v, swf::Rgba& out) {
    double d = c.vm.toNumber(v);
    if (!std::isfinite(d)) return false;
    auto rgb = static_cast<std::uint32_t>(static_cast<std::int64_t>(d));
    out = swf::Rgba{std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255};
    return true;
}

render::TextLayout layoutNow(Ctx& c) {
    currentText(c);
    render::GlyphCache glyphs;
    return layoutField(c.t, glyphs, false);  // metrics only
}

// The reference player's fields keep 2 pixels of gutter around their text.
constexpr std::int32_t kGutterTwips = 40;

// An auto-sized field fits its box to its text: the width (unless it wraps) about the side
// it is anchored to, and the height downwards.
void fitToText(Ctx& c) {
    if (c.t.autoSize == AutoSize::None) return;
    render::TextLayout l = layoutNow(c);
    swf::Rect& b = c.t.field.bounds;
    if (!c.t.field.wordWrap) {
        auto w = static_cast<std::int32_t>(std::ceil(l.textWidth)) + 2 * kGutterTwips + c.t.field.leftMargin +
                 c.t.field.rightMargin;
        switch (c.t.autoSize) {
        case AutoSize::Left: b.xMax = b.xMin + w; break;
        case AutoSize::Right: b.xMin = b.xMax - w; break;
        case AutoSize::Center: {
            std::int32_t mid = b.xMin + (b.xMax - b.xMin) / 2;
            b.xMin = mid - w / 2;
            b.xMax = b.xMin + w;
            break;
        }
        case AutoSize::None: break;
        }
    }
    b.yMax = b.yMin + static_cast<std::int32_t>(std::ceil(l.textHeight)) + 2 * kGutterTwips;
}

Value getText(Ctx& c) { return c.vm.makeString(c.t.field.html ? render::htmlToPlainText(currentText(c)) : currentText(c)); }
void storeText(Ctx& c, std::string s) {
    c.t.setText(s);
    if (!c.t.variable().empty()) c.bridge.writeBoundVariable(c.t, s);
    fitToText(c);
}
void setText(Ctx& c, const Value& v) {
    std::string s(c.vm.toString(v).view());
    storeText(c, c.t.field.html ? escapeHtml(s) : s);
}
Value getHtmlText(Ctx& c) { return c.vm.makeString(currentText(c)); }
void setHtmlText(Ctx& c, const Value& v) { storeText(c, std::string(c.vm.toString(v).view())); }
Value getHtml(Ctx& c) { return c.t.field.html; }
void setHtml(Ctx& c, const Value& v) { c.t.field.html = c.vm.toBoolean(v); }
Value getVariable(Ctx& c) { return c.t.variable().empty() ? Value(avm1::Null{}) : c.vm.makeString(c.t.variable()); }
void setVariable(Ctx& c, const Value& v) {
    c.t.setVariable(v.isNullish() ? std::string() : std::string(c.vm.toString(v).view()));
}
Value getLength(Ctx& c) { return double(avm1::utf16Length(c.t.plainText())); }
Value getTextColor(Ctx& c) { return rgbOf(c.t.field.textColor.value_or(swf::Rgba{0, 0, 0, 255})); }
void setTextColor(Ctx& c, const Value& v) {
    swf::Rgba rgb;
    if (toRgb(c, v, rgb)) c.t.field.textColor = rgb;
}
Value getTextWidth(Ctx& c) { return std::round(layoutNow(c).textWidth) / 20; }
Value getTextHeight(Ctx& c) { return std::round(layoutNow(c).textHeight) / 20; }

Value getAutoSize(Ctx& c) {
    switch (c.t.autoSize) {
    case AutoSize::Left: return Value("left");
    case AutoSize::Center: return Value("center");
    case AutoSize::Right: return Value("right");
    case AutoSize::None: break;
    }
    return Value("none");
}
// true means "left", a name its side, anything else "none".
void setAutoSize(Ctx& c, const Value& v) {
    AutoSize a = AutoSize::None;
    if (v.isBool()) {
        a = v.asBool() ? AutoSize::Left : AutoSize::None;
    } else if (v.isString()) {
        std::string_view s = v.asString().view();
        if (s == "left") a = AutoSize::Left;
        if (s == "center") a = AutoSize::Center;
        if (s == "right") a = AutoSize::Right;
    }
    c.t.autoSize = a;
    fitToText(c);
}

#define TINTARA_FLAG(NAME, EXPR)                                        \
    Value get##NAME(Ctx& c) { return bool(EXPR); }                      \
    void set##NAME(Ctx& c, const Value& v) {                           \
        EXPR = c.vm.toBoolean(v);                                       \
        fitToText(c);                                                   \
    }
TINTARA_FLAG(WordWrap, c.t.field.wordWrap)
TINTARA_FLAG(Multiline, c.t.field.multiline)
TINTARA_FLAG(Border, c.t.field.border)
TINTARA_FLAG(Background, c.t.background)
TINTARA_FLAG(Password, c.t.field.password)
TINTARA_FLAG(EmbedFonts, c.t.field.useOutlines)
#undef TINTARA_FLAG

Value getSelectable(Ctx& c) { return !c.t.field.noSelect; }
void setSelectable(Ctx& c, const Value& v) { c.t.field.noSelect = !c.vm.toBoolean(v); }
Value getBorderColor(Ctx& c) { return rgbOf(c.t.borderColor); }
void setBorderColor(Ctx& c, const Value& v) { toRgb(c, v, c.t.borderColor); }
Value getBackgroundColor(Ctx& c) { return rgbOf(c.t.backgroundColor); }
void setBackgroundColor(Ctx& c, const Value& v) { toRgb(c, v, c.t.backgroundColor); }
Value getType(Ctx& c) { return Value(c.t.field.readOnly ? "dynamic" : "input"); }
// Only the two names change the type.
void setType(Ctx& c, const Value& v) {
    std::string s(c.vm.toString(v).view());
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (s == "dynamic") c.t.field.readOnly = true;
    if (s == "input") c.t.field.readOnly = false;
}
Value getMaxChars(Ctx& c) {
    return c.t.field.maxLength && *c.t.field.maxLength ? Value(double(*c.t.field.maxLength)) : Value(avm1::Null{});
}
void setMaxChars(Ctx& c, const Value& v) {
    double d = c.vm.toNumber(v);
    if (!std::isfinite(d) || d <= 0) {
        c.t.field.maxLength.reset();
    } else {
        c.t.field.maxLength = static_cast<std::uint16_t>(std::min(d, 65535.0));
    }
}

// A field's _width and _height change its box, not its scale.
void setBoxSize(Ctx& c, const Value& v, bool horizontal) {
    double d = c.vm.toNumber(v);
    if (!std::isfinite(d) || d < 0) return;
    auto twips = static_cast<std::int32_t>(std::min(std::round(d * 20), 1e9));
    swf::Rect& b = c.t.field.bounds;
    if (horizontal) {
        b.xMax = b.xMin + twips;
    } else {
        b.yMax = b.yMin + twips;
    }
}
void setWidth(Ctx& c, const Value& v) { setBoxSize(c, v, true); }
void setHeight(Ctx& c, const Value& v) { setBoxSize(c, v, false); }

struct Entry {
    const char* name;
    Getter get;  // null: the display property answers reading
    Setter set;  // null: read-only
};

constexpr Entry kProperties[] = {
    {"text", getText, setText},
    {"htmlText", getHtmlText, setHtmlText},
    {"html", getHtml, setHtml},
    {"variable", getVariable, setVariable},
    {"length", getLength, nullptr},
    {"textColor", getTextColor, setTextColor},
    {"textWidth", getTextWidth, nullptr},
    {"textHeight", getTextHeight, nullptr},
    {"autoSize", getAutoSize, setAutoSize},
    {"wordWrap", getWordWrap, setWordWrap},
    {"multiline", getMultiline, setMultiline},
    {"border", getBorder, setBorder},
    {"background", getBackground, setBackground},
    {"borderColor", getBorderColor, setBorderColor},
    {"backgroundColor", getBackgroundColor, setBackgroundColor},
    {"password", getPassword, setPassword},
    {"embedFonts", getEmbedFonts, setEmbedFonts},
    {"selectable", getSelectable, setSelectable},
    {"type", getType, setType},
    {"maxChars", getMaxChars, setMaxChars},
    {"_width", nullptr, setWidth},
    {"_height", nullptr, setHeight},
};

bool same(std::string_view a, const char* b, bool caseSensitive) {
    std::string_view bv(b);
    if (a.size() != bv.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = bv[i];
        if (!caseSensitive) {
            x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
            y = static_cast<char>(std::tolower(static_cast<unsigned char>(y)));
        }
        if (x != y) return false;
    }
    return true;
}

const Entry* find(std::string_view name, bool caseSensitive) {
    for (const auto& e : kProperties) {
        // Display properties ("_width") are never case-sensitive.
        if (same(name, e.name, caseSensitive && e.name[0] != '_')) return &e;
    }
    return nullptr;
}

}  // namespace

bool getTextFieldProperty(ScriptBridge& bridge, EditText& t, std::string_view name, avm1::Value& out) {
    Ctx c{bridge, t, bridge.vm()};
    const Entry* e = find(name, c.vm.caseSensitive());
    if (!e || !e->get) return false;
    out = e->get(c);
    return true;
}

bool setTextFieldProperty(ScriptBridge& bridge, EditText& t, std::string_view name, const avm1::Value& value) {
    Ctx c{bridge, t, bridge.vm()};
    const Entry* e = find(name, c.vm.caseSensitive());
    if (!e) return false;
    if (e->set) e->set(c, value);
    return true;
}

}  // namespace tintara::movie::display
