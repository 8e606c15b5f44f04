// TextFormat: the constructor takes font, size, color, bold, italic, underline,
// url, target, align, leftMargin, rightMargin, indent and leading in that order;
// every attribute is an accessor on the prototype that reads null while unset.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/text_format.h"
#include "movie/avm1/builtins/utf16_text.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

// Implements the attribute set behind script TextFormat objects, and the constructor and accessors
// through which scripts reach it. An empty optional means unset throughout: mergeFrom skips empty
// source attributes, intersect empties those that differ, and getters turn empty into null. The
// constructor and the setters share the same converters, so a value ends up the same by either
// route. A new attribute has to be added by hand to mergeFrom, intersect, the accessors and the
// property table, and to both part functions if it belongs to paragraphs.
void TextFormat::mergeFrom(const TextFormat& o) {
    // The test is for presence, not for the value, so a set false or 0 still overwrites: merging
    // bold = false into bold = true gives false.
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    };
    take(font, o.font);
    take(size, o.size);
    take(color, o.color);
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(url, o.url);
    take(target, o.target);
    take(align, o.align);
    take(leftMargin, o.leftMargin);
    take(rightMargin, o.rightMargin);
    take(indent, o.indent);
    take(leading, o.leading);
    take(blockIndent, o.blockIndent);
    take(bullet, o.bullet);
    take(tabStops, o.tabStops);
    take(kerning, o.kerning);
    take(letterSpacing, o.letterSpacing);
    take(display, o.display);
}

void TextFormat::intersect(const TextFormat& o) {
    // Two unset optionals compare equal, and a set one differs from an unset one. Size 12 against
    // 12 stays, while 12 against 14 or against unset becomes unset. To find what several formats
    // share, start from a copy of the first one; starting from an empty format would always give
    // an empty result.
    auto keep = [](auto& mine, const auto& theirs) {
        if (mine != theirs) mine.reset();
    };
    keep(font, o.font);
    keep(size, o.size);
    keep(color, o.color);
    keep(bold, o.bold);
    keep(italic, o.italic);
    keep(underline, o.underline);
    keep(url, o.url);
    keep(target, o.target);
    keep(align, o.align);
    keep(leftMargin, o.leftMargin);
    keep(rightMargin, o.rightMargin);
    keep(indent, o.indent);
    keep(leading, o.leading);
    keep(blockIndent, o.blockIndent);
    keep(bullet, o.bullet);
    keep(tabStops, o.tabStops);
    keep(kerning, o.kerning);
    keep(letterSpacing, o.letterSpacing);
    keep(display, o.display);
}

// Starts empty and copies the paragraph attributes in, so what is not listed here stays unset.
// hasParagraphPart depends on that when it compares the result with an empty format.
TextFormat TextFormat::paragraphPart() const {
    TextFormat p;
    p.align = align;
    p.leftMargin = leftMargin;
    p.rightMargin = rightMargin;
    p.indent = indent;
    p.leading = leading;
    p.blockIndent = blockIndent;
    p.bullet = bullet;
    p.tabStops = tabStops;
    return p;
}

// Works the other way round from paragraphPart: it starts from a full copy and clears the
// paragraph attributes. The two lists must name the same attributes; one missing here would be
// reported as a character attribute too.
TextFormat TextFormat::characterPart() const {
    TextFormat c = *this;
    c.align.reset();
    c.leftMargin.reset();
    c.rightMargin.reset();
    c.indent.reset();
    c.leading.reset();
    c.blockIndent.reset();
    c.bullet.reset();
    c.tabStops.reset();
    return c;
}

// The pointer leads into the script object and not to a copy, so it shows later attribute changes
// and must not be used after the object is gone.
const TextFormat* textFormatOf(const Value& v) {
    auto* o = dynamic_cast<TextFormatObject*>(v.objectOrNull());
    return o ? &o->format : nullptr;
}

Object* makeTextFormatObject(Vm& vm, const TextFormat& format) {
    auto* o = vm.heap().make<TextFormatObject>(vm.realm().proto("TextFormat"));
    // The object holds its own copy, so script writes to it do not reach the format the caller
    // passed in.
    o->format = format;
    return o;
}

