/*
 * Fills one realm with the script-visible classes and global functions by handing it to each
 * register function in turn. The realm is the only state they share, so a step can build on what
 * earlier steps left there, and moving a line can break a later one.
 */
#include "movie/avm1/builtins/register_builtins.h"

#include "movie/avm1/realm.h"

namespace tintara::movie::avm1 {

// Order matters only where a class uses another's prototype while registering:
// Object and Function come first.
void registerBuiltins(Realm& realm) {
    registerObject(realm);
    registerFunction(realm);
    registerGlobalCore(realm);
    registerBoolean(realm);
    registerNumber(realm);
    registerString(realm);
    registerArray(realm);
    registerMath(realm);
    registerDate(realm);
    registerGlobalFunctions(realm);
    registerIntervals(realm);
    registerPoint(realm);
    registerRectangle(realm);
    registerMatrix(realm);
    registerColorTransform(realm);
    registerTransform(realm);
    registerFilters(realm);
    registerColor(realm);
    registerSound(realm);
    registerBitmapData(realm);
    // Stays ahead of Key, Mouse, Stage and FileReferenceList, which depend on the broadcaster
    // support.
    registerAsBroadcaster(realm);
    registerKey(realm);
    registerMouse(realm);
    registerStage(realm);
    registerSystem(realm);
    // XML extends this prototype, so the node class must exist first.
    registerXmlNode(realm);
    registerXml(realm);
    registerLoadVars(realm);
    registerExternalInterface(realm);
    registerFileReferenceList(realm);
    registerPrintJob(realm);
    registerContextMenu(realm);
    registerError(realm);
    registerUnavailableClasses(realm);
    registerNativeIds(realm);
}

}  // namespace tintara::movie::avm1
