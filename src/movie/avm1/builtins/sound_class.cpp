// Sound: a clip's (or the global) volume and channel mix, and sounds attached from
// a movie's library. Nothing is ever heard: the player has no audio output, so a
// started sound stays at position 0, as the reference player reports it without a
// sound device. The owner is a path, resolved whenever a method runs: a clip given
// to the constructor is remembered by its target path (a renamed or replaced clip
// no longer answers; a new clip at that path does), a string relative to the timeline
// of the calling code, and no argument means the global sound.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/builtins/sound_host.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/host.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

class SoundObject : public Object {
public:
    SoundObject(Object* proto, bool global, Str path) : Object(proto), global(global), path(std::move(path)) {}

    // duration and position answer natively until a script stores its own value.
    bool getOwn(Vm& vm, std::string_view name, Object* thisObj, Value& out) override {
        if (Object::getOwn(vm, name, thisObj, out)) return true;
        bool cs = vm.caseSensitive();
        auto is = [&](std::string_view n) { return cs ? name == n : equalsIgnoreCase(name, n); };
        if (is("duration")) return out = durationValue(), true;
        if (is("position")) return out = positionValue(), true;
        return false;
    }

    Value durationValue() const { return attachedMs ? Value(*attachedMs) : Value(); }
    Value positionValue() const { return attachedMs ? Value(0.0) : Value(); }

    bool global;
    Str path;
    std::optional<double> attachedMs;  // the attached sound's length

private:
    static bool equalsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    }
};

SoundObject* thisSound(NativeCall& c) { return dynamic_cast<SoundObject*>(c.thisObj); }
SoundHost* soundHost(Vm& vm) { return dynamic_cast<SoundHost*>(&vm.host()); }

// The owner clip now: null for the global sound; false when the path leads nowhere.
bool resolveOwner(NativeCall& c, SoundObject& s, Object*& clip) {
    clip = nullptr;
    if (s.global) return true;
    clip = c.vm.resolveTarget(c.vm.currentTarget(), s.path.view());
    return clip && clip->isDisplayObject();
}

// The transform the sound controls, or null when its owner is gone.
SoundTransform* ownerTransform(NativeCall& c) {
    SoundObject* s = thisSound(c);
    SoundHost* host = soundHost(c.vm);
    Object* clip = nullptr;
    if (!s || !host || !resolveOwner(c, *s, clip)) return nullptr;
    return host->clipSoundTransform(clip);
}

// Volume and pan take whole numbers; out of range and NaN give the lowest int.
std::int32_t saturatingInt(double v) {
    if (!(v >= -2147483648.0 && v < 2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(v);
}

std::int32_t wrapInt(std::int64_t v) { return std::int32_t(std::uint32_t(std::uint64_t(v))); }

Value soundConstruct(NativeCall& c) {
    Value target = c.arg(0);
    bool global = target.isNullish();
    Str path;
    if (!global) {
        Object* o = target.objectOrNull();
        path = o && o->isDisplayObject() ? c.vm.host().targetPath(o) : c.vm.toString(target);
    }
    return Value(c.vm.heap().make<SoundObject>(c.thisObj->proto(), global, std::move(path)));
}

Value soundGetVolume(NativeCall& c) {
    SoundTransform* t = ownerTransform(c);
    return t ? Value(double(t->volume)) : Value();
}

Value soundSetVolume(NativeCall& c) {
    if (SoundTransform* t = ownerTransform(c)) t->volume = c.argc() ? saturatingInt(c.vm.toNumber(c.arg(0))) : 0;
    return Value();
}

// The balance as the reference player derives it from the mix: the left channel's
// loss when it is not at 100, else the right channel's.
Value soundGetPan(NativeCall& c) {
    SoundTransform* t = ownerTransform(c);
    if (!t) return Value();
    std::int64_t pan = t->ll != 100 ? 100 - std::llabs(t->ll) : std::llabs(t->rr) - 100;
    return Value(double(wrapInt(pan)));
}

Value soundSetPan(NativeCall& c) {
    SoundTransform* t = ownerTransform(c);
    if (!t) return Value();
    std::int64_t pan = c.argc() ? saturatingInt(c.vm.toNumber(c.arg(0))) : 0;
    t->ll = pan >= 0 ? wrapInt(100 - pan) : 100;
    t->rr = pan >= 0 ? 100 : wrapInt(100 + pan);
    t->lr = t->rl = 0;
    return Value();
}

Value soundGetTransform(NativeCall& c) {
    SoundTransform* t = ownerTransform(c);
    if (!t) return Value();
    Object* o = c.vm.newObject();
    o->define("ll", Value(double(t->ll)));
    o->define("lr", Value(double(t->lr)));
    o->define("rr", Value(double(t->rr)));
    o->define("rl", Value(double(t->rl)));
    return Value(o);
}

// Only the object's own members count; each is wrapped to an int.
Value soundSetTransform(NativeCall& c) {
    SoundTransform* t = ownerTransform(c);
    Object* from = c.arg(0).objectOrNull();
    if (!t || !from) return Value();
    auto take = [&](const char* name, std::int32_t& field) {
        if (from->hasOwn(c.vm, name)) field = c.vm.toInt32(c.vm.get(from, name));
    };
    take("ll", t->ll), take("lr", t->lr), take("rr", t->rr), take("rl", t->rl);
    return Value();
}

Value soundAttachSound(NativeCall& c) {
    SoundObject* s = thisSound(c);
    SoundHost* host = soundHost(c.vm);
    Object* clip = nullptr;
    if (!s || !host || c.argc() == 0 || !resolveOwner(c, *s, clip)) return Value();
    if (auto ms = host->exportedSoundDuration(clip, c.vm.toString(c.arg(0)).view())) s->attachedMs = ms;
    return Value();
}

Value soundGetDuration(NativeCall& c) {
    SoundObject* s = thisSound(c);
    return s ? s->durationValue() : Value();
}

Value soundGetPosition(NativeCall& c) {
    SoundObject* s = thisSound(c);
    return s ? s->positionValue() : Value();
}

// Playing, loading and seeking do nothing without a sound device.
Value soundNothing(NativeCall&) { return Value(); }

constexpr std::uint32_t kSwf6 = prop::kHidden | prop::kOnlySwf6Up;

constexpr NativeMethod kMethods[] = {
    {"getPan", soundGetPan},
    {"getTransform", soundGetTransform},
    {"getVolume", soundGetVolume},
    {"setPan", soundSetPan},
    {"setTransform", soundSetTransform},
    {"setVolume", soundSetVolume},
    {"stop", soundNothing},
    {"attachSound", soundAttachSound},
    {"start", soundNothing},
    {"getDuration", soundGetDuration, kSwf6},
    {"setDuration", soundNothing, kSwf6},
    {"getPosition", soundGetPosition, kSwf6},
    {"setPosition", soundNothing, kSwf6},
    {"loadSound", soundNothing, kSwf6},
    {"getBytesLoaded", soundNothing, kSwf6},
    {"getBytesTotal", soundNothing, kSwf6},
};

}  // namespace

void registerSound(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    realm.defineClass("Sound", proto, soundConstruct, soundConstruct);
}

}  // namespace tintara::movie::avm1
