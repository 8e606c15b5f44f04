// Array: the constructor and every method, with sort and sortOn and their flags.
// Holes read as undefined; methods that move elements (shift, splice, reverse...)
// turn the holes they move into real undefined elements, as the reference player does.

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/builtins/utf16_text.h"
#include "movie/avm1/convert.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"
#include "movie/swf/limits.h"

namespace tintara::movie::avm1 {

namespace {

namespace sortflag {
constexpr int kCaseInsensitive = 1, kDescending = 2, kUniqueSort = 4, kReturnIndexedArray = 8, kNumeric = 16;
}

// Arrays longer than this are refused by methods that would build them.
constexpr double kMaxLength = double(1u << 24);

ArrayObject* thisArray(NativeCall& c) { return dynamic_cast<ArrayObject*>(c.thisObj); }

std::vector<Value> valuesOf(Vm& vm, ArrayObject* a) {
    vm.heap().checkRoom(a->length() * sizeof(Value));
    std::vector<Value> out;
    out.reserve(a->length());
    for (std::size_t i = 0; i < a->length(); ++i) out.push_back(a->at(i));
    return out;
}

// Writes the values over the elements in index order, as the player's own loops do:
// an element that existed keeps its place in for..in order, a hole that is filled
// becomes the newest.
void assign(ArrayObject* a, const std::vector<Value>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) a->setAt(i, values[i]);
    a->resize(values.size());
}

ArrayObject* newArrayOf(Vm& vm, const std::vector<Value>& values) {
    ArrayObject* a = vm.newArray();
    for (const Value& v : values) a->push(v);
    return a;
}

// A position argument relative to `size`: a 32-bit integer (2^31 wraps), negative
// counts from the end.
std::size_t relativeIndex(Vm& vm, const Value& v, std::size_t size) {
    double n = double(vm.toInt32(v));
    if (n < 0) n = std::max(0.0, n + double(size));
    return std::size_t(std::min(n, double(size)));
}

Value arrayConstruct(NativeCall& c) {
    ArrayObject* a = c.vm.heap().make<ArrayObject>(c.thisObj ? c.thisObj->proto() : c.vm.realm().arrayProto);
    if (c.argc() == 1 && c.arg(0).isNumber()) {
        // new Array(n) is n holes; the length rules of the array itself apply (2.5 is 2).
        c.vm.set(a, Str("length"), c.arg(0));
        return Value(a);
    }
    for (const Value& v : c.args) a->push(v);
    return Value(a);
}

Value arrayCall(NativeCall& c) {
    NativeCall construct{c.vm, Value(), nullptr, c.args, c.callee, true};
    return arrayConstruct(construct);
}

Value arrayPush(NativeCall& c) {
    ArrayObject* a = thisArray(c);
    if (!a) return Value();
    for (const Value& v : c.args) a->push(v);
    return Value(double(a->length()));
}

Value arrayPop(NativeCall& c) {
    ArrayObject* a = thisArray(c);
    if (!a || a->length() == 0) return Value();
    Value v = a->at(a->length() - 1);
    a->resize(a->length() - 1);
    return v;
}

Value arrayShift(NativeCall& c) {
    ArrayObject* a = thisArray(c);
    if (!a || a->length() == 0) return Value();
    std::vector<Value> values = valuesOf(c.vm, a);
    Value first = values.front();
    values.erase(values.begin());
    assign(a, values);
    return first;
}

Value arrayUnshift(NativeCall& c) {
    ArrayObject* a = thisArray(c);
    if (!a) return Value();
    std::vector<Value> values(c.args.begin(), c.args.end());
    std::vector<Value> rest = valuesOf(c.vm, a);
    values.insert(values.end(), rest.begin(), rest.end());
    assign(a, values);
    return Value(double(a->length()));
}

Value arraySplice(NativeCall& c) {
    ArrayObject* a = thisArray(c);
    if (!a || c.argc() == 0) return Value();
    std::vector<Value> values = valuesOf(c.vm, a);
    std::size_t start = relativeIndex(c.vm, c.arg(0), values.size());
    std::size_t count = values.size() - start;
    if (c.argc() >= 2) {
        double n = double(c.vm.toInt32(c.arg(1)));
        if (n < 0) return Value();  // a negative count (2^31 and up wrap) is refused
        count = std::size_t(std::min(n, double(count)));
    }
    std::vector<Value> removed(values.begin() + long(start), values.begin() + long(start + count));
    values.erase(values.begin() + long(start), values.begin() + long(start + count));
    if (c.argc() > 2) values.insert(values.begin() + long(start), c.args.begin() + 2, c.args.end());
    assign(a, values);
    return Value(newArrayOf(c.vm, removed));
}

Value arraySlice(NativeCall& c) {
    ArrayObject* a = thisArray(c);
    if (!a) return Value();
    std::vector<Value> values = valuesOf(c.vm, a);
    std::size_t start = c.argc() >= 1 ? relativeIndex(c.vm, c.arg(0), values.size()) : 0;
    std::size_t end = c.argc() >= 2 && !c.arg(1).isUndefined() ? relativeIndex(c.vm, c.arg(1), values.size())
                                                               : values.size();
    std::vector<Value> out;
    if (start < end) out.assign(values.begin() + long(start), values.begin() + long(end));
    return Value(newArrayOf(c.vm, out));
}

Value arrayConcat(NativeCall& c) {
    ArrayObject* a = thisArray(c);
    // The result's length is known before anything is copied: a too long one is refused.
    double total = a ? double(a->length()) : 1;
    for (const Value& v : c.args) {
        auto* other = dynamic_cast<ArrayObject*>(v.objectOrNull());
        total += other ? double(other->length()) : 1;
    }
    if (total > kMaxLength) throw ScriptAbort{"the array is too long"};
    std::vector<Value> out = a ? valuesOf(c.vm, a) : std::vector<Value>{c.thisValue};
    for (const Value& v : c.args) {
        if (auto* other = dynamic_cast<ArrayObject*>(v.objectOrNull())) {
            std::vector<Value> more = valuesOf(c.vm, other);
            out.insert(out.end(), more.begin(), more.end());
        } else {
            out.push_back(v);
        }
    }
    return Value(newArrayOf(c.vm, out));
}

Str joinValues(Vm& vm, ArrayObject* a, std::string_view sep) {
    std::string out;
    for (std::size_t i = 0; i < a->length(); ++i) {
        vm.chargeSteps(1);
        if (i) out += sep;
        out += vm.toString(a->at(i)).view();
        if (out.size() > limits::kMaxStringBytes) throw ScriptAbort{"the string is too long"};
    }
    return vm.makeString(std::move(out));
}

// join on an object that is not an array (one that inherits from an array): its
// `length`, and its own stored elements only (no getters), as the reference player
// reads them.
Str joinGeneric(Vm& vm, Object* o, std::string_view sep) {
    double length = std::min(vm.toInteger(vm.get(o, "length")), kMaxLength);
    std::string out;
    for (double i = 0; i < length; ++i) {
        vm.chargeSteps(1);
        if (i > 0) out += sep;
        Property* p = o->findStored(numberToString(i), true);
        out += vm.toString(p && !p->isAccessor() ? p->value : Value()).view();
        if (out.size() > limits::kMaxStringBytes) throw ScriptAbort{"the string is too long"};
    }
    return vm.makeString(std::move(out));
}

Value arrayJoin(NativeCall& c) {
    Str sep = c.argc() >= 1 && !c.arg(0).isUndefined() ? c.vm.toString(c.arg(0)) : Str(",");
    if (ArrayObject* a = thisArray(c)) return Value(joinValues(c.vm, a, sep.view()));
    return c.thisObj ? Value(joinGeneric(c.vm, c.thisObj, sep.view())) : Value();
}

Value arrayToString(NativeCall& c) {
    if (ArrayObject* a = thisArray(c)) return Value(joinValues(c.vm, a, ","));
    return c.thisObj ? Value(joinGeneric(c.vm, c.thisObj, ",")) : Value();
}

Value arrayReverse(NativeCall& c) {
    ArrayObject* a = thisArray(c);
    if (!a) return Value();
    // Pairs swap from the outside in, each element made anew (the lower one first, so
    // for..in lists them in that creation order); a hole in the middle stays a hole.
    std::size_t n = a->length();
    for (std::size_t lo = 0; lo < n / 2; ++lo) {
        std::size_t hi = n - 1 - lo;
        Value low = a->at(lo), high = a->at(hi);
        a->eraseAt(lo);
        a->eraseAt(hi);
        a->setAt(lo, high);
        a->setAt(hi, low);
    }
    return Value(a);
}

// ---- sorting ----

// Three-way comparison of two values (negative, zero, positive).
using Compare = std::function<int(const Value&, const Value&)>;

int compareText(Vm& vm, const Value& a, const Value& b, bool caseInsensitive) {
    std::u16string x = toUtf16(vm.toString(a).view()), y = toUtf16(vm.toString(b).view());
    if (caseInsensitive) {
        for (char16_t& ch : x) ch = toLowerUnit(ch);
        for (char16_t& ch : y) ch = toLowerUnit(ch);
    }
    return x < y ? -1 : (y < x ? 1 : 0);
}

// NUMERIC compares two numbers as numbers (NaN last) and anything else as text.
int compareByFlags(Vm& vm, const Value& a, const Value& b, int flags) {
    if ((flags & sortflag::kNumeric) && a.isNumber() && b.isNumber()) {
        double x = a.asNumber(), y = b.asNumber();
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) ? (std::isnan(y) ? 0 : 1) : -1;
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return compareText(vm, a, b, flags & sortflag::kCaseInsensitive);
}

int compareWithFunction(Vm& vm, const Value& fn, const Value& a, const Value& b) {
    Value args[2] = {a, b};
    double r = vm.toNumber(vm.call(fn, Value(), args));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The reference player's quicksort, kept exactly because scripts see it: the order of
// the calls to a compare function, and where equal elements end up. The first element
// of a range is the pivot and always the first argument; a range of two is one
// comparison. Ranges wait on an explicit stack (left before right), so a long sorted
// array cannot exhaust the C++ stack; indices stay in range whatever the comparator
// answers.
void playerQuicksort(Vm& vm, std::vector<std::size_t>& order, const std::vector<Value>& values, const Compare& cmp,
                     bool& sawEqual) {
    auto compare = [&](std::size_t x, std::size_t y) {
        vm.chargeSteps(1);
        int r = cmp(values[x], values[y]);
        if (r == 0) sawEqual = true;
        return r;
    };
    if (order.size() < 2) return;
    std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, order.size() - 1}};
    while (!ranges.empty()) {
        auto [lo, hi] = ranges.back();
        ranges.pop_back();
        if (lo >= hi) continue;
        if (hi == lo + 1) {
            if (compare(order[lo], order[hi]) > 0) std::swap(order[lo], order[hi]);
            continue;
        }
        std::size_t pivot = order[lo], i = lo + 1, j = hi;
        while (true) {
            while (i < j && compare(pivot, order[i]) > 0) ++i;
            while (j > lo && compare(pivot, order[j]) <= 0) --j;
            if (i >= j) break;
            std::swap(order[i], order[j]);
        }
        std::swap(order[lo], order[j]);
        if (j + 1 < hi) ranges.push_back({j + 1, hi});
        if (j > lo + 1) ranges.push_back({lo, j - 1});
    }
}

