// The Flash 8 accessors that MovieClip, Button and TextField share on their
// prototypes: filters, blendMode, cacheAsBitmap and transform. Code of older
// versions does not see them.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/clip_transforms.h"
#include "movie/avm1/builtins/filter_object.h"
#include "movie/avm1/convert.h"
#include "movie/avm1/vm.h"
#include "movie/display/clip_object.h"
#include "movie/display/display_classes.h"

namespace tintara::movie::display {

namespace {

using avm1::NativeCall;
using avm1::Value;

// PlaceObject3 counts its filters in a byte; a script gets no more.
constexpr std::size_t kMaxFilters = 255;

constexpr std::array<const char*, 14> kBlendNames = {
    "normal", "layer", "multiply", "screen", "lighten", "darken", "difference",
    "add", "subtract", "invert", "alpha", "erase", "overlay", "hardlight",
};

DisplayObject* thisDisplay(NativeCall& c) {
    ClipObject* clip = asClip(c.thisObj);
    return clip ? clip->live() : nullptr;
}

// A fresh array of fresh filter objects: changing what the getter gave changes nothing
// until it is assigned back.
Value getFilters(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d) return Value();
    avm1::ArrayObject* out = c.vm.newArray();
    for (const auto& f : d->filters) {
        if (avm1::Object* o = avm1::makeFilterObject(c.vm, f)) out->push(Value(o));
    }
    return Value(out);
}

// Elements that are not filters are left out; anything but an object clears the list.
Value setFilters(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d) return Value();
    std::vector<swf::Filter> filters;
    if (avm1::Object* list = c.arg(0).objectOrNull()) {
        double n = c.vm.toNumber(c.vm.get(list, "length"));
        std::size_t count = std::isfinite(n) && n > 0 ? static_cast<std::size_t>(std::min(n, 1e9)) : 0;
        for (std::size_t i = 0; i < count && filters.size() < kMaxFilters; ++i) {
            if (auto f = avm1::filterRecordOf(c.vm, c.vm.get(list, avm1::Str(std::to_string(i))))) {
                filters.push_back(*f);
            }
        }
    }
    d->filters = std::move(filters);
    return Value();
}

Value getBlendMode(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d) return Value();
    auto i = static_cast<std::size_t>(d->blendMode);
    return Value(i >= 1 && i <= kBlendNames.size() ? kBlendNames[i - 1] : "normal");
}

// The reference player takes a mode's number (as a byte) or its exact lower-case name, makes
// null and undefined "normal", and ignores anything else.
Value setBlendMode(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d) return Value();
    const Value& v = c.arg(0);
    if (v.isUndefined() || v.isNull()) {
        d->blendMode = swf::BlendMode::Normal;
    } else if (v.isNumber()) {
        double n = v.asNumber();
        if (!std::isfinite(n)) return Value();
        auto code = static_cast<std::uint8_t>(avm1::toInt32(n) & 0xff);
        if (code >= 1 && code <= kBlendNames.size()) d->blendMode = static_cast<swf::BlendMode>(code);
    } else if (v.isString()) {
        for (std::size_t i = 0; i < kBlendNames.size(); ++i) {
            if (v.asString().view() == kBlendNames[i]) d->blendMode = static_cast<swf::BlendMode>(i + 1);
        }
    }
    return Value();
}

Value getCacheAsBitmap(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    return d ? Value(d->cacheAsBitmap) : Value();
}
Value setCacheAsBitmap(NativeCall& c) {
    if (DisplayObject* d = thisDisplay(c)) d->cacheAsBitmap = c.vm.toBoolean(c.arg(0));
    return Value();
}

// scrollRect reads as a new Rectangle (undefined when unset); anything but an object with
// finite numbers takes it off.
Value getScrollRect(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d || !d->scrollRect) return Value();
    const auto& r = *d->scrollRect;
    avm1::Object* proto = c.vm.realm().proto("Rectangle");
    avm1::Object* o = c.vm.newObject(proto ? proto : c.vm.realm().objectProto);
    c.vm.set(o, "x", Value(r.x));
    c.vm.set(o, "y", Value(r.y));
    c.vm.set(o, "width", Value(r.width));
    c.vm.set(o, "height", Value(r.height));
    return Value(o);
}
Value setScrollRect(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d) return Value();
    d->scrollRect.reset();
    avm1::Object* o = c.arg(0).objectOrNull();
    if (!o) return Value();
    DisplayObject::ScrollRect r{c.vm.toNumber(c.vm.get(o, "x")), c.vm.toNumber(c.vm.get(o, "y")),
                                c.vm.toNumber(c.vm.get(o, "width")), c.vm.toNumber(c.vm.get(o, "height"))};
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return Value();
    // Kept within what a picture can hold, so that hostile values stay harmless in twips.
    constexpr double kLimit = 1e7;
    r.x = std::clamp(r.x, -kLimit, kLimit);
    r.y = std::clamp(r.y, -kLimit, kLimit);
    r.width = std::clamp(r.width, 0.0, kLimit);
    r.height = std::clamp(r.height, 0.0, kLimit);
    d->scrollRect = r;
    return Value();
}

Value getTransform(NativeCall& c) {
    if (!thisDisplay(c)) return Value();
    avm1::Object* o = avm1::makeTransformObject(c.vm, c.thisObj);
    return o ? Value(o) : Value();
}

// Assigning a Transform copies its matrix and colour transform onto this clip.
Value setTransform(NativeCall& c) {
    avm1::Object* t = c.arg(0).objectOrNull();
    if (!thisDisplay(c) || !t) return Value();
    avm1::Object* mine = avm1::makeTransformObject(c.vm, c.thisObj);
    if (!mine) return Value();
    c.vm.set(mine, "matrix", c.vm.get(t, "matrix"));
    c.vm.set(mine, "colorTransform", c.vm.get(t, "colorTransform"));
    return Value();
}

constexpr std::uint32_t kFlags = avm1::prop::kHidden | avm1::prop::kOnlySwf8Up;

constexpr avm1::NativeProperty kProperties[] = {
    {"filters", getFilters, setFilters, kFlags},
    {"blendMode", getBlendMode, setBlendMode, kFlags},
    {"cacheAsBitmap", getCacheAsBitmap, setCacheAsBitmap, kFlags},
    {"transform", getTransform, setTransform, kFlags},
};

constexpr avm1::NativeProperty kClipProperties[] = {
    {"scrollRect", getScrollRect, setScrollRect, kFlags},
};

}  // namespace

void defineFlash8DisplayProperties(avm1::Realm& realm, avm1::Object* proto) {
    realm.defineProperties(proto, kProperties);
}

void defineFlash8ClipProperties(avm1::Realm& realm, avm1::Object* mcProto) {
    realm.defineProperties(mcProto, kClipProperties);
}

}  // namespace tintara::movie::display
