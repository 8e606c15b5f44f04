// Mouse: show and hide (which only record the state: there is no pointer when the
// player runs headless) and listeners.

#include "movie/avm1/builtins/listeners.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// Both answer 0 when the pointer was visible before the call and 1 when it was hidden
// (the reverse of what the old documentation says, as the player behaves).
Value mouseShow(NativeCall& c) {
    bool wasVisible = !c.thisObj || c.vm.toBoolean(c.vm.get(c.thisObj, "$visible"));
    if (c.thisObj) c.thisObj->define("$visible", Value(true), prop::kHidden);
    return Value(wasVisible ? 0 : 1);
}

Value mouseHide(NativeCall& c) {
    bool wasVisible = !c.thisObj || c.vm.toBoolean(c.vm.get(c.thisObj, "$visible"));
    if (c.thisObj) c.thisObj->define("$visible", Value(false), prop::kHidden);
    return Value(wasVisible ? 0 : 1);
}

constexpr NativeMethod kMethods[] = {
    {"show", mouseShow},
    {"hide", mouseHide},
};

}  // namespace

void registerMouse(Realm& realm) {
    Object* mouse = realm.vm.newObject();
    realm.defineMethods(mouse, kMethods);
    mouse->define("$visible", Value(true), prop::kHidden);
    makeBroadcaster(realm, mouse);
    realm.global->define("Mouse", Value(mouse), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
