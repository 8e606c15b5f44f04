// MovieClip.prototype: timeline control, depths, making and removing clips,
// bounds and coordinates.

#include <cmath>

#include "movie/avm1/convert.h"
#include "movie/avm1/vm.h"
#include "movie/display/bounds.h"
#include "movie/display/clip_object.h"
#include "movie/display/display_classes.h"
#include "movie/display/edit_text.h"
#include "movie/display/hit_test.h"
#include "movie/display/script_bridge.h"
#include "movie/display/text_field_class.h"

namespace tintara::movie::display {

namespace {

using avm1::NativeCall;
using avm1::Value;

constexpr int kMaxScriptDepth = 2130690045;  // AS depths above this are refused

Sprite* thisSprite(NativeCall& c) {
    ClipObject* clip = asClip(c.thisObj);
    DisplayObject* d = clip ? clip->live() : nullptr;
    return d ? d->asSprite() : nullptr;
}
DisplayObject* thisDisplay(NativeCall& c) {
    ClipObject* clip = asClip(c.thisObj);
    return clip ? clip->live() : nullptr;
}
ScriptBridge* bridgeOf(NativeCall& c) {
    ClipObject* clip = asClip(c.thisObj);
    return clip ? &clip->bridge() : nullptr;
}

// A frame argument, counted from 0: a whole number, else by its text a label or the text of
// a whole number (avm1::zeroBasedFrame). A fraction, a boolean or undefined names no frame.
std::optional<std::int32_t> frameArg(NativeCall& c, Sprite& s, const Value& v) {
    if (v.isNumber()) {
        if (auto f = avm1::zeroBasedFrame(v.asNumber())) return f;
    }
    const avm1::Str text = c.vm.toString(v);
    if (auto f = s.frameOfLabel(std::string(text.view()))) return *f - 1;
    return avm1::zeroBasedFrame(text.view());
}

// A depth argument wraps to 32 bits as integers do (4294967296 is depth 0).
int depthOf(NativeCall& c, double depth) { return c.vm.toInt32(Value(depth)); }

Value gotoImpl(NativeCall& c, bool play) {
    Sprite* s = thisSprite(c);
    if (!s) return Value();
    // What names no frame goes nowhere and leaves the play state as it is.
    if (auto f = frameArg(c, *s, c.arg(0))) s->gotoFrameFromScript(std::int64_t(*f) + 1, play);
    return Value();
}
Value mcGotoAndPlay(NativeCall& c) { return gotoImpl(c, true); }
Value mcGotoAndStop(NativeCall& c) { return gotoImpl(c, false); }
Value mcPlay(NativeCall& c) {
    if (Sprite* s = thisSprite(c)) s->play();
    return Value();
}
Value mcStop(NativeCall& c) {
    if (Sprite* s = thisSprite(c)) s->stop();
    return Value();
}
Value mcNextFrame(NativeCall& c) {
    if (Sprite* s = thisSprite(c)) s->stepFrameFromScript(1);
    return Value();
}
Value mcPrevFrame(NativeCall& c) {
    if (Sprite* s = thisSprite(c)) s->stepFrameFromScript(-1);
    return Value();
}
Value mcGetDepth(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    return d ? Value(d->depth() - kDepthOffset) : Value();
}
Value mcGetNextHighestDepth(NativeCall& c) {
    Sprite* s = thisSprite(c);
    return s ? Value(s->nextHighestDepth()) : Value();
}
Value mcGetInstanceAtDepth(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s) return Value();
    double d = c.vm.toNumber(c.arg(0));
    if (!std::isfinite(d)) return Value();
    DisplayObject* child = s->childAt(static_cast<int>(std::clamp(d, -1e9, 1e9)) + kDepthOffset);
    if (!child) return Value();
    // A shape or static text has no script object: the reference player answers the clip itself.
    avm1::Object* o = bridgeOf(c)->objectFor(*child);
    return o ? Value(o) : Value(c.thisObj);
}
Value mcSwapDepths(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d || !d->parent()) return Value();
    Sprite* parent = d->parent();
    int other;
    if (ClipObject* target = asClip(c.arg(0))) {
        DisplayObject* t = target->live();
        if (!t || t->parent() != parent) return Value();
        other = t->depth();
    } else {
        double n = c.vm.toNumber(c.arg(0));
        if (!std::isfinite(n) || n + kDepthOffset > kMaxScriptDepth || n < -kDepthOffset) return Value();
        other = static_cast<int>(n) + kDepthOffset;
    }
    if (other == d->depth()) return Value();  // no swap: the timeline still moves it
    // A swapped instance is the script's from now on: the timeline no longer moves it.
    if (DisplayObject* o = parent->childAt(other)) o->transformLockedByScript = true;
    d->transformLockedByScript = true;
    parent->swapChildren(d->depth(), other);
    return Value();
}

