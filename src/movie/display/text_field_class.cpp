/*
 * Gives text fields their script methods for reading and changing formats and for replacing text.
 * Each method first finds the live field through fieldOf, which also pulls in the value of a bound
 * variable, and gives up with an empty Value when `this` is no text field. Numeric arguments pass
 * through indexArg and rangeArgs, which keep ranges inside the text. Both replacing methods end in
 * replaceRange, which sends the new text back to the bound variable and refits an auto-sized box.
 */
#include "movie/display/text_field_class.h"

#include <algorithm>
#include <cmath>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/listeners.h"
#include "movie/avm1/builtins/text_format.h"
#include "movie/avm1/builtins/utf16_text.h"
#include "movie/avm1/vm.h"
#include "movie/display/clip_object.h"
#include "movie/display/edit_text.h"
#include "movie/display/script_bridge.h"
#include "movie/display/selection_class.h"
#include "movie/display/text_snapshot_class.h"
#include "movie/display/text_field_properties.h"

namespace tintara::movie::display {

namespace {

using avm1::NativeCall;
using avm1::Value;

EditText* fieldOf(NativeCall& c) {
    ClipObject* clip = asClip(c.thisObj);
    auto* t = clip ? dynamic_cast<EditText*>(clip->live()) : nullptr;
    if (t) refreshBoundText(clip->bridge(), *t);
    return t;
}

// An index argument, clamped to the text.
std::size_t indexArg(NativeCall& c, std::size_t i, const EditText& t) {
    double d = c.vm.toNumber(c.arg(i));
    if (!std::isfinite(d) || d < 0) return 0;
    // The cap at 1e12 comes before the cast because converting a double too large for size_t is
    // undefined; the text's length then limits the result.
    return std::min<std::size_t>(static_cast<std::size_t>(std::min(d, 1e12)), t.rich().size());
}

// The range the (begin, end) arguments before `formatArg` name: all text, one character, or a span.
bool rangeArgs(NativeCall& c, const EditText& t, std::size_t count, std::size_t& begin, std::size_t& end) {
    if (count == 0) {
        begin = 0;
        end = t.rich().size();
        return true;
    }
    double b = c.vm.toNumber(c.arg(0));
    if (!std::isfinite(b) || b < 0) return false;
    begin = indexArg(c, 0, t);
    if (count == 1) {
        // Index 3 gives the range 3 to 4. An index at or past the end was clamped to the length,
        // so it fails here.
        end = begin + 1;
        return begin < t.rich().size();
    }
    double e = c.vm.toNumber(c.arg(1));
    // An end that is not finite means the rest of the text, while a negative one becomes 0 and
    // leaves no range.
    end = std::isfinite(e) ? indexArg(c, 1, t) : t.rich().size();
    return begin < end;
}

Value getTextFormat(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    std::size_t begin = 0, end = 0;
    // A range that names nothing becomes an empty one at the clamped begin, so the caller still
    // gets a format object.
    if (!rangeArgs(c, *t, std::min<std::size_t>(c.argc(), 2), begin, end)) {
        begin = std::min(begin, t->rich().size());
        end = begin;
    }
    return Value(avm1::makeTextFormatObject(c.vm, t->rich().commonFormat(begin, end, t->newFormat)));
}

Value setTextFormat(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t || c.argc() == 0) return Value();
    // The format follows the indices: with three arguments it is argument 2 and the range is (0,
    // 1); with one it is argument 0 and covers the whole text.
    std::size_t count = std::min<std::size_t>(c.argc() - 1, 2);
    const avm1::TextFormat* f = avm1::textFormatOf(c.arg(count));
    if (!f) return Value();
    std::size_t begin = 0, end = 0;
    if (rangeArgs(c, *t, count, begin, end)) t->rich().applyFormat(begin, end, *f);
    fitTextFieldToText(*t);
    return Value();
}

Value getNewTextFormat(NativeCall& c) {
    EditText* t = fieldOf(c);
    return t ? Value(avm1::makeTextFormatObject(c.vm, t->newFormat)) : Value();
}

Value setNewTextFormat(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t) return Value();
    if (const avm1::TextFormat* f = avm1::textFormatOf(c.arg(0))) t->newFormat.mergeFrom(*f);
    return Value();
}

void replaceRange(NativeCall& c, EditText& t, std::size_t begin, std::size_t end, const Value& text) {
    std::u16string s = avm1::toUtf16(c.vm.toString(text).view());
    std::replace(s.begin(), s.end(), u'\n', u'\r');
    // New text takes the format of the first character replaced. At the end of "abc" (begin 3)
    // there is none, so character 2 gives it; an empty text falls back on newFormat.
    avm1::TextFormat f = begin < t.rich().size() || t.rich().size() == 0 ? t.rich().formatAt(begin, t.newFormat)
                                                                         : t.rich().formatAt(begin - 1, t.newFormat);
    t.rich().replace(begin, end, s, f);
    t.selectionBegin = t.selectionEnd = begin + s.size();
    // The variable must get the new text now, or the next fieldOf would read its old value back
    // into the field.
    if (!t.variable().empty()) {
        std::string v = t.field.html ? t.htmlText() : t.text();
        asClip(c.thisObj)->bridge().writeBoundVariable(t, v);
        t.rememberShownValue(v);
    }
    fitTextFieldToText(t);
}

// replaceSel(text): the selection (or at the caret) becomes the text.
Value replaceSel(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t || c.argc() == 0) return Value();
    // The selection may run backwards or reach past a text that has since shrunk: 7 and 2 in a
    // text of 5 become the range 2 to 5.
    std::size_t b = std::min({t->selectionBegin, t->selectionEnd, t->rich().size()});
    std::size_t e = std::min(std::max(t->selectionBegin, t->selectionEnd), t->rich().size());
    replaceRange(c, *t, b, e, c.arg(0));
    return Value();
}

// replaceText(begin, end, text)
Value replaceText(NativeCall& c) {
    EditText* t = fieldOf(c);
    if (!t || c.argc() < 3) return Value();
    double b = c.vm.toNumber(c.arg(0)), e = c.vm.toNumber(c.arg(1));
    // Equal indices pass and insert without removing anything.
    if (!std::isfinite(b) || !std::isfinite(e) || b < 0 || e < b) return Value();
    replaceRange(c, *t, indexArg(c, 0, *t), indexArg(c, 1, *t), c.arg(2));
    return Value();
}

constexpr avm1::NativeMethod kMethods[] = {
    {"replaceSel", replaceSel},
    {"getTextFormat", getTextFormat},
    {"setTextFormat", setTextFormat},
    {"getNewTextFormat", getNewTextFormat},
    {"setNewTextFormat", setNewTextFormat},
    {"replaceText", replaceText, avm1::prop::kHidden | avm1::prop::kOnlySwf7Up},
};

}  // namespace

void registerTextClasses(avm1::Realm& realm) {
    avm1::registerTextFormat(realm);
    registerSelection(realm);
    registerTextSnapshot(realm);
}

void defineTextFieldMembers(avm1::Realm& realm, avm1::Object* proto) {
    defineTextFieldProperties(realm, proto);
    realm.defineMethods(proto, kMethods);
}

void initTextFieldObject(avm1::Realm& realm, avm1::Object* field) {
    avm1::makeBroadcaster(realm, field);
    if (auto* list = dynamic_cast<avm1::ArrayObject*>(realm.vm.get(field, "_listeners").objectOrNull()))
        list->push(Value(field));
}

}  // namespace tintara::movie::display