namespace {

// Gives null when the this object is not a TextFormatObject. The getters then answer undefined and
// the setters do nothing.
TextFormat* formatOf(NativeCall& c) {
    auto* o = dynamic_cast<TextFormatObject*>(c.thisObj);
    return o ? &o->format : nullptr;
}

std::optional<std::string> toFont(Vm& vm, const Value& v) {
    if (v.isNullish()) return std::nullopt;
    // The limit counts UTF-16 units, so the name is cut in that form and then converted back.
    // Cutting the UTF-8 bytes would shorten other alphabets too early: 64 Cyrillic letters take
    // 128 bytes but fit whole.
    std::u16string s = toUtf16(vm.toString(v).view());
    if (s.size() > kMaxFontNameLength) s.resize(kMaxFontNameLength);
    return fromUtf16(s);
}
std::optional<std::string> toText(Vm& vm, const Value& v) {
    if (v.isNullish()) return std::nullopt;
    return std::string(vm.toString(v).view());
}
// Null and undefined mean unset, which differs from false: an unset flag reads back as null and is
// skipped by mergeFrom.
std::optional<bool> toFlag(Vm& vm, const Value& v) {
    if (v.isNullish()) return std::nullopt;
    return vm.toBoolean(v);
}
// Sizes, margins and indents are whole pixels.
std::optional<double> toWhole(Vm& vm, const Value& v) {
    if (v.isNullish()) return std::nullopt;
    // The trip through a 32-bit integer drops the fraction, so 12.7 is kept as 12.
    return double(vm.toInt32(v));
}
std::optional<double> toReal(Vm& vm, const Value& v) {
    if (v.isNullish()) return std::nullopt;
    double d = vm.toNumber(v);
    // NaN and the infinities become a set 0, not an unset attribute. Fractions survive here,
    // unlike in toWhole.
    return std::isfinite(d) ? d : 0;
}
std::optional<std::uint32_t> toColor(Vm& vm, const Value& v) {
    if (v.isNullish()) return std::nullopt;
    // Keeps the low 24 bits, so -1 becomes 0xFFFFFF and 0x1FF0000 becomes 0xFF0000.
    return static_cast<std::uint32_t>(vm.toInt32(v)) & 0xFFFFFFu;
}
// An unknown alignment leaves the attribute as it was.
void setAlign(Vm& vm, const Value& v, std::optional<std::string>& out) {
    // Null clears the attribute, while an unknown word must leave it alone. A returned optional
    // could not tell these two cases apart, which is why this writes through a reference and align
    // has accessors outside the macro.
    if (v.isNullish()) {
        out.reset();
        return;
    }
    std::string s(vm.toString(v).view());
    // The lower-case form is what gets stored, so "CENTER" reads back as "center". The unsigned
    // char parameter matters because std::tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    if (s == "left" || s == "center" || s == "right" || s == "justify") out = s;
}
// A value that is not an array unsets the attribute, while an empty array gives a set but empty
// list. Elements past the first 1000 are dropped, which bounds the work for a huge length.
std::optional<std::vector<double>> toTabStops(Vm& vm, const Value& v) {
    auto* a = dynamic_cast<ArrayObject*>(v.objectOrNull());
    if (!a) return std::nullopt;
    std::vector<double> stops;
    for (std::size_t i = 0; i < a->length() && i < 1000; ++i) stops.push_back(double(vm.toInt32(a->at(i))));
    return stops;
}

// Maps an unset attribute to null. The wrappers take their value by const reference, even for bool
// and double, because they must match this function pointer type exactly.
template <typename T>
Value optional(const std::optional<T>& v, Value (*wrap)(Vm&, const T&), Vm& vm) {
    return v ? wrap(vm, *v) : Value(Null{});
}
Value wrapString(Vm& vm, const std::string& s) { return vm.makeString(s); }
Value wrapBool(Vm&, const bool& b) { return Value(b); }
Value wrapNumber(Vm&, const double& d) { return Value(d); }
Value wrapColor(Vm&, const std::uint32_t& c) { return Value(double(c)); }
// Builds a new array on each read, so a script that changes the returned array has to assign it
// back to change the format.
Value wrapStops(Vm& vm, const std::vector<double>& stops) {
    ArrayObject* a = vm.newArray();
    for (double d : stops) a->push(Value(d));
    return Value(a);
}

// Generates one getter and setter pair. CONVERT must return an optional of the attribute's own
// type; since its result is assigned as it is, setting null clears the attribute.
#define TINTARA_TF_ATTR(NAME, WRAP, CONVERT)                             \
    Value get_##NAME(NativeCall& c) {                                    \
        TextFormat* f = formatOf(c);                                     \
        return f ? optional(f->NAME, WRAP, c.vm) : Value();              \
    }                                                                    \
    Value set_##NAME(NativeCall& c) {                                    \
        if (TextFormat* f = formatOf(c)) f->NAME = CONVERT(c.vm, c.arg(0)); \
        return Value();                                                  \
    }