Value mcCreateEmptyMovieClip(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s || c.argc() < 2) return Value();
    auto clip = std::make_shared<Sprite>(s->movie(), 0, nullptr, 1);
    Sprite* raw = clip.get();
    double depth = c.vm.toNumber(c.arg(1));
    if (!std::isfinite(depth)) return Value();
    if (!addScriptedInstance(*bridgeOf(c), *s, clip, std::string(c.vm.toString(c.arg(0)).view()), depthOf(c, depth)))
        return Value();
    avm1::Object* o = bridgeOf(c)->objectFor(*raw);
    return o ? Value(o) : Value();
}

Value mcAttachMovie(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s || c.argc() < 3 || !s->movie()) return Value();
    std::string symbol(c.vm.toString(c.arg(0)).view());
    std::uint16_t id = 0;
    for (const auto& e : s->movie()->exports) {
        if (e.name == symbol) id = e.characterId;
    }
    // A symbol imported from a library movie is attached by its import name.
    for (const auto& imp : s->movie()->imports) {
        for (const auto& a : imp.assets) {
            if (!id && a.name == symbol) id = a.characterId;
        }
    }
    if (!id) return Value();
    auto obj = instantiate(s->movie(), id, &bridgeOf(c)->stage().imports());
    if (!obj || !obj->isSprite()) return Value();
    double depth = c.vm.toNumber(c.arg(2));
    if (!std::isfinite(depth)) return Value();
    DisplayObject* raw = obj.get();
    if (!addScriptedInstance(*bridgeOf(c), *s, obj, std::string(c.vm.toString(c.arg(1)).view()), depthOf(c, depth),
                             c.arg(3).objectOrNull()))
        return Value();
    avm1::Object* o = bridgeOf(c)->objectFor(*raw);
    return o ? Value(o) : Value();
}

Value mcDuplicateMovieClip(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s || c.argc() < 2) return Value();
    double depth = c.vm.toNumber(c.arg(1));
    if (!std::isfinite(depth)) return Value();
    Sprite* copy = duplicateSprite(*bridgeOf(c), *s, std::string(c.vm.toString(c.arg(0)).view()), depthOf(c, depth));
    if (!copy) return Value();
    if (avm1::Object* init = c.arg(2).objectOrNull()) {
        avm1::Object* o = bridgeOf(c)->objectFor(*copy);
        for (const auto& k : c.vm.enumerate(init)) c.vm.set(o, k, c.vm.get(init, k));
    }
    avm1::Object* o = bridgeOf(c)->objectFor(*copy);
    return o ? Value(o) : Value();
}

Value mcRemoveMovieClip(NativeCall& c) {
    if (DisplayObject* d = thisDisplay(c)) removeScriptedInstance(*d);
    return Value();
}

Value mcCreateTextField(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s || c.argc() < 6) return Value();
    // A text field made by script has no dictionary character: an empty definition, in the
    // reference player's default 12-point black text.
    swf::EditTextCharacter def;
    def.fontHeight = 240;
    def.textColor = swf::Rgba{0, 0, 0, 255};
    auto text = std::make_shared<EditText>(s->movie(), 0, def);
    // The box is given in whole pixels (each number cut to an integer); a negative size counts
    // as its magnitude.
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = c.vm.toInt32(c.arg(2 + i));
    text->matrix.tx = static_cast<std::int32_t>(std::clamp(v[0] * 20, -1e9, 1e9));
    text->matrix.ty = static_cast<std::int32_t>(std::clamp(v[1] * 20, -1e9, 1e9));
    text->field.bounds = swf::Rect{0, static_cast<std::int32_t>(std::min(std::abs(v[2]) * 20, 1e9)), 0,
                                   static_cast<std::int32_t>(std::min(std::abs(v[3]) * 20, 1e9))};
    double depth = c.vm.toNumber(c.arg(1));
    if (!std::isfinite(depth)) return Value();
    EditText* raw = text.get();
    if (!addScriptedInstance(*bridgeOf(c), *s, text, std::string(c.vm.toString(c.arg(0)).view()), depthOf(c, depth)))
        return Value();
    // Flash 8 returns the field; older players return nothing, but the field exists either way.
    avm1::Object* o = bridgeOf(c)->objectFor(*raw);
    return o ? Value(o) : Value();
}

