// TextSnapshot: the characters of the static text directly inside a clip, as
// the clip holds them when the snapshot is made; MovieClip.getTextSnapshot
// makes one with whatever _global.TextSnapshot is at the time.

#include "movie/display/text_snapshot_class.h"

#include <algorithm>
#include <cmath>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/utf16_text.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/vm.h"
#include "movie/display/clip_object.h"
#include "movie/display/sprite.h"

namespace tintara::movie::display {

namespace {

using avm1::NativeCall;
using avm1::Value;

// Gives scripts a frozen copy of the static text in a clip. The constructor reaches the live
// sprite behind its argument, walks the direct children and turns glyph indexes into character
// codes, which end up in one UTF-16 string. The methods then work on that string alone, so later
// changes to the clip do not reach it. Each method that reads the text first checks that its
// receiver is such an object and otherwise answers undefined.
class TextSnapshotObject : public avm1::Object {
public:
    using Object::Object;
    std::u16string text;
};

// The cast gives null for a null receiver and for any object of another class, for example when a
// script borrows a method for a plain object. Callers must test for it before touching the text.
TextSnapshotObject* snapshotOf(NativeCall& c) { return dynamic_cast<TextSnapshotObject*>(c.thisObj); }

// The characters of a DefineText, by its fonts' glyph codes.
void appendStaticText(const swf::Movie& movie, const swf::TextCharacter& text, std::u16string& out) {
    // The font carries over from record to record: one without a font id goes on with the font of
    // the record before it.
    const swf::FontCharacter* font = nullptr;
    for (const swf::TextRecord& r : text.records) {
        if (r.fontId) {
            const swf::Character* c = movie.character(*r.fontId);
            // An id that names nothing, or something other than a font, clears the font, so the
            // glyphs that follow are dropped instead of being read through the earlier font.
            font = c ? std::get_if<swf::FontCharacter>(c) : nullptr;
        }
        for (const swf::GlyphEntry& g : r.glyphs) {
            // Glyph entries hold indexes into the font's table, not characters. An index past the
            // table is skipped, which makes the text shorter than the glyph count.
            if (font && g.index < font->glyphs.size()) out += char16_t(font->glyphs[g.index].code);
        }
    }
}

std::u16string staticTextOf(const Sprite& clip) {
    std::u16string out;
    for (const auto& [depth, child] : clip.children()) {
        // Ids are looked up in the child's own movie, since the same number can mean another
        // character in a different movie; a child without a movie has nothing to look up.
        if (child->kind() != ObjectKind::Text || !child->movie()) continue;
        const swf::Character* c = child->movie()->character(child->characterId());
        if (const auto* t = c ? std::get_if<swf::TextCharacter>(c) : nullptr) appendStaticText(*child->movie(), *t, out);
    }
    return out;
}

// Turns an argument into an index from 0 to size. With size 5, -2 and NaN give 0, 3.7 gives 3 and
// 99 gives 5.
std::size_t indexArg(NativeCall& c, std::size_t i, std::size_t size) {
    double d = c.vm.toNumber(c.arg(i));
    if (!std::isfinite(d) || d < 0) return 0;
    // The cap of 1e12 comes before the cast because converting a double too large for the integer
    // type is undefined behaviour.
    return std::min<std::size_t>(static_cast<std::size_t>(std::min(d, 1e12)), size);
}

Value tsGetCount(NativeCall& c) {
    TextSnapshotObject* s = snapshotOf(c);
    return s ? Value(double(s->text.size())) : Value();
}
// getText(start, end[, includeLineEndings])
Value tsGetText(NativeCall& c) {
    TextSnapshotObject* s = snapshotOf(c);
    if (!s) return Value();
    std::size_t b = indexArg(c, 0, s->text.size());
    std::size_t e = c.argc() > 1 ? indexArg(c, 1, s->text.size()) : s->text.size();
    // An empty or reversed range still yields one character: on "hello", getText(2, 2) gives "l".
    // At the end of the text b equals the size, and the result is empty.
    if (e <= b) e = std::min(b + 1, s->text.size());
    return c.vm.makeString(avm1::fromUtf16(std::u16string_view(s->text).substr(b, e - b)));
}
// findText(start, text, caseSensitive): the index of the next match, or -1.
Value tsFindText(NativeCall& c) {
    TextSnapshotObject* s = snapshotOf(c);
    if (!s || c.argc() < 3) return Value();
    std::size_t from = indexArg(c, 0, s->text.size());
    std::u16string needle = avm1::toUtf16(c.vm.toString(c.arg(1)).view());
    // A copy is searched, so that folding the case leaves the snapshot's own text as it was.
    // Folding goes unit by unit and keeps the length, so the index found also fits the unfolded
    // text.
    std::u16string hay = s->text;
    if (!c.vm.toBoolean(c.arg(2))) {
        for (auto& ch : hay) ch = avm1::toLowerUnit(ch);
        for (auto& ch : needle) ch = avm1::toLowerUnit(ch);
    }
    std::size_t at = hay.find(needle, from);
    return at == std::u16string::npos ? Value(-1) : Value(double(at));
}
Value tsGetSelected(NativeCall& c) { return snapshotOf(c) ? Value(false) : Value(); }
Value tsGetSelectedText(NativeCall& c) { return snapshotOf(c) ? Value("") : Value(); }
Value tsNothing(NativeCall&) { return Value(); }
Value tsHitTest(NativeCall& c) { return snapshotOf(c) ? Value(-1) : Value(); }
Value tsGetTextRunInfo(NativeCall& c) { return snapshotOf(c) ? Value(c.vm.newArray()) : Value(); }

// Listed by for..in, as the reference player's prototype shows them.
constexpr std::uint32_t kFlags = avm1::prop::kOnlySwf6Up;

constexpr avm1::NativeMethod kMethods[] = {
    {"getCount", tsGetCount, kFlags},
    {"setSelected", tsNothing, kFlags},
    {"getSelected", tsGetSelected, kFlags},
    {"getText", tsGetText, kFlags},
    {"getSelectedText", tsGetSelectedText, kFlags},
    {"hitTestTextNearPos", tsHitTest, kFlags},
    {"findText", tsFindText, kFlags},
    {"setSelectColor", tsNothing, kFlags},
    {"getTextRunInfo", tsGetTextRunInfo, kFlags},
};

// new TextSnapshot(clip)
Value tsConstruct(NativeCall& c) {
    // With a receiver at hand its prototype is passed on, which keeps a subclass's prototype on
    // the native object returned in its place.
    avm1::Object* proto = c.thisObj ? c.thisObj->proto() : c.vm.realm().proto("TextSnapshot");
    auto* s = c.vm.heap().make<TextSnapshotObject>(proto);
    ClipObject* clip = asClip(c.arg(0));
    DisplayObject* d = clip ? clip->live() : nullptr;
    // An argument that is no clip, or a clip no longer live, leaves the text empty; the object is
    // still made and getCount answers 0.
    if (Sprite* sprite = d ? d->asSprite() : nullptr) s->text = staticTextOf(*sprite);
    return Value(s);
}
Value tsCall(NativeCall&) { return Value(); }

// MovieClip.getTextSnapshot(): new _global.TextSnapshot(this).
Value mcGetTextSnapshot(NativeCall& c) {
    if (!asClip(c.thisObj)) return Value();
    // Read at each call, so a script that has replaced the global class gets its own constructor
    // called; a value that is no function gives undefined.
    Value ctor = c.vm.get(c.vm.realm().global, "TextSnapshot");
    if (!ctor.isObject() || !ctor.asObject()->asFunction()) return Value();
    Value self(c.thisObj);
    return c.vm.construct(ctor, std::span<const Value>(&self, 1));
}

constexpr avm1::NativeMethod kClipMethods[] = {
    {"getTextSnapshot", mcGetTextSnapshot, avm1::prop::kHidden | avm1::prop::kOnlySwf6Up},
};

}  // namespace

void registerTextSnapshot(avm1::Realm& realm) {
    avm1::Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    realm.defineClass("TextSnapshot", proto, tsCall, tsConstruct);
    // If MovieClip has no prototype yet, getTextSnapshot is silently not added, hence the order of
    // registration.
    if (avm1::Object* mc = realm.proto("MovieClip")) realm.defineMethods(mc, kClipMethods);
}

}  // namespace tintara::movie::display
