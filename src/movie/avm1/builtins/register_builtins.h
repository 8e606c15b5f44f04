#pragma once

// One register function per built-in class; each defines its constructor,
// prototype and globals on the realm. Listed in register_builtins.cpp.

namespace tintara::movie::avm1 {

struct Realm;

void registerObject(Realm& realm);     // Object, and Object.prototype's methods
void registerFunction(Realm& realm);   // Function.prototype.call / apply
void registerGlobalCore(Realm& realm); // trace, ASSetPropFlags, _global
void registerBoolean(Realm& realm);
void registerNumber(Realm& realm);
void registerString(Realm& realm);
void registerArray(Realm& realm);
void registerMath(Realm& realm);
void registerDate(Realm& realm);
void registerGlobalFunctions(Realm& realm);  // parseInt, isNaN, escape, getTimer...
void registerIntervals(Realm& realm);        // setInterval, setTimeout and their clear
void registerPoint(Realm& realm);            // flash.geom.*
void registerRectangle(Realm& realm);
void registerMatrix(Realm& realm);
void registerColorTransform(Realm& realm);
void registerTransform(Realm& realm);
void registerFilters(Realm& realm);          // flash.filters.* (filter_object.h)
void registerColor(Realm& realm);
void registerSound(Realm& realm);            // sound_host.h
void registerBitmapData(Realm& realm);       // flash.display.BitmapData, after Rectangle
void registerAsBroadcaster(Realm& realm);    // listeners.h; before Key, Mouse and Stage
void registerKey(Realm& realm);
void registerMouse(Realm& realm);
void registerStage(Realm& realm);
void registerSystem(Realm& realm);           // System, System.capabilities, $version
void registerXmlNode(Realm& realm);
void registerXml(Realm& realm);              // after XMLNode, whose prototype it extends
void registerLoadVars(Realm& realm);
void registerExternalInterface(Realm& realm);  // flash.external
void registerFileReferenceList(Realm& realm);  // flash.net; after AsBroadcaster
void registerPrintJob(Realm& realm);
void registerContextMenu(Realm& realm);
void registerError(Realm& realm);
void registerUnavailableClasses(Realm& realm);  // Camera, NetStream, SharedObject...; after flash.*
void registerNativeIds(Realm& realm);           // ASnative, ASSetNative, ASSetNativeAccessor

}  // namespace tintara::movie::avm1