// getBounds(target): the box in target's coordinates (the clip's own without one).
Value mcGetBounds(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d) return Value();
    swf::Matrix toTarget{};
    if (c.vm.swfVersion() >= 8) bridgeOf(c)->useModernBounds();
    // Into another clip's space, once version 8 bounds are in use, an empty clip's "no bounds"
    // box comes out a twip further.
    bool transformed = false;
    if (ClipObject* t = asClip(c.arg(0))) {
        DisplayObject* td = t->live();
        if (!td) return Value();
        if (td != d) {
            transformed = bridgeOf(c)->modernBounds();
            // this -> world -> target
            swf::Matrix w = d->worldMatrix();
            swf::Matrix tw = td->worldMatrix();
            double det = tw.a * tw.d - tw.b * tw.c;
            if (det == 0) return Value();
            swf::Matrix inv;
            inv.a = tw.d / det;
            inv.b = -tw.b / det;
            inv.c = -tw.c / det;
            inv.d = tw.a / det;
            inv.tx = static_cast<std::int32_t>((tw.c * tw.ty - tw.d * tw.tx) / det);
            inv.ty = static_cast<std::int32_t>((tw.b * tw.tx - tw.a * tw.ty) / det);
            toTarget = multiply(inv, w);
        }
    }
    auto b = boundsThrough(*d, toTarget);
    avm1::Object* out = c.vm.newObject();
    constexpr double kNoBounds = 0x7FFFFFF / 20.0, kNoBoundsTransformed = 0x8000000 / 20.0;
    const double none = transformed ? kNoBoundsTransformed : kNoBounds;
    c.vm.set(out, "xMin", b ? b->xMin / 20.0 : none);
    c.vm.set(out, "xMax", b ? b->xMax / 20.0 : none);
    c.vm.set(out, "yMin", b ? b->yMin / 20.0 : none);
    c.vm.set(out, "yMax", b ? b->yMax / 20.0 : none);
    return out;
}

// The matrix from obj to the stage in full precision (world matrices round translations to twips).
struct PreciseMatrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};
PreciseMatrix preciseWorld(const DisplayObject& obj) {
    PreciseMatrix m;
    for (const DisplayObject* o = &obj; o; o = o->parent()) {
        const swf::Matrix& p = o->matrix;
        PreciseMatrix r;
        r.a = p.a * m.a + p.c * m.b;
        r.b = p.b * m.a + p.d * m.b;
        r.c = p.a * m.c + p.c * m.d;
        r.d = p.b * m.c + p.d * m.d;
        r.tx = p.a * m.tx + p.c * m.ty + p.tx;
        r.ty = p.b * m.tx + p.d * m.ty + p.ty;
        m = r;
    }
    return m;
}

// localToGlobal / globalToLocal: the point's x and y (numbers both, or it stays as it is), in
// pixels, come back in whole twips.
void transformPoint(NativeCall& c, bool toGlobal) {
    DisplayObject* d = thisDisplay(c);
    avm1::Object* pt = c.arg(0).objectOrNull();
    if (!d || !pt) return;
    Value vx = c.vm.get(pt, "x"), vy = c.vm.get(pt, "y");
    if (!vx.isNumber() || !vy.isNumber()) return;
    double x = vx.asNumber() * 20, y = vy.asNumber() * 20;
    PreciseMatrix m = preciseWorld(*d);
    double nx, ny;
    if (toGlobal) {
        nx = m.a * x + m.c * y + m.tx;
        ny = m.b * x + m.d * y + m.ty;
    } else {
        double det = m.a * m.d - m.b * m.c;
        if (det == 0) return;
        double px = x - m.tx, py = y - m.ty;
        nx = (m.d * px - m.c * py) / det;
        ny = (m.a * py - m.b * px) / det;
    }
    auto twips = [](double v) { return std::isfinite(v) ? std::round(v) / 20 : v / 20; };
    c.vm.set(pt, "x", twips(nx));
    c.vm.set(pt, "y", twips(ny));
}
Value mcLocalToGlobal(NativeCall& c) {
    transformPoint(c, true);
    return Value();
}
Value mcGlobalToLocal(NativeCall& c) {
    transformPoint(c, false);
    return Value();
}

