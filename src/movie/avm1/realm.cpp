/*
 * Turns the built-in classes' data tables into script objects: each method or accessor becomes a
 * native function defined on the target, and a class links its constructor and prototype to each
 * other.
 */
#include "movie/avm1/realm.h"

#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

// Reads functionProto at call time, so that prototype has to exist before any class is registered.
NativeFunction* Realm::function(NativeFn fn, NativeFn construct) {
    return vm.heap().make<NativeFunction>(functionProto, fn, construct);
}

void Realm::defineMethods(Object* target, std::span<const NativeMethod> methods) {
    for (const NativeMethod& m : methods) target->define(Str(m.name), Value(function(m.fn)), m.flags);
}

void Realm::defineProperties(Object* target, std::span<const NativeProperty> properties) {
    for (const NativeProperty& p : properties)
        target->defineAccessor(Str(p.name), function(p.getter), p.setter ? function(p.setter) : nullptr, p.flags);
}

NativeFunction* Realm::defineClass(const char* name, Object* proto, NativeFn fn, NativeFn construct) {
    NativeFunction* ctor = function(fn, construct);
    ctor->define("prototype", Value(proto), prop::kHidden);
    proto->define("constructor", Value(ctor), prop::kHidden);
    // Without a name the class gets neither a global nor an entry in protos.
    if (name) {
        global->define(Str(name), Value(ctor), prop::kDontEnum);
        protos[name] = proto;
    }
    return ctor;
}

}  // namespace tintara::movie::avm1
