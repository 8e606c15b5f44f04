// String: the constructor, `length`, and the methods of the Flash 8 era with the
// reference player's argument rules. Indices count UTF-16 code units.

#include <algorithm>
#include <cmath>
#include <string>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/primitive_this.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/builtins/utf16_text.h"
#include "movie/avm1/convert.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// Shared entry for the methods that work by index: `this` becomes a primitive, then text, then
// UTF-16. The work is charged by the string's stored size before the conversion, so long strings
// count against the script's budget on every call.
std::u16string thisText(NativeCall& c) {
    Str s = c.vm.toString(thisPrimitive(c));
    c.vm.chargeWork(s.size());
    return toUtf16(s.view());
}

Value text(NativeCall& c, const std::u16string& s) { return Value(c.vm.makeString(fromUtf16(s))); }

// An index or count argument: a 32-bit integer, as the reference player takes it
// (NaN and the infinities are 0, 2^31 wraps to -2^31).
double indexArg(NativeCall& c, std::size_t i) { return double(c.vm.toInt32(c.arg(i))); }

// Returns `lo` if the bounds ever cross, because the lower bound is applied last.
double clamp(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

// Plain `String(x)` yields a primitive, not a wrapper. The argument count is tested so that
// `String()` gives an empty string while an explicit undefined still goes through toString.
Value stringCall(NativeCall& c) {
    if (c.argc() == 0) return Value(Str());
    return Value(c.vm.toString(c.arg(0)));
}

Value stringConstruct(NativeCall& c) {
    Str s = c.argc() == 0 ? Str() : c.vm.toString(c.arg(0));
    auto* boxed = c.vm.heap().make<BoxedObject>(c.thisObj->proto(), Value(s));
    // A wrapper made with `new` carries its own length, which scripts may overwrite.
    boxed->define("length", Value(double(utf16Length(s.view()))), prop::kHidden);
    return Value(boxed);
}

// Getter on the prototype. A wrapper made with `new` has its own `length`, which is found first. A
// `this` that does not reduce to a string reads 0 instead of being converted.
Value stringLength(NativeCall& c) {
    Value self = thisPrimitive(c);
    if (!self.isString()) return Value(0);
    c.vm.chargeWork(self.asString().size());
    return Value(double(utf16Length(self.asString().view())));
}

Value stringToString(NativeCall& c) {
    Value self = thisPrimitive(c);
    return self.isString() ? self : Value(c.vm.toString(self));
}

// An index outside the string gives an empty string here, but NaN in charCodeAt. Both pick a
// single code unit, so a character stored as a surrogate pair is reached one half at a time.
Value stringCharAt(NativeCall& c) {
    std::u16string s = thisText(c);
    double i = indexArg(c, 0);
    if (i < 0 || i >= double(s.size())) return Value(Str());
    return text(c, s.substr(std::size_t(i), 1));
}

Value stringCharCodeAt(NativeCall& c) {
    std::u16string s = thisText(c);
    double i = indexArg(c, 0);
    if (i < 0 || i >= double(s.size())) return Value(std::nan(""));
    return Value(double(s[std::size_t(i)]));
}

// Joins the stored text directly with no UTF-16 round trip, since no index is involved.
Value stringConcat(NativeCall& c) {
    std::string out = c.vm.toString(thisPrimitive(c)).str();
    for (const Value& v : c.args) out += c.vm.toString(v).view();
    return Value(c.vm.makeString(std::move(out)));
}

Value stringFromCharCode(NativeCall& c) {
    std::u16string s;
    // Each argument supplies one code unit, cut to its low 16 bits: 65601 (0x10041) becomes 0x41,
    // "A". Characters above 0xFFFF need two arguments, one per surrogate.
    for (const Value& v : c.args) s += char16_t(c.vm.toUint32(v) & 0xFFFF);
    return text(c, s);
}

Value stringIndexOf(NativeCall& c) {
    if (c.argc() == 0) return Value();
    std::u16string s = thisText(c);
    std::u16string needle = toUtf16(c.vm.toString(c.arg(0)).view());
    // A negative start searches from 0, and one past the end is held at the length, where only an
    // empty needle can still match: "abc".indexOf("", 10) gives 3.
    double start = c.argc() >= 2 ? clamp(indexArg(c, 1), 0, double(s.size())) : 0;
    std::size_t at = s.find(needle, std::size_t(start));
    return Value(at == std::u16string::npos ? -1.0 : double(at));
}

Value stringLastIndexOf(NativeCall& c) {
    if (c.argc() == 0) return Value();
    std::u16string s = thisText(c);
    std::u16string needle = toUtf16(c.vm.toString(c.arg(0)).view());
    std::size_t from = std::u16string::npos;
    if (c.argc() >= 2 && !c.arg(1).isUndefined()) {  // undefined searches from the end
        double start = indexArg(c, 1);
        if (start < 0) return Value(-1);
        // `from` is the last position where a match may begin, so "abcabc".lastIndexOf("abc", 2)
        // finds 0. A start at or past the length leaves npos, which searches the whole string.
        if (start < double(s.size())) from = std::size_t(start);
    }
    std::size_t at = s.rfind(needle, from);
    return Value(at == std::u16string::npos ? -1.0 : double(at));
}

// substr, substring and slice without any argument answer undefined.
Value stringSubstr(NativeCall& c) {
    if (c.argc() == 0) return Value();
    std::u16string s = thisText(c);
    double size = double(s.size());
    double start = indexArg(c, 0);
    // A negative start counts from the end and stops at 0: for "abcdef", -2 becomes 4 and -10
    // becomes 0.
    if (start < 0) start = std::max(0.0, start + size);
    start = std::min(start, size);
    double len = size - start;
    if (c.argc() >= 2 && !c.arg(1).isUndefined()) {
        len = indexArg(c, 1);
        if (len < 0) {
            // A negative length counts back from the end of the whole string, and the
            // reference player gives nothing when that span reaches the end.
            len += size;
            // With "abcdef", substr(1, -2) has len 4 and ends at 5, giving "bcde"; substr(2, -2)
            // also has len 4 but ends at 6, giving nothing.
            if (len < 0 || start + len >= size) return Value(Str());
        }
    }
    len = clamp(len, 0, size - start);
    return text(c, s.substr(std::size_t(start), std::size_t(len)));
}

Value stringSubstring(NativeCall& c) {
    if (c.argc() == 0) return Value();
    std::u16string s = thisText(c);
    double size = double(s.size());
    double a = clamp(indexArg(c, 0), 0, size);
    double b = c.argc() >= 2 && !c.arg(1).isUndefined() ? clamp(indexArg(c, 1), 0, size) : size;
    // Unlike slice, reversed ends are swapped and negatives count as 0, so "abcdef".substring(4,
    // 1) gives "bcd".
    if (a > b) std::swap(a, b);
    return text(c, s.substr(std::size_t(a), std::size_t(b - a)));
}

Value stringSlice(NativeCall& c) {
    if (c.argc() == 0) return Value();
    std::u16string s = thisText(c);
    double size = double(s.size());
    // Negative positions count from the end, so "abcdef".slice(-3, -1) covers 3 to 5 and gives
    // "de". Ends that cross give an empty string, without a swap.
    auto position = [&](double v) { return v < 0 ? std::max(0.0, v + size) : std::min(v, size); };
    double a = position(indexArg(c, 0));
    double b = c.argc() >= 2 && !c.arg(1).isUndefined() ? position(indexArg(c, 1)) : size;
    if (a >= b) return Value(Str());
    return text(c, s.substr(std::size_t(a), std::size_t(b - a)));
}

Value stringSplit(NativeCall& c) {
    ArrayObject* out = c.vm.newArray();
    Str self = c.vm.toString(thisPrimitive(c));
    // Without a separator the string is the one piece, whatever the limit.
    if (c.argc() == 0 || c.arg(0).isUndefined()) {
        out->push(Value(self));
        return Value(out);
    }
    // The default is large enough to act as no limit.
    double limit = 4294967295.0;
    if (c.argc() >= 2 && !c.arg(1).isUndefined()) {
        // A 32-bit integer; a negative limit gives no pieces at all.
        limit = std::max(0.0, indexArg(c, 1));
    }
    if (limit == 0) return Value(out);
    std::u16string s = toUtf16(self.view());
    std::u16string sep = toUtf16(c.vm.toString(c.arg(0)).view());
    // An empty separator splits into characters from version 6 on; before, it does not
    // split at all.
    if (sep.empty() && c.vm.swfVersion() <= 5) {
        out->push(Value(self));
        return Value(out);
    }
    // Must be handled before the general loop: an empty separator would match at `pos` without
    // ever moving it forward. An empty string gives an empty array here.
    if (sep.empty()) {
        for (std::size_t i = 0; i < s.size() && double(out->length()) < limit; ++i) {
            c.vm.chargeSteps(1);
            out->push(text(c, s.substr(i, 1)));
        }
        return Value(out);
    }
    std::size_t pos = 0;
    // Stops at the limit and drops the rest: "a,b,c" split on "," with limit 2 gives "a" and "b".
    // A trailing separator leaves `pos` equal to the length, which substr accepts, so "a," ends
    // with an empty piece.
    while (double(out->length()) < limit) {
        c.vm.chargeSteps(1);
        std::size_t at = s.find(sep, pos);
        if (at == std::u16string::npos) {
            out->push(text(c, s.substr(pos)));
            break;
        }
        out->push(text(c, s.substr(pos, at - pos)));
        pos = at + sep.size();
    }
    return Value(out);
}

// Maps unit for unit, so the result always has the same length as the input.
std::u16string mapCase(const std::u16string& s, bool upper) {
    std::u16string out = s;
    for (char16_t& ch : out) ch = upper ? toUpperUnit(ch) : toLowerUnit(ch);
    return out;
}

Value stringToUpperCase(NativeCall& c) { return text(c, mapCase(thisText(c), true)); }
Value stringToLowerCase(NativeCall& c) { return text(c, mapCase(thisText(c), false)); }

constexpr NativeMethod kMethods[] = {
    {"toString", stringToString},       {"valueOf", stringToString},
    {"charAt", stringCharAt},           {"charCodeAt", stringCharCodeAt},
    {"concat", stringConcat},           {"indexOf", stringIndexOf},
    {"lastIndexOf", stringLastIndexOf}, {"slice", stringSlice},
    {"split", stringSplit},             {"substr", stringSubstr},
    {"substring", stringSubstring},     {"toLowerCase", stringToLowerCase},
    {"toUpperCase", stringToUpperCase},
};

constexpr NativeProperty kProperties[] = {
    {"length", stringLength},
};

constexpr NativeMethod kStatics[] = {
    {"fromCharCode", stringFromCharCode},
};

}  // namespace

void registerString(Realm& realm) {
    // The prototype is itself a boxed string and inherits from realm.objectProto, which must be
    // set by now.
    Object* proto = realm.vm.heap().make<BoxedObject>(realm.objectProto, Value(Str()));
    realm.defineMethods(proto, kMethods);
    realm.defineProperties(proto, kProperties);
    NativeFunction* ctor = realm.defineClass("String", proto, stringCall, stringConstruct);
    // fromCharCode goes on the constructor, not the prototype, so it is called as
    // String.fromCharCode.
    realm.defineMethods(ctor, kStatics);
}

}  // namespace tintara::movie::avm1