Value mcHitTest(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d) return false;
    auto mine = boundsThrough(*d, d->worldMatrix());
    if (!mine) return false;
    if (c.argc() >= 2) {
        double x = c.vm.toNumber(c.arg(0)) * 20, y = c.vm.toNumber(c.arg(1)) * 20;
        return c.vm.toBoolean(c.arg(2)) ? hitsShapes(*d, x, y) : hitsBounds(*d, x, y);
    }
    // The other instance, or its target path from this clip.
    ClipObject* t = asClip(c.arg(0));
    if (!t && c.arg(0).isString() && !c.arg(0).asString().isEmpty())
        t = asClip(c.vm.resolveTarget(c.thisObj, c.arg(0).asString().view()));
    DisplayObject* td = t ? t->live() : nullptr;
    if (!td) return false;
    auto other = boundsThrough(*td, td->worldMatrix());
    if (!other) return false;
    return mine->xMin <= other->xMax && other->xMin <= mine->xMax && mine->yMin <= other->yMax &&
           other->yMin <= mine->yMax;
}

// setMask(clip or target path): that clip's shape masks this one and is no longer drawn
// itself; anything else (null) takes the mask off.
Value mcSetMask(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d) return Value();
    ClipObject* m = asClip(c.arg(0));
    if (!m && c.arg(0).isString() && !c.arg(0).asString().isEmpty())
        m = asClip(c.vm.resolveTarget(c.thisObj, c.arg(0).asString().view()));
    DisplayObject* md = m ? m->live() : nullptr;
    if (auto old = d->scriptMask.lock()) old->scriptMaskOf.reset();
    d->scriptMask.reset();
    if (!md || md == d) return Value();
    d->scriptMask = md->weak_from_this();
    md->scriptMaskOf = d->weak_from_this();
    return Value();
}

Value mcGetBytesLoaded(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d || !d->movie()) return Value();
    // A clip a script made holds no bytes of the movie, a sprite of the dictionary those of
    // its timeline; loaded content is its movie's.
    const Sprite* s = d->asSprite();
    if (s && s->emptied != Sprite::Emptied::No) return Value(0);
    if (s && d->parent() && !d->characterId() && s->movie() == d->parent()->movie()) return Value(0);
    if (s && d->characterId()) {
        auto it = d->movie()->spriteBytes.find(d->characterId());
        if (it != d->movie()->spriteBytes.end()) return Value(double(it->second));
    }
    return Value(double(d->movie()->header.declaredLength));
}
Value mcGetBytesTotal(NativeCall& c) {
    const Sprite* s = thisSprite(c);
    if (s && s->emptied == Sprite::Emptied::LoadFailed) return Value(-1);
    return mcGetBytesLoaded(c);
}
Value mcGetSwfVersion(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    return d && d->movie() ? Value(int(d->movie()->header.version)) : Value(-1);
}

Value mcLoadMovie(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d) return Value();
    std::string url(c.vm.toString(c.arg(0)).view());
    bridgeOf(c)->getUrl(url, d->targetPath(), 0, true, false);
    return Value();
}
Value mcUnloadMovie(NativeCall& c) {
    DisplayObject* d = thisDisplay(c);
    if (!d) return Value();
    // A clip's content goes at once; a level waits for the end of the frame like its loads.
    if (Sprite* s = d->asSprite(); s && s->parent()) {
        if (Sprite* empty = replaceClipContent(*bridgeOf(c), *s, nullptr)) empty->emptied = Sprite::Emptied::Unloaded;
        return Value();
    }
    bridgeOf(c)->getUrl("", d->targetPath(), 0, true, false);
    return Value();
}
Value mcGetUrl(NativeCall& c) {
    std::string url(c.vm.toString(c.arg(0)).view());
    std::string window = c.argc() > 1 ? std::string(c.vm.toString(c.arg(1)).view()) : std::string();
    if (ScriptBridge* b = bridgeOf(c)) b->getUrl(url, window, 0, false, false);
    return Value();
}
Value mcNothing(NativeCall&) { return Value(); }
Value mcStartDrag(NativeCall& c) {
    if (DisplayObject* d = thisDisplay(c)) startDragging(*d, c.vm.toBoolean(c.arg(0)));
    return Value();
}

