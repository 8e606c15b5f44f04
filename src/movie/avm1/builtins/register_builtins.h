#pragma once

// One register function per built-in class; each defines its constructor,
// prototype and globals on the realm. Listed in register_builtins.cpp.

namespace tintara::movie::avm1 {

struct Realm;

void registerObject(Realm& realm);     // Object, and Object.prototype's methods
void registerFunction(Realm& realm);   // Function.prototype.call / apply
void registerGlobalCore(Realm& realm); // trace, ASSetPropFlags, _global

}  // namespace tintara::movie::avm1
