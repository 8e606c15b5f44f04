// Function: Function.prototype.call and apply, and the Function constructor.

#include <vector>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

Value functionCtor(NativeCall& c) {
    // Function(x) gives x back; with nothing, an object that inherits nothing. Neither
    // form compiles code.
    if (c.argc() > 0) return c.arg(0);
    if (c.isConstruct && c.thisObj) return Value(c.thisObj);
    return Value(c.vm.newObject(nullptr));
}

// `this` for call and apply: undefined and null become the global object, other
// primitives their wrapper objects (the function sees typeof this == "object").
Value thisArgument(Vm& vm, const Value& v) {
    if (v.isNullish()) return Value(vm.realm().global);
    if (v.objectOrNull()) return v;
    return Value(vm.toObject(v));
}

Value functionCall(NativeCall& c) {
    Object* fn = c.thisObj;
    if (!fn || !fn->asFunction()) return Value();
    std::span<const Value> rest = c.args.empty() ? c.args : c.args.subspan(1);
    return c.vm.call(Value(fn), thisArgument(c.vm, c.arg(0)), rest);
}

Value functionApply(NativeCall& c) {
    Object* fn = c.thisObj;
    if (!fn || !fn->asFunction()) return Value();
    std::vector<Value> args;
    if (Object* list = c.arg(1).objectOrNull()) {
        double n = c.vm.toInteger(c.vm.get(list, "length"));
        // As many as the call depth could use; a length of 1e9 allocates nothing.
        for (double i = 0; i < n && i < 65536; ++i)
            args.push_back(c.vm.get(list, std::to_string(static_cast<long long>(i))));
    }
    return c.vm.call(Value(fn), thisArgument(c.vm, c.arg(0)), args);
}

constexpr NativeMethod kPrototypeMethods[] = {
    {"call", functionCall, prop::kHidden},
    {"apply", functionApply, prop::kHidden},
};

}  // namespace

void registerFunction(Realm& realm) {
    Object* proto = realm.functionProto;
    realm.defineMethods(proto, kPrototypeMethods);
    NativeFunction* ctor = realm.defineClass("Function", proto, functionCtor, functionCtor);
    ctor->setProto(realm.functionProto);
    // Object.prototype's methods were made before Function.prototype had these,
    // but they share the one Function.prototype object, so nothing to redo.
}

}  // namespace tintara::movie::avm1
