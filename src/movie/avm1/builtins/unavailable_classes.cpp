// Classes of services this player does not have (camera, microphone, video and
// network streams, local connections, shared objects, sockets, accessibility,
// file upload, text snapshots, font rendering settings). Movies test for them and
// read their prototypes, so they exist; what they would reach is not there.

#include "movie/avm1/builtins/flash_package.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

Value nothing(NativeCall&) { return Value(); }
Value none(NativeCall&) { return Value(Null{}); }
Value refused(NativeCall&) { return Value(false); }

// Camera.get() and Microphone.get(): no device.
constexpr NativeMethod kDeviceStatics[] = {
    {"get", none},
};

constexpr NativeMethod kAccessibility[] = {
    {"isActive", refused},
    {"updateProperties", nothing},
};

constexpr const char* kClasses[] = {
    "LocalConnection", "NetConnection", "NetStream", "SharedObject", "TextSnapshot", "Video", "XMLSocket",
};

NativeFunction* plainClass(Realm& realm, const char* name) {
    return realm.defineClass(name, realm.vm.newObject(), nothing);
}

}  // namespace

void registerUnavailableClasses(Realm& realm) {
    for (const char* name : kClasses) plainClass(realm, name);
    for (const char* device : {"Camera", "Microphone"}) realm.defineMethods(plainClass(realm, device), kDeviceStatics);

    Object* accessibility = realm.vm.newObject();
    realm.defineMethods(accessibility, kAccessibility);
    realm.global->define("Accessibility", Value(accessibility), prop::kDontEnum);

    NativeFunction* fileReference = realm.defineClass(nullptr, realm.vm.newObject(), nothing);
    flashPackage(realm, "net")->define("FileReference", Value(fileReference), prop::kDontEnum);
    NativeFunction* textRenderer = realm.defineClass(nullptr, realm.vm.newObject(), nothing);
    flashPackage(realm, "text")->define("TextRenderer", Value(textRenderer), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