// Sorts `a` by `cmp` and `flags`; the value sort and sortOn answer.
Value sortArray(Vm& vm, ArrayObject* a, const Compare& base, int flags) {
    std::vector<Value> values = valuesOf(vm, a);
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    Compare cmp = base;
    if (flags & sortflag::kDescending) cmp = [&base](const Value& x, const Value& y) { return base(y, x); };
    bool sawEqual = false;
    playerQuicksort(vm, order, values, cmp, sawEqual);
    if ((flags & sortflag::kUniqueSort) && sawEqual) return Value(0);
    if (flags & sortflag::kReturnIndexedArray) {
        std::vector<Value> indices;
        for (std::size_t i : order) indices.push_back(Value(double(i)));
        return Value(newArrayOf(vm, indices));
    }
    std::vector<Value> sorted;
    for (std::size_t i : order) sorted.push_back(values[i]);
    assign(a, sorted);
    return Value(a);
}

bool isFunction(const Value& v) { return v.isObject() && v.asObject()->asFunction(); }

Value arraySort(NativeCall& c) {
    ArrayObject* a = thisArray(c);
    if (!a) return Value();
    Value fn;
    int flags = 0;
    if (c.argc() >= 1) {
        const Value& first = c.arg(0);
        if (first.isObject()) fn = first;
        else if (!first.isNumber()) return Value();  // undefined, null, a boolean or a string: refused
        // The flags are the second argument when it is a number, else a numeric first one.
        if (c.argc() >= 2 && c.arg(1).isNumber()) flags = c.vm.toInt32(c.arg(1));
        else if (first.isNumber()) flags = c.vm.toInt32(first);
    }
    Vm& vm = c.vm;
    Compare cmp;
    if (fn.isObject()) {
        cmp = [&vm, fn](const Value& x, const Value& y) {
            return isFunction(fn) ? compareWithFunction(vm, fn, x, y) : 0;
        };
    } else {
        cmp = [&vm, flags](const Value& x, const Value& y) { return compareByFlags(vm, x, y, flags); };
    }
    return sortArray(vm, a, cmp, flags);
}

