// Error: `new Error(message)` keeps a message given (null too); name and message
// default to "Error" on the prototype, and toString answers the message.

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

Value errorCtor(NativeCall& c) {
    if (c.thisObj && !c.arg(0).isUndefined()) c.vm.set(c.thisObj, Str("message"), c.arg(0));
    return Value();
}

Value errorToString(NativeCall& c) {
    if (!c.thisObj) return Value();
    return Value(c.vm.toString(c.vm.get(c.thisObj, "message")));
}

constexpr NativeMethod kMethods[] = {
    {"toString", errorToString},
};

}  // namespace

void registerError(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    proto->define("message", Value("Error"), prop::kDontEnum);
    proto->define("name", Value("Error"), prop::kDontEnum);
    realm.defineClass("Error", proto, errorCtor);
}

}  // namespace tintara::movie::avm1
