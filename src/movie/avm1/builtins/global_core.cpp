// The global object's core: _global, trace, ASSetPropFlags.

#include <vector>

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

Value globalTrace(NativeCall& c) {
    std::string text = c.vm.toTraceString(c.arg(0)).str();
    // Carriage returns become newlines one for one, so "a\rb" reaches the host as "a\nb".
    for (char& ch : text)
        if (ch == '\r') ch = '\n';
    c.vm.host().trace(text);
    return Value();
}

// ASSetPropFlags(obj, names, set, clear): names is an array, a comma-separated
// string, or null for every property.
Value globalAsSetPropFlags(NativeCall& c) {
    Object* obj = c.arg(0).objectOrNull();
    if (!obj) return Value();
    std::uint32_t set = static_cast<std::uint32_t>(c.vm.toInt32(c.arg(2)));
    std::uint32_t clear = c.argc() > 3 ? static_cast<std::uint32_t>(c.vm.toInt32(c.arg(3))) : 0;
    // Bits are cleared before they are set, so a bit named in both masks ends up set: flags 3 with
    // clear 1 and set 5 give (3 & ~1) | 5 = 7.
    auto apply = [&](Property& p) { p.flags = (p.flags & ~clear) | set; };

    Value names = c.arg(1);
    // Only null selects every property. An undefined argument goes on to the string branch below
    // and is converted like any other primitive.
    if (names.isNull()) {
        for (Property& p : obj->properties().entries()) apply(p);
        return Value();
    }
    // All names are gathered before any flag changes, because get and toString can run script that
    // alters obj; no Property pointer is held across those calls.
    std::vector<Str> list;
    if (Object* arr = names.objectOrNull()) {
        double n = c.vm.toInteger(c.vm.get(arr, "length"));
        for (double i = 0; i < n && i < 1e6; ++i)
            list.push_back(c.vm.toString(c.vm.get(arr, std::to_string(static_cast<long long>(i)))));
    } else {
        std::string s = c.vm.toString(names).str();
        std::size_t start = 0;
        // Pieces are not trimmed: "a, b" gives "a" and " b", and the second matches only a name
        // with that leading space. The last piece ends at s.size(), which moves start past the end
        // and stops the loop.
        while (start <= s.size()) {
            std::size_t comma = s.find(',', start);
            if (comma == std::string::npos) comma = s.size();
            list.push_back(Str(s.substr(start, comma - start)));
            start = comma + 1;
        }
    }
    // A name without a stored property is skipped; nothing is created for it.
    for (const Str& name : list)
        if (Property* p = obj->findStored(name.view(), c.vm.caseSensitive())) apply(*p);
    return Value();
}

constexpr NativeMethod kGlobals[] = {
    {"trace", globalTrace, prop::kDontEnum},
    {"ASSetPropFlags", globalAsSetPropFlags, prop::kDontEnum},
};

}  // namespace

void registerGlobalCore(Realm& realm) {
    realm.defineMethods(realm.global, kGlobals);
}

}  // namespace tintara::movie::avm1
