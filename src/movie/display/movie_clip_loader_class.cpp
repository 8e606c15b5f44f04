// MovieClipLoader: loadClip, unloadClip and getProgress. The loads themselves are the
// player's (they complete after the frame); the loader hears onLoadStart, onLoadProgress,
// onLoadComplete, onLoadInit or onLoadError through its own broadcastMessage.

#include <cmath>
#include <optional>

#include "movie/avm1/array_object.h"
#include "movie/avm1/vm.h"
#include "movie/display/clip_object.h"
#include "movie/display/display_classes.h"
#include "movie/display/script_bridge.h"

namespace tintara::movie::display {

namespace {

using avm1::NativeCall;
using avm1::Value;

ScriptBridge* bridgeOf(NativeCall& c) { return dynamic_cast<ScriptBridge*>(&c.vm.host()); }

// The target argument: a path (from level 0), a level number (fractions dropped) or a clip.
struct TargetArg {
    bool given = false;             // the argument is of a kind that names a target
    avm1::Object* clip = nullptr;   // the clip it names, or
    std::string level;              // the level ("_level2"), which need not exist yet
    bool found() const { return clip || !level.empty(); }
};

TargetArg targetArg(NativeCall& c, const Value& v) {
    ScriptBridge* bridge = bridgeOf(c);
    if (!bridge) return {};
    auto sprite = [&](avm1::Object* o) -> avm1::Object* {
        DisplayObject* d = bridge->displayOf(o);
        return d && d->isSprite() ? o : nullptr;
    };
    if (v.isString()) {
        avm1::Object* base = bridge->level(0);
        return {true, sprite(base ? c.vm.resolveTarget(base, v.asString().view()) : nullptr), {}};
    }
    if (v.isNumber()) {
        double n = v.asNumber();
        if (!std::isfinite(n) || n < 0 || n > 2147483647.0) return {true, nullptr, {}};
        return {true, nullptr, "_level" + std::to_string(static_cast<long long>(n))};
    }
    if (asClip(v)) return {true, sprite(v.asObject()), {}};
    return {};
}

Value mclLoadClip(NativeCall& c) {
    if (c.argc() < 2) return Value();
    ScriptBridge* bridge = bridgeOf(c);
    if (!bridge || !c.arg(0).isString() || !c.thisObj) return false;
    TargetArg t = targetArg(c, c.arg(1));
    if (!t.found()) return false;
    bridge->loadClip(c.arg(0).asString().view(), t.level, t.clip, c.thisObj);
    return true;
}

Value mclUnloadClip(NativeCall& c) {
    ScriptBridge* bridge = bridgeOf(c);
    if (!bridge || c.argc() < 1) return false;
    TargetArg t = targetArg(c, c.arg(0));
    if (!t.found()) return false;
    bridge->loadClip("", t.level, t.clip, nullptr);
    return true;
}

Value mclGetProgress(NativeCall& c) {
    TargetArg t = targetArg(c, c.arg(0));
    if (!t.given) return Value();
    avm1::Object* out = c.vm.newObject();
    Value loaded, total;
    avm1::Object* o = t.clip;
    if (ScriptBridge* bridge = bridgeOf(c); bridge && !t.level.empty()) o = bridge->level(std::atoi(t.level.c_str() + 6));
    if (DisplayObject* d = o ? bridgeOf(c)->displayOf(o) : nullptr) {
        // A loaded file counts its bytes as they came; other clips answer as getBytesLoaded.
        const Sprite* s = d->asSprite();
        if (s && s->fileBytes) {
            loaded = total = Value(double(s->fileBytes));
        } else {
            loaded = c.vm.callMethod(o, "getBytesLoaded", {});
            total = c.vm.callMethod(o, "getBytesTotal", {});
        }
    }
    c.vm.set(out, "bytesLoaded", loaded);
    c.vm.set(out, "bytesTotal", total);
    return out;
}

// new MovieClipLoader(): its own first listener.
Value mclCtor(NativeCall& c) {
    if (!c.thisObj) return Value();
    avm1::ArrayObject* list = c.vm.newArray();
    list->push(Value(c.thisObj));
    c.thisObj->define("_listeners", Value(list), avm1::prop::kDontEnum);
    return Value();
}

constexpr avm1::NativeMethod kMethods[] = {
    {"loadClip", mclLoadClip},
    {"unloadClip", mclUnloadClip},
    {"getProgress", mclGetProgress},
};

}  // namespace

void registerMovieClipLoader(avm1::Realm& realm) {
    avm1::Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    // The listener methods are AsBroadcaster's.
    Value ab = realm.vm.get(realm.global, "AsBroadcaster");
    if (avm1::Object* abObj = ab.objectOrNull()) {
        for (const char* name : {"addListener", "removeListener", "broadcastMessage"})
            proto->define(name, realm.vm.get(abObj, name), avm1::prop::kHidden);
    }
    realm.defineClass("MovieClipLoader", proto, mclCtor);
}

}  // namespace tintara::movie::display
