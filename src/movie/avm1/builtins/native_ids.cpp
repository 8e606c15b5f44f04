// ASnative(category, index) and ASSetNative / ASSetNativeAccessor: the built-ins
// by the numbers the reference player gives them. The numbers name functions of
// the other built-in files; this table maps them to the objects those files made.

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// Where a numbered native lives: `holder` is a global name, "Name.prototype", or
// "" for the global object; accessor entries name the getter (the setter is the
// next number).
struct NativeId {
    int category;
    int index;
    const char* holder;
    const char* name;
    bool accessor = false;
};

constexpr NativeId kNativeIds[] = {
    {100, 0, "", "escape"}, {100, 1, "", "unescape"}, {100, 2, "", "parseInt"}, {100, 3, "", "parseFloat"},
    {100, 4, "", "trace"},  {100, 5, "", "updateAfterEvent"}, {100, 6, "", "isNaN"}, {100, 7, "", "isFinite"},
    {101, 0, "Object.prototype", "watch"}, {101, 1, "Object.prototype", "unwatch"},
    {101, 2, "Object.prototype", "addProperty"}, {101, 3, "Object.prototype", "valueOf"},
    {101, 4, "Object.prototype", "toString"}, {101, 5, "Object.prototype", "hasOwnProperty"},
    {101, 6, "Object.prototype", "isPrototypeOf"}, {101, 7, "Object.prototype", "isPropertyEnumerable"},
    {101, 8, "Object", "registerClass"},
    {103, 0, "Date.prototype", "getFullYear"}, {103, 1, "Date.prototype", "getYear"},
    {103, 2, "Date.prototype", "getMonth"}, {103, 3, "Date.prototype", "getDate"},
    {103, 4, "Date.prototype", "getDay"}, {103, 5, "Date.prototype", "getHours"},
    {103, 6, "Date.prototype", "getMinutes"}, {103, 7, "Date.prototype", "getSeconds"},
    {103, 8, "Date.prototype", "getMilliseconds"}, {103, 9, "Date.prototype", "setFullYear"},
    {103, 10, "Date.prototype", "setMonth"}, {103, 11, "Date.prototype", "setDate"},
    {103, 12, "Date.prototype", "setHours"}, {103, 13, "Date.prototype", "setMinutes"},
    {103, 14, "Date.prototype", "setSeconds"}, {103, 15, "Date.prototype", "setMilliseconds"},
    {103, 16, "Date.prototype", "getTime"}, {103, 17, "Date.prototype", "setTime"},
    {103, 18, "Date.prototype", "getTimezoneOffset"}, {103, 19, "Date.prototype", "toString"},
    {103, 20, "Date.prototype", "setYear"},
    {103, 128, "Date.prototype", "getUTCFullYear"}, {103, 129, "Date.prototype", "getUTCYear"},
    {103, 130, "Date.prototype", "getUTCMonth"}, {103, 131, "Date.prototype", "getUTCDate"},
    {103, 132, "Date.prototype", "getUTCDay"}, {103, 133, "Date.prototype", "getUTCHours"},
    {103, 134, "Date.prototype", "getUTCMinutes"}, {103, 135, "Date.prototype", "getUTCSeconds"},
    {103, 136, "Date.prototype", "getUTCMilliseconds"}, {103, 137, "Date.prototype", "setUTCFullYear"},
    {103, 138, "Date.prototype", "setUTCMonth"}, {103, 139, "Date.prototype", "setUTCDate"},
    {103, 140, "Date.prototype", "setUTCHours"}, {103, 141, "Date.prototype", "setUTCMinutes"},
    {103, 142, "Date.prototype", "setUTCSeconds"}, {103, 143, "Date.prototype", "setUTCMilliseconds"},
    {103, 256, "", "Date"}, {103, 257, "Date", "UTC"},
    {200, 0, "Math", "abs"},   {200, 1, "Math", "min"},    {200, 2, "Math", "max"},   {200, 3, "Math", "sin"},
    {200, 4, "Math", "cos"},   {200, 5, "Math", "atan2"},  {200, 6, "Math", "tan"},   {200, 7, "Math", "exp"},
    {200, 8, "Math", "log"},   {200, 9, "Math", "sqrt"},   {200, 10, "Math", "round"}, {200, 11, "Math", "random"},
    {200, 12, "Math", "floor"}, {200, 13, "Math", "ceil"}, {200, 14, "Math", "atan"}, {200, 15, "Math", "asin"},
    {200, 16, "Math", "acos"}, {200, 17, "Math", "pow"},
    {1109, 1, "flash.filters.ConvolutionFilter.prototype", "matrixX", true},
    {1109, 3, "flash.filters.ConvolutionFilter.prototype", "matrixY", true},
    {1109, 5, "flash.filters.ConvolutionFilter.prototype", "matrix", true},
    {1109, 7, "flash.filters.ConvolutionFilter.prototype", "divisor", true},
    {1109, 9, "flash.filters.ConvolutionFilter.prototype", "bias", true},
    {1109, 11, "flash.filters.ConvolutionFilter.prototype", "preserveAlpha", true},
    {1109, 13, "flash.filters.ConvolutionFilter.prototype", "clamp", true},
    {1109, 15, "flash.filters.ConvolutionFilter.prototype", "color", true},
    {1109, 17, "flash.filters.ConvolutionFilter.prototype", "alpha", true},
};

constexpr int kMathCategory = 200;