Value arraySortOn(NativeCall& c) {
    ArrayObject* a = thisArray(c);
    if (!a || c.argc() == 0) return Value();
    std::vector<Str> names;
    std::vector<int> fieldFlags;
    if (auto* list = dynamic_cast<ArrayObject*>(c.arg(0).objectOrNull())) {
        for (std::size_t i = 0; i < list->length(); ++i) names.push_back(c.vm.toString(list->at(i)));
    } else {
        names.push_back(c.vm.toString(c.arg(0)));
    }
    int flags = 0;
    if (auto* flagList = dynamic_cast<ArrayObject*>(c.arg(1).objectOrNull())) {
        // One flag set per field; a list of another length is ignored.
        if (flagList->length() == names.size())
            for (std::size_t i = 0; i < flagList->length(); ++i) fieldFlags.push_back(c.vm.toInt32(flagList->at(i)));
    } else {
        // The first numeric argument after the field names holds the flags.
        for (std::size_t i = 1; i < c.argc(); ++i) {
            if (c.arg(i).isNumber()) {
                flags = c.vm.toInt32(c.arg(i));
                break;
            }
        }
    }
    if (fieldFlags.empty()) fieldFlags.assign(names.size(), flags);
    else flags = fieldFlags.front() & (sortflag::kUniqueSort | sortflag::kReturnIndexedArray);
    Vm& vm = c.vm;
    Compare cmp = [&vm, &names, &fieldFlags, flags](const Value& x, const Value& y) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // An element that is not an object stands for itself.
            Value fx = x.isObject() ? vm.get(x.asObject(), names[i].view()) : x;
            Value fy = y.isObject() ? vm.get(y.asObject(), names[i].view()) : y;
            int f = fieldFlags[i];
            int r = compareByFlags(vm, fx, fy, f);
            // With one flag value for all fields, DESCENDING is applied once by sortArray.
            if ((f & sortflag::kDescending) && !(flags & sortflag::kDescending)) r = -r;
            if (r != 0) return r;
        }
        return 0;
    };
    return sortArray(vm, a, cmp, flags);
}

