// Color (the Flash 5 class): setRGB/getRGB and setTransform/getTransform on a target
// clip's colour transform, through ClipTransforms on the host. The target is a clip or
// a path, resolved when a method runs (as the reference player does).

#include <algorithm>
#include <cmath>

#include "movie/avm1/builtins/clip_transforms.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

ClipTransforms* clips(Vm& vm) { return dynamic_cast<ClipTransforms*>(&vm.host()); }

// Gives the clip itself when target holds a display object. Anything else that is not null or
// undefined is converted to a string and resolved as a path from the current target. A null result
// makes the calling method return undefined without changing anything.
Object* targetClip(NativeCall& c) {
    if (!c.thisObj) return nullptr;
    Value target = c.vm.get(c.thisObj, "target");
    if (Object* o = target.objectOrNull(); o && o->isDisplayObject()) return o;
    if (target.isNullish()) return nullptr;
    return c.vm.resolveTarget(c.vm.currentTarget(), c.vm.toString(target).view());
}

Value colorCtor(NativeCall& c) {
    // Nothing is checked here, so a path to a clip that does not exist yet is accepted.
    if (c.thisObj) c.thisObj->define("target", c.arg(0), prop::kHidden);
    return Value();
}

Value colorSetRgb(NativeCall& c) {
    Object* clip = targetClip(c);
    ClipTransforms* host = clips(c.vm);
    if (!clip || !host || c.argc() == 0) return Value();
    auto cx = host->clipColorTransform(clip);
    if (!cx) return Value();
    std::uint32_t rgb = c.vm.toUint32(c.arg(0));
    // Zero multipliers remove the clip's own colours and the offsets alone set the result:
    // 0xFF8000 gives 255, 128 and 0. The alpha terms keep the values just read from the host.
    cx->rMul = cx->gMul = cx->bMul = 0;
    cx->rAdd = std::int16_t((rgb >> 16) & 0xFF), cx->gAdd = std::int16_t((rgb >> 8) & 0xFF);
    cx->bAdd = std::int16_t(rgb & 0xFF);
    host->setClipColorTransform(clip, *cx);
    return Value();
}

Value colorGetRgb(NativeCall& c) {
    Object* clip = targetClip(c);
    ClipTransforms* host = clips(c.vm);
    if (!clip || !host) return Value();
    auto cx = host->clipColorTransform(clip);
    if (!cx) return Value();
    // Only the low byte of an offset counts, so -1 reads as 255 and 256 as 0. Without the mask,
    // the sign bits of a negative offset would overwrite the channels above it. The multipliers
    // play no part in the answer.
    auto part = [](std::int16_t v) { return std::uint32_t(v) & 0xFF; };
    return Value(double((part(cx->rAdd) << 16) | (part(cx->gAdd) << 8) | part(cx->bAdd)));
}

// The transform object's percentages (ra, ga, ba, aa) and offsets (rb, gb, bb, ab).
Value colorSetTransform(NativeCall& c) {
    Object* clip = targetClip(c);
    ClipTransforms* host = clips(c.vm);
    Object* t = c.arg(0).objectOrNull();
    if (!clip || !host || !t) return Value();
    // Starting from the clip's present transform lets a partial object work: a name that is absent
    // from it leaves its field as it was.
    auto cx = host->clipColorTransform(clip);
    if (!cx) return Value();
    auto apply = [&](const char* name, std::int16_t& field, double scale) {
        if (!c.vm.has(t, name)) return;
        double v = c.vm.toNumber(c.vm.get(t, name)) * scale;
        // The cast drops the fraction, so 33 percent becomes 84.48 and is stored as 84. Clamping
        // comes first because converting a double outside the 16-bit range is undefined; NaN and
        // infinities become 0.
        field = std::isfinite(v) ? std::int16_t(std::clamp(v, -32768.0, 32767.0)) : 0;
    };
    // The factor 2.56 maps 100 percent to 256, the stored form of a multiplier of one. Offsets are
    // taken unscaled.
    apply("ra", cx->rMul, 2.56), apply("ga", cx->gMul, 2.56), apply("ba", cx->bMul, 2.56), apply("aa", cx->aMul, 2.56);
    apply("rb", cx->rAdd, 1), apply("gb", cx->gAdd, 1), apply("bb", cx->bAdd, 1), apply("ab", cx->aAdd, 1);
    host->setClipColorTransform(clip, *cx);
    return Value();
}

Value colorGetTransform(NativeCall& c) {
    Object* clip = targetClip(c);
    ClipTransforms* host = clips(c.vm);
    if (!clip || !host) return Value();
    auto cx = host->clipColorTransform(clip);
    if (!cx) return Value();
    Object* t = c.vm.newObject();
    // Dividing by 2.56 turns 256 back into 100. Fractions lost when storing stay lost: 33 percent,
    // held as 84, reads back as 32.8125.
    t->define("ra", Value(cx->rMul / 2.56)), t->define("rb", Value(cx->rAdd));
    t->define("ga", Value(cx->gMul / 2.56)), t->define("gb", Value(cx->gAdd));
    t->define("ba", Value(cx->bMul / 2.56)), t->define("bb", Value(cx->bAdd));
    t->define("aa", Value(cx->aMul / 2.56)), t->define("ab", Value(cx->aAdd));
    return Value(t);
}

constexpr NativeMethod kMethods[] = {
    {"setRGB", colorSetRgb},
    {"getRGB", colorGetRgb},
    {"setTransform", colorSetTransform},
    {"getTransform", colorGetTransform},
};

}  // namespace

void registerColor(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    realm.defineClass("Color", proto, colorCtor);
}

}  // namespace tintara::movie::avm1