constexpr avm1::NativeMethod kMethods[] = {
    {"gotoAndPlay", mcGotoAndPlay},
    {"gotoAndStop", mcGotoAndStop},
    {"play", mcPlay},
    {"stop", mcStop},
    {"nextFrame", mcNextFrame},
    {"prevFrame", mcPrevFrame},
    {"getDepth", mcGetDepth},
    {"getNextHighestDepth", mcGetNextHighestDepth},
    {"getInstanceAtDepth", mcGetInstanceAtDepth},
    {"swapDepths", mcSwapDepths},
    {"createEmptyMovieClip", mcCreateEmptyMovieClip},
    {"attachMovie", mcAttachMovie},
    {"duplicateMovieClip", mcDuplicateMovieClip},
    {"removeMovieClip", mcRemoveMovieClip},
    {"createTextField", mcCreateTextField},
    {"getBounds", mcGetBounds},
    {"getRect", mcGetBounds},
    {"localToGlobal", mcLocalToGlobal},
    {"globalToLocal", mcGlobalToLocal},
    {"hitTest", mcHitTest},
    {"setMask", mcSetMask},
    {"getBytesLoaded", mcGetBytesLoaded},
    {"getBytesTotal", mcGetBytesTotal},
    {"getSWFVersion", mcGetSwfVersion},
    {"loadMovie", mcLoadMovie},
    {"unloadMovie", mcUnloadMovie},
    {"getURL", mcGetUrl},
    {"startDrag", mcStartDrag},
    {"stopDrag", mcNothing},
};

// What text fields and buttons share with clips.
constexpr avm1::NativeMethod kTextFieldMethods[] = {
    {"getDepth", mcGetDepth},
    {"removeTextField", mcRemoveMovieClip},
};
constexpr avm1::NativeMethod kButtonMethods[] = {
    {"getDepth", mcGetDepth},
};

Value classCtor(NativeCall&) { return Value(); }

}  // namespace

void registerDisplayClasses(avm1::Realm& realm) {
    avm1::Object* mcProto = realm.vm.newObject();
    realm.defineMethods(mcProto, kMethods);
    defineDrawingMethods(realm, mcProto);
    defineFlash8DisplayProperties(realm, mcProto);
    defineFlash8ClipProperties(realm, mcProto);
    // Clips and buttons act as buttons by default (once they have handlers).
    mcProto->define("useHandCursor", Value(true), avm1::prop::kDontEnum);
    mcProto->define("enabled", Value(true), avm1::prop::kDontEnum);
    realm.defineClass("MovieClip", mcProto, classCtor);
    avm1::Object* buttonProto = realm.vm.newObject();
    realm.defineMethods(buttonProto, kButtonMethods);
    defineFlash8DisplayProperties(realm, buttonProto);
    buttonProto->define("useHandCursor", Value(true), avm1::prop::kDontEnum);
    buttonProto->define("enabled", Value(true), avm1::prop::kDontEnum);
    realm.defineClass("Button", buttonProto, classCtor);
    avm1::Object* textProto = realm.vm.newObject();
    realm.defineMethods(textProto, kTextFieldMethods);
    defineTextFieldMembers(realm, textProto);
    realm.defineClass("TextField", textProto, classCtor);
    registerMovieClipLoader(realm);
}

// ---- making and removing instances from scripts ----------------------------------

bool addScriptedInstance(ScriptBridge& bridge, Sprite& parent, std::shared_ptr<DisplayObject> obj,
                         const std::string& name, int depth, avm1::Object* initObject) {
    if (depth < -kDepthOffset || depth > kMaxScriptDepth - kDepthOffset) return false;
    int fileDepth = depth + kDepthOffset;
    if (parent.childAt(fileDepth)) parent.removeChildAt(fileDepth);
    obj->setName(name);
    DisplayObject& ref = *obj;
    if (!parent.addChild(std::move(obj), fileDepth)) return false;
    avm1::Object* o = bridge.objectFor(ref);
    if (o && initObject) {
        avm1::Vm& vm = bridge.vm();
        for (const auto& k : vm.enumerate(initObject)) vm.set(o, k, vm.get(initObject, k));
    }
    // A script-made clip is constructed at once, so the caller gets it ready, with its first
    // frame's children already there; its load event and first-frame scripts are queued like a
    // placed clip's.
    if (ref.isSprite()) {
        bridge.stage().queue({QueuedScript::Kind::ClipEvent, ref.shared_from_this(), nullptr, swf::clip_event::Load});
        ref.asSprite()->enterFirstFrame();
        bridge.runClipEvent(ref, swf::clip_event::Initialize);
        bridge.runConstructor(ref);
    }
    return true;
}