TINTARA_TF_ATTR(font, wrapString, toFont)
TINTARA_TF_ATTR(size, wrapNumber, toWhole)
TINTARA_TF_ATTR(color, wrapColor, toColor)
TINTARA_TF_ATTR(bold, wrapBool, toFlag)
TINTARA_TF_ATTR(italic, wrapBool, toFlag)
TINTARA_TF_ATTR(underline, wrapBool, toFlag)
TINTARA_TF_ATTR(url, wrapString, toText)
TINTARA_TF_ATTR(target, wrapString, toText)
TINTARA_TF_ATTR(leftMargin, wrapNumber, toWhole)
TINTARA_TF_ATTR(rightMargin, wrapNumber, toWhole)
TINTARA_TF_ATTR(indent, wrapNumber, toWhole)
TINTARA_TF_ATTR(leading, wrapNumber, toWhole)
TINTARA_TF_ATTR(blockIndent, wrapNumber, toWhole)
TINTARA_TF_ATTR(bullet, wrapBool, toFlag)
TINTARA_TF_ATTR(tabStops, wrapStops, toTabStops)
TINTARA_TF_ATTR(kerning, wrapBool, toFlag)
TINTARA_TF_ATTR(letterSpacing, wrapNumber, toReal)
TINTARA_TF_ATTR(display, wrapString, toText)
#undef TINTARA_TF_ATTR

Value get_align(NativeCall& c) {
    TextFormat* f = formatOf(c);
    return f ? optional(f->align, wrapString, c.vm) : Value();
}
Value set_align(NativeCall& c) {
    if (TextFormat* f = formatOf(c)) setAlign(c.vm, c.arg(0), f->align);
    return Value();
}

// Shared by all the entries below. It holds neither kDontEnum nor kReadOnly, so the attributes can
// be enumerated and written.
constexpr std::uint32_t kAttr = prop::kDontDelete;

constexpr NativeProperty kProperties[] = {
    {"align", get_align, set_align, kAttr},
    {"blockIndent", get_blockIndent, set_blockIndent, kAttr},
    {"bold", get_bold, set_bold, kAttr},
    {"bullet", get_bullet, set_bullet, kAttr},
    {"color", get_color, set_color, kAttr},
    {"font", get_font, set_font, kAttr},
    {"indent", get_indent, set_indent, kAttr},
    {"italic", get_italic, set_italic, kAttr},
    {"kerning", get_kerning, set_kerning, kAttr | prop::kOnlySwf8Up},
    {"leading", get_leading, set_leading, kAttr},
    {"leftMargin", get_leftMargin, set_leftMargin, kAttr},
    {"letterSpacing", get_letterSpacing, set_letterSpacing, kAttr | prop::kOnlySwf8Up},
    {"rightMargin", get_rightMargin, set_rightMargin, kAttr},
    {"size", get_size, set_size, kAttr},
    {"tabStops", get_tabStops, set_tabStops, kAttr},
    {"target", get_target, set_target, kAttr},
    {"underline", get_underline, set_underline, kAttr},
    {"url", get_url, set_url, kAttr},
    {"display", get_display, set_display, kAttr | prop::kOnlySwf8Up},
};

// new TextFormat(font, size, color, bold, italic, underline, url, target, align,
//                leftMargin, rightMargin, indent, leading)
Value textFormatConstruct(NativeCall& c) {
    Vm& vm = c.vm;
    // Makes a fresh object instead of filling the this object, and takes over that object's
    // prototype so that an instance of a script subclass keeps its own methods.
    auto* o = vm.heap().make<TextFormatObject>(c.thisObj ? c.thisObj->proto() : vm.realm().proto("TextFormat"));
    TextFormat& f = o->format;
    // Arguments are converted in their declared order. The attributes without a parameter
    // (blockIndent, bullet, tabStops, kerning, letterSpacing and display) start unset.
    f.font = toFont(vm, c.arg(0));
    f.size = toWhole(vm, c.arg(1));
    f.color = toColor(vm, c.arg(2));
    f.bold = toFlag(vm, c.arg(3));
    f.italic = toFlag(vm, c.arg(4));
    f.underline = toFlag(vm, c.arg(5));
    f.url = toText(vm, c.arg(6));
    f.target = toText(vm, c.arg(7));
    // The format is still empty here, so an unknown alignment leaves align unset.
    setAlign(vm, c.arg(8), f.align);
    f.leftMargin = toWhole(vm, c.arg(9));
    f.rightMargin = toWhole(vm, c.arg(10));
    f.indent = toWhole(vm, c.arg(11));
    f.leading = toWhole(vm, c.arg(12));
    return Value(o);
}

// Handles TextFormat(...) without new, which creates nothing and gives undefined.
Value textFormatCall(NativeCall&) { return Value(); }

}  // namespace

void registerTextFormat(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineProperties(proto, kProperties);
    realm.defineClass("TextFormat", proto, textFormatCall, textFormatConstruct);
}

}  // namespace tintara::movie::avm1
