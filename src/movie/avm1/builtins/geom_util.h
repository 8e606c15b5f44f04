#pragma once

// Helpers shared by the flash.geom classes. Their fields are ordinary properties
// that scripts may set to anything; the methods read them as numbers, as the
// reference player's own (script-written) versions of these classes do.

#include <string>

#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1::geom {

inline double num(Vm& vm, Object* o, std::string_view name) { return o ? vm.toNumber(vm.get(o, name)) : std::nan(""); }

inline void put(Vm& vm, Object* o, const char* name, const Value& v) { vm.set(o, Str(name), v); }

// A new instance of a registered class (by prototype name) without running script.
inline Object* instanceOf(Vm& vm, const char* className) {
    Object* proto = vm.realm().proto(className);
    return vm.newObject(proto ? proto : vm.realm().objectProto);
}

inline Object* makePoint(Vm& vm, const Value& x, const Value& y) {
    Object* p = instanceOf(vm, "Point");
    put(vm, p, "x", x);
    put(vm, p, "y", y);
    return p;
}

// "name=value" pieces joined by ", " inside parentheses, values as ToString gives them.
inline Value describe(Vm& vm, Object* o, std::initializer_list<std::pair<const char*, const char*>> fields) {
    std::string out = "(";
    bool first = true;
    for (auto [label, name] : fields) {
        if (!first) out += ", ";
        first = false;
        out += label;
        out += '=';
        out += vm.toString(vm.get(o, name)).view();
    }
    out += ')';
    return Value(vm.makeString(std::move(out)));
}

}  // namespace tintara::movie::avm1::geom
