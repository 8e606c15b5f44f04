// Boolean: `Boolean(x)` converts, `new Boolean(x)` wraps; toString and valueOf.

#include "movie/avm1/builtins/primitive_this.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// A missing argument counts as false, which the constructor relies on.
bool booleanArg(NativeCall& c) { return c.argc() > 0 && c.vm.toBoolean(c.arg(0)); }

// Boolean() without an argument answers undefined (new Boolean() is false).
Value booleanCall(NativeCall& c) { return c.argc() == 0 ? Value() : Value(booleanArg(c)); }

Value booleanConstruct(NativeCall& c) {
    // A fresh box is returned instead of filling in thisObj, which only supplies the prototype, so
    // thisObj must not be null here.
    return Value(c.vm.heap().make<BoxedObject>(c.thisObj->proto(), Value(booleanArg(c))));
}

Value booleanToString(NativeCall& c) {
    Value self = thisPrimitive(c);
    // A this value that yields no boolean is turned into text by the general conversion, so
    // asBool() below is only reached for a real boolean.
    if (!self.isBool()) return Value(c.vm.toString(self));
    return Value(self.asBool() ? "true" : "false");
}

Value booleanValueOf(NativeCall& c) { return thisPrimitive(c); }

constexpr NativeMethod kMethods[] = {
    {"toString", booleanToString},
    {"valueOf", booleanValueOf},
};

}  // namespace

void registerBoolean(Realm& realm) {
    // The prototype is itself a box holding false, not a plain object.
    Object* proto = realm.vm.heap().make<BoxedObject>(realm.objectProto, Value(false));
    realm.defineMethods(proto, kMethods);
    realm.defineClass("Boolean", proto, booleanCall, booleanConstruct);
}

}  // namespace tintara::movie::avm1
