// Number: `Number(x)` converts, `new Number(x)` wraps; the constants; toString with
// a radix and valueOf.

#include <cmath>
#include <limits>

#include "movie/avm1/builtins/primitive_this.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/convert.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// No argument at all gives 0, but an argument that is present goes through toNumber even when it
// is undefined. Call and construct both use this, so the two forms agree on the number.
double numberArg(NativeCall& c) { return c.argc() == 0 ? 0.0 : c.vm.toNumber(c.arg(0)); }

Value numberCall(NativeCall& c) { return Value(numberArg(c)); }

// The wrapper is a new BoxedObject that takes over the prototype of thisObj, so it inherits what
// the object being constructed would have inherited.
Value numberConstruct(NativeCall& c) {
    return Value(c.vm.heap().make<BoxedObject>(c.thisObj->proto(), Value(numberArg(c))));
}

// thisPrimitive unwraps a wrapper first; when what remains is no number, the radix is ignored and
// the ordinary string conversion answers.
Value numberToStringMethod(NativeCall& c) {
    Value self = thisPrimitive(c);
    if (!self.isNumber()) return Value(c.vm.toString(self));
    int radix = 10;
    if (c.argc() > 0 && !c.arg(0).isUndefined()) {
        double r = c.vm.toNumber(c.arg(0));
        // A radix of NaN or infinity falls back to 10, the same as an absent or undefined one.
        radix = std::isfinite(r) ? saturatingInt(r) : 10;
    }
    return Value(c.vm.makeString(numberToStringRadix(self.asNumber(), radix)));
}

Value numberValueOf(NativeCall& c) { return thisPrimitive(c); }

constexpr NativeMethod kMethods[] = {
    {"toString", numberToStringMethod},
    {"valueOf", numberValueOf},
};

}  // namespace

void registerNumber(Realm& realm) {
    // The prototype is itself a wrapper around 0, so valueOf called on Number.prototype answers 0.
    Object* proto = realm.vm.heap().make<BoxedObject>(realm.objectProto, Value(0.0));
    realm.defineMethods(proto, kMethods);
    NativeFunction* ctor = realm.defineClass("Number", proto, numberCall, numberConstruct);
    constexpr std::uint32_t kConstant = prop::kHidden | prop::kReadOnly;
    // The reference player's MAX_VALUE prints as 1.79769313486231e+308, one unit in the
    // fifteenth digit below the largest double (which would print ...232).
    ctor->define("MAX_VALUE", Value(1.79769313486231e308), kConstant);
    // denorm_min is the smallest positive double, about 4.94e-324; numeric_limits::min would give
    // the smallest normal one, about 2.2e-308.
    ctor->define("MIN_VALUE", Value(std::numeric_limits<double>::denorm_min()), kConstant);
    ctor->define("NaN", Value(std::numeric_limits<double>::quiet_NaN()), kConstant);
    ctor->define("NEGATIVE_INFINITY", Value(-std::numeric_limits<double>::infinity()), kConstant);
    ctor->define("POSITIVE_INFINITY", Value(std::numeric_limits<double>::infinity()), kConstant);
}

}  // namespace tintara::movie::avm1
