// LoadVars: name=value pairs, url-encoded. load() reads a local file through the
// host, delivered after the frame (data_loads.h); sending goes nowhere and fails.

#include <string>
#include <vector>

#include "movie/avm1/builtins/data_loads.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/convert.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// Sets each "name=value" pair of url-encoded text on `target`.
void decodeInto(Vm& vm, Object* target, std::string_view text) {
    std::size_t pos = 0;
    // For "a=1&b" the first pass sets a to "1"; the second finds no further '&', takes "b" up to
    // the end and sets it to an empty string.
    while (pos <= text.size()) {
        std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) amp = text.size();
        std::string_view pair = text.substr(pos, amp - pos);
        std::size_t eq = pair.find('=');
        // Splitting comes before unescaping, so an escaped '&' or '=' inside a name or value does
        // not act as a separator. Only the first '=' divides: "a=b=c" sets a to "b=c". Without an
        // '=', substr takes the whole pair as the name.
        std::string name = unescape(pair.substr(0, eq));
        // Pairs without a name, as in "&&" or "=x", are skipped.
        if (!name.empty()) {
            std::string value = eq == std::string_view::npos ? std::string() : unescape(pair.substr(eq + 1));
            vm.set(target, vm.makeString(std::move(name)), Value(vm.makeString(std::move(value))));
        }
        pos = amp + 1;
    }
}

Value decode(NativeCall& c) {
    if (c.thisObj && c.argc() > 0) decodeInto(c.vm, c.thisObj, c.vm.toString(c.arg(0)).view());
    return Value();
}

// The enumerable properties in for..in order, functions left out.
Value toString(NativeCall& c) {
    if (!c.thisObj) return Value();
    std::vector<Str> names = c.vm.enumerate(c.thisObj);
    std::string out;
    // enumerate gives the names in the opposite of for..in order, hence the walk from the back.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        Value v = c.vm.get(c.thisObj, it->view());
        if (v.isObject() && v.asObject()->asFunction()) continue;
        if (!out.empty()) out += '&';
        out += escape(it->view()) + "=" + escape(c.vm.toString(v).view());
    }
    return Value(c.vm.makeString(std::move(out)));
}

Value load(NativeCall& c) {
    if (!c.thisObj || c.argc() == 0) return Value(false);
    // Cleared before the load is queued; onData sets it again when the result arrives. The true
    // returned below means only that the load was queued, not that it will succeed.
    c.vm.set(c.thisObj, "loaded", Value(false));
    queueDataLoad(c.vm, c.thisObj, c.vm.toString(c.arg(0)));
    return Value(true);
}

Value sendAndLoad(NativeCall& c) {
    Object* target = c.arg(1).objectOrNull();
    // The result goes to the object passed as second argument, not to this one, so without such an
    // object nothing is queued.
    if (!target || c.argc() == 0) return Value(false);
    c.vm.set(target, "loaded", Value(false));
    // The target still gets its answer later, as a failed load, although the call itself returns
    // true.
    queueFailedLoad(c.vm, target);
    return Value(true);
}

Value send(NativeCall&) { return Value(false); }
Value nothing(NativeCall&) { return Value(); }
// The counts are ordinary properties read at each call, so a script that sets them changes the
// answer.
Value bytesLoaded(NativeCall& c) { return c.thisObj ? c.vm.get(c.thisObj, "_bytesLoaded") : Value(); }
Value bytesTotal(NativeCall& c) { return c.thisObj ? c.vm.get(c.thisObj, "_bytesTotal") : Value(); }

// Default onData: decode what came, then onLoad(success).
Value onData(NativeCall& c) {
    if (!c.thisObj) return Value();
    // Undefined is the sign of a failed load; an empty string counts as a success with no
    // variables.
    bool ok = !c.arg(0).isUndefined();
    if (ok) decodeInto(c.vm, c.thisObj, c.vm.toString(c.arg(0)).view());
    // Set after decoding, so a pair named "loaded" in the data cannot replace the real outcome.
    // onLoad comes last and therefore sees both the variables and this flag.
    c.vm.set(c.thisObj, "loaded", Value(ok));
    Value args[] = {Value(ok)};
    c.vm.callMethod(c.thisObj, "onLoad", args);
    return Value();
}

// The empty onLoad gives onData something to call when the script has defined no handler.
constexpr NativeMethod kMethods[] = {
    {"load", load},
    {"send", send},
    {"sendAndLoad", sendAndLoad},
    {"decode", decode},
    {"toString", toString},
    {"getBytesLoaded", bytesLoaded},
    {"getBytesTotal", bytesTotal},
    {"addRequestHeader", nothing},
    {"onData", onData},
    {"onLoad", nothing},
};

Value loadVarsCtor(NativeCall&) { return Value(); }

}  // namespace

void registerLoadVars(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    proto->define("contentType", Value(Str("application/x-www-form-urlencoded")), prop::kHidden);
    realm.defineClass("LoadVars", proto, loadVarsCtor);
}

}  // namespace tintara::movie::avm1
