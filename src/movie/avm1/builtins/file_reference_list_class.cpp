// flash.net.FileReferenceList: a broadcaster whose browse() never opens a dialog here
// (there is no user to answer it), so it reports failure and nothing is selected.

#include "movie/avm1/builtins/flash_package.h"
#include "movie/avm1/builtins/listeners.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

Value fileListBrowse(NativeCall&) { return Value(false); }

Value fileListCtor(NativeCall& c) {
    if (!c.thisObj) return Value();
    makeBroadcaster(c.vm.realm(), c.thisObj);
    c.thisObj->define("fileList", Value(Null{}));
    return Value();
}

constexpr NativeMethod kMethods[] = {
    {"browse", fileListBrowse},
};

}  // namespace

void registerFileReferenceList(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    NativeFunction* ctor = realm.defineClass(nullptr, proto, fileListCtor);
    flashPackage(realm, "net")->define("FileReferenceList", Value(ctor), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
