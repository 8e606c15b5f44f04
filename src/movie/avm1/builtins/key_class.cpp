// Key: the key-code constants and listeners. The player runs without a keyboard, so
// no key is ever down and no key event arrives.

#include "movie/avm1/builtins/listeners.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

Value keyFalse(NativeCall&) { return Value(false); }
Value keyZero(NativeCall&) { return Value(0); }

constexpr NativeMethod kMethods[] = {
    {"isDown", keyFalse},
    {"isToggled", keyFalse},
    {"getCode", keyZero},
    {"getAscii", keyZero},
};

struct KeyCode {
    const char* name;
    int code;
};
constexpr KeyCode kCodes[] = {
    {"ALT", 18},      {"BACKSPACE", 8}, {"CAPSLOCK", 20}, {"CONTROL", 17}, {"DELETEKEY", 46},
    {"DOWN", 40},     {"END", 35},      {"ENTER", 13},    {"ESCAPE", 27},  {"HOME", 36},
    {"INSERT", 45},   {"LEFT", 37},     {"PGDN", 34},     {"PGUP", 33},    {"RIGHT", 39},
    {"SHIFT", 16},    {"SPACE", 32},    {"TAB", 9},       {"UP", 38},
};

}  // namespace

void registerKey(Realm& realm) {
    Object* key = realm.vm.newObject();
    realm.defineMethods(key, kMethods);
    for (const KeyCode& k : kCodes) key->define(k.name, Value(k.code), prop::kHidden | prop::kReadOnly);
    makeBroadcaster(realm, key);
    realm.global->define("Key", Value(key), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