constexpr NativeMethod kMethods[] = {
    {"push", arrayPush},       {"pop", arrayPop},          {"shift", arrayShift},
    {"unshift", arrayUnshift}, {"splice", arraySplice},    {"slice", arraySlice},
    {"concat", arrayConcat},   {"join", arrayJoin},        {"reverse", arrayReverse},
    {"toString", arrayToString}, {"sort", arraySort},      {"sortOn", arraySortOn},
};

}  // namespace

void registerArray(Realm& realm) {
    Object* proto = realm.arrayProto;
    if (!proto) {
        proto = realm.vm.heap().make<ArrayObject>(realm.objectProto);
        realm.arrayProto = proto;
    }
    realm.defineMethods(proto, kMethods);
    NativeFunction* ctor = realm.defineClass("Array", proto, arrayCall, arrayConstruct);
    constexpr std::uint32_t kConstant = prop::kHidden | prop::kReadOnly;
    ctor->define("CASEINSENSITIVE", Value(sortflag::kCaseInsensitive), kConstant);
    ctor->define("DESCENDING", Value(sortflag::kDescending), kConstant);
    ctor->define("UNIQUESORT", Value(sortflag::kUniqueSort), kConstant);
    ctor->define("RETURNINDEXEDARRAY", Value(sortflag::kReturnIndexedArray), kConstant);
    ctor->define("NUMERIC", Value(sortflag::kNumeric), kConstant);
}

}  // namespace tintara::movie::avm1
