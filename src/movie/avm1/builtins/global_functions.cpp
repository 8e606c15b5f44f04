// The global conversion functions: parseInt, parseFloat, isNaN, isFinite, escape,
// unescape, getTimer. (Number, String and Boolean are their classes' constructors.)

#include <cmath>
#include <optional>

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/convert.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// parseInt() and parseFloat() without an argument answer undefined, not NaN.
Value globalParseInt(NativeCall& c) {
    if (c.argc() == 0) return Value();
    Str text = c.vm.toString(c.arg(0));
    // The radix stays empty when no second argument was passed, which lets parseInt tell a missing
    // radix from one that converts to NaN. The text is converted first, so script conversions run
    // in argument order.
    std::optional<double> radix;
    if (c.argc() >= 2) radix = c.vm.toNumber(c.arg(1));
    return Value(parseInt(text.view(), radix));
}

Value globalParseFloat(NativeCall& c) {
    if (c.argc() == 0) return Value();
    // The view comes from a temporary string that lives until the end of this expression; keeping
    // the view in a local variable would let it outlive the string. escape and unescape below
    // depend on the same thing.
    return Value(parseFloat(c.vm.toString(c.arg(0)).view()));
}

Value globalIsNaN(NativeCall& c) {
    // A missing argument is answered as if it were NaN, without a conversion: true here, false in
    // isFinite.
    if (c.argc() == 0) return Value(true);
    return Value(std::isnan(c.vm.toNumber(c.arg(0))));
}

Value globalIsFinite(NativeCall& c) {
    if (c.argc() == 0) return Value(false);
    return Value(std::isfinite(c.vm.toNumber(c.arg(0))));
}

Value globalEscape(NativeCall& c) {
    if (c.argc() == 0) return Value();
    return Value(c.vm.makeString(escape(c.vm.toString(c.arg(0)).view())));
}

Value globalUnescape(NativeCall& c) {
    if (c.argc() == 0) return Value();
    return Value(c.vm.makeString(unescape(c.vm.toString(c.arg(0)).view())));
}

// Scripts see whole units only, since a fractional host time is rounded down.
Value globalGetTimer(NativeCall& c) { return Value(std::floor(c.vm.host().timer())); }

constexpr NativeMethod kFunctions[] = {
    {"parseInt", globalParseInt, prop::kDontEnum},   {"parseFloat", globalParseFloat, prop::kDontEnum},
    {"isNaN", globalIsNaN, prop::kDontEnum},         {"isFinite", globalIsFinite, prop::kDontEnum},
    {"escape", globalEscape, prop::kDontEnum},       {"unescape", globalUnescape, prop::kDontEnum},
    {"getTimer", globalGetTimer, prop::kDontEnum},
};

}  // namespace

void registerGlobalFunctions(Realm& realm) {
    realm.defineMethods(realm.global, kFunctions);
    // These two carry only kDontEnum, without the kReadOnly that the constants of Math and Key
    // have.
    realm.global->define("NaN", Value(std::nan("")), prop::kDontEnum);
    realm.global->define("Infinity", Value(HUGE_VAL), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