// The object a dotted holder name leads to from the global object.
Object* holderObject(Realm& realm, std::string_view path) {
    Object* o = realm.global;
    while (o && !path.empty()) {
        std::size_t dot = path.find('.');
        std::string_view part = path.substr(0, dot);
        Property* p = o->findStored(part, true);
        o = p && !p->isAccessor() ? p->value.objectOrNull() : nullptr;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return o;
}

// The numbers resolved to the built-in objects, made on first use (when every
// class is registered) and kept with the prototypes, which the collector marks.
class NativeTable : public Object {
public:
    explicit NativeTable(Realm& realm) : Object(nullptr) {
        for (const NativeId& id : kNativeIds) {
            Object* holder = *id.holder ? holderObject(realm, id.holder) : realm.global;
            Property* p = holder ? holder->findStored(id.name, true) : nullptr;
            if (!p) continue;
            if (id.accessor) {
                if (p->getter) fns_[{id.category, id.index}] = p->getter;
                if (p->setter) fns_[{id.category, id.index + 1}] = p->setter;
            } else if (Object* fn = p->value.objectOrNull()) {
                fns_[{id.category, id.index}] = fn;
            }
        }
    }
    Object* find(int category, int index) const {
        auto it = fns_.find({category, index});
        return it == fns_.end() ? nullptr : it->second;
    }
    void trace(Tracer& t) override {
        for (const auto& [k, o] : fns_) t.mark(o);
        Object::trace(t);
    }

private:
    std::map<std::pair<int, int>, Object*> fns_;
};

constexpr const char* kTableKey = " native ids";

NativeTable& nativeTable(Realm& realm) {
    Object*& slot = realm.protos[kTableKey];
    if (!slot) slot = realm.vm.heap().make<NativeTable>(realm);
    return *static_cast<NativeTable*>(slot);
}

// A Math number past the known ones still reads two numbers, and answers NaN.
Value unknownMath(NativeCall& c) {
    for (std::size_t i = 0; i < 2 && i < c.argc(); ++i) c.vm.toNumber(c.arg(i));
    return Value(std::nan(""));
}

// ASnative(category, index): the function, or undefined.
Value asNative(NativeCall& c) {
    if (c.argc() != 2) return Value();
    int category = c.vm.toInt32(c.arg(0));
    int index = c.vm.toInt32(c.arg(1));
    Realm& realm = c.vm.realm();
    if (Object* fn = nativeTable(realm).find(category, index)) return Value(fn);
    if (category == kMathCategory && index >= 0) return Value(realm.function(unknownMath));
    return Value();
}

// A name may start with the first version that sees it: 1 (every version), 6 to 9,
// or 10; the number is taken off the name. Other digits are part of the name.
std::uint32_t versionPrefix(std::string_view& name) {
    if (name.empty()) return 0;
    if (name.size() > 1 && name[0] == '1' && name[1] == '0') {
        name.remove_prefix(2);
        return prop::kOnlySwf10Up;
    }
    static constexpr std::uint32_t kFromVersion[] = {prop::kOnlySwf6Up, prop::kOnlySwf7Up, prop::kOnlySwf8Up,
                                                     prop::kOnlySwf9Up};
    char d = name[0];
    if (d == '1') {
        name.remove_prefix(1);
        return 0;
    }
    if (d >= '6' && d <= '9') {
        name.remove_prefix(1);
        return kFromVersion[d - '6'];
    }
    return 0;
}

// The names of a comma list, with the first number each takes: an empty name
// takes a number too.
template <typename Fn>
void forEachName(NativeCall& c, int step, Fn define) {
    if (c.argc() < 3) return;
    Object* target = c.arg(0).objectOrNull();
    if (!target) return;
    int category = c.vm.toInt32(c.arg(1));
    Str list = c.vm.toString(c.arg(2));
    int index = c.argc() > 3 ? c.vm.toInt32(c.arg(3)) : 0;
    std::string_view names = list.view();
    std::size_t start = 0;
    while (start <= names.size()) {
        std::size_t comma = names.find(',', start);
        if (comma == std::string_view::npos) comma = names.size();
        std::string_view name = names.substr(start, comma - start);
        std::uint32_t flags = versionPrefix(name);
        if (!name.empty()) define(target, c.vm.makeString(std::string(name)), category, index, flags);
        index += step;
        start = comma + 1;
    }
}

// ASSetNative(object, category, "a,b,c", first): object.a = ASnative(category, first)...
Value asSetNative(NativeCall& c) {
    Realm& realm = c.vm.realm();
    forEachName(c, 1, [&](Object* target, Str name, int category, int index, std::uint32_t flags) {
        Object* fn = nativeTable(realm).find(category, index);
        if (!fn && category == kMathCategory && index >= 0) fn = realm.function(unknownMath);
        target->define(std::move(name), fn ? Value(fn) : Value(), flags);
    });
    return Value();
}

// ASSetNativeAccessor(object, category, "a,b", first): getter and setter pairs.
Value asSetNativeAccessor(NativeCall& c) {
    Realm& realm = c.vm.realm();
    forEachName(c, 2, [&](Object* target, Str name, int category, int index, std::uint32_t flags) {
        Object* getter = nativeTable(realm).find(category, index);
        Object* setter = nativeTable(realm).find(category, index + 1);
        if (getter) target->defineAccessor(std::move(name), getter, setter, flags);
    });
    return Value();
}

constexpr NativeMethod kGlobals[] = {
    {"ASnative", asNative},
    {"ASSetNative", asSetNative},
    {"ASSetNativeAccessor", asSetNativeAccessor},
};

}  // namespace

void registerNativeIds(Realm& realm) { realm.defineMethods(realm.global, kGlobals); }

}  // namespace tintara::movie::avm1