Sprite* duplicateSprite(ScriptBridge& bridge, Sprite& src, const std::string& name, int depth) {
    Sprite* parent = src.parent();
    if (!parent) return nullptr;
    std::shared_ptr<DisplayObject> copy = src.characterId() ? instantiate(src.movie(), src.characterId())
                                                            : std::make_shared<Sprite>(src.movie(), 0, nullptr, 1);
    if (!copy || !copy->isSprite()) return nullptr;
    copy->matrix = src.matrix;
    copy->xscale = src.xscale;
    copy->yscale = src.yscale;
    copy->rotation = src.rotation;
    copy->colorTransform = src.colorTransform;
    copy->clipActions = src.clipActions;
    copy->visible = src.visible;
    copy->blendMode = src.blendMode;
    copy->filters = src.filters;
    copy->transformLockedByScript = src.transformLockedByScript;
    copy->asSprite()->drawing = src.drawing;
    Sprite* raw = copy->asSprite();
    if (!addScriptedInstance(bridge, *parent, std::move(copy), name, depth)) return nullptr;
    return raw;
}

void startDragging(DisplayObject& obj, bool lockCenter) {
    // The drag owns the position now: the timeline no longer moves the clip. There is no
    // pointer here; it rests at the stage's corner.
    obj.transformLockedByScript = true;
    if (!lockCenter) return;
    swf::Matrix parent = obj.parent() ? obj.parent()->worldMatrix() : swf::Matrix{};
    double det = parent.a * parent.d - parent.b * parent.c;
    if (det == 0) return;
    double x = (parent.c * parent.ty - parent.d * parent.tx) / det;
    double y = (parent.b * parent.tx - parent.a * parent.ty) / det;
    obj.matrix.tx = static_cast<std::int32_t>(std::clamp(std::round(x), -2e9, 2e9));
    obj.matrix.ty = static_cast<std::int32_t>(std::clamp(std::round(y), -2e9, 2e9));
}

void removeScriptedInstance(DisplayObject& obj) {
    Sprite* parent = obj.parent();
    if (!parent || obj.removed) return;
    int asDepth = obj.depth() - kDepthOffset;
    if (asDepth < 0 || asDepth > 1048575) return;
    parent->removeChildAt(obj.depth());
}

}  // namespace tintara::movie::display

namespace tintara::movie::display {

Sprite* replaceClipContent(ScriptBridge& bridge, Sprite& clip, std::shared_ptr<const swf::Movie> movie) {
    Sprite* parent = clip.parent();
    if (!parent || clip.removed) return nullptr;
    std::shared_ptr<Sprite> fresh = movie ? std::make_shared<Sprite>(movie, 0, &movie->frames, movie->playableFrames())
                                          : std::make_shared<Sprite>(clip.movie(), 0, nullptr, 1);
    fresh->matrix = clip.matrix;
    fresh->xscale = clip.xscale;
    fresh->yscale = clip.yscale;
    fresh->rotation = clip.rotation;
    fresh->colorTransform = clip.colorTransform;
    fresh->visible = clip.visible;
    fresh->blendMode = clip.blendMode;
    fresh->filters = clip.filters;
    fresh->clipActions = clip.clipActions;
    fresh->placedByTimeline = clip.placedByTimeline;
    fresh->placeFrame = clip.placeFrame;
    fresh->transformLockedByScript = clip.transformLockedByScript;
    fresh->lockRoot = clip.lockRoot;
    fresh->setName(clip.name());
    int depth = clip.depth();
    // The clip's script object goes over to the new content; the old content unloads
    // through the same object (onUnload).
    ClipObject* script = asClip(clip.scriptObject);
    std::shared_ptr<DisplayObject> old = clip.shared_from_this();
    parent->removeChildAt(depth);
    if (script) {
        bridge.runClipEvent(*old, swf::clip_event::Unload);  // while its variables are there
        old->clipActions.reset();
        old->scriptObject = nullptr;
    }
    Sprite* raw = fresh.get();
    if (!parent->addChild(std::move(fresh), depth)) return nullptr;
    if (script) script->rebind(raw->shared_from_this());
    bridge.stage().instanceCreated(*raw);
    bridge.stage().queue({QueuedScript::Kind::ClipEvent, raw->shared_from_this(), nullptr, swf::clip_event::Load});
    raw->enterFirstFrame();
    bridge.stage().queueConstruct(*raw);
    return raw;
}

}  // namespace tintara::movie::display
