/*
 * Connects instances on the display list with their script objects and runs code on them. Most
 * entry points first turn an instance into its script object, made once and cached on the
 * instance, or turn a script object back into a live instance, and do nothing when that fails.
 * Event code attached to a clip runs before the handler method of the same event. The cached
 * objects belong to the Vm's heap, so the bridge registers the display tree as garbage collection
 * roots for as long as it exists.
 */
#include "movie/display/script_bridge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "movie/avm1/convert.h"
#include "movie/avm1/heap.h"
#include "movie/display/clip_object.h"
#include "movie/display/display_classes.h"
#include "movie/display/edit_text.h"
#include "movie/display/selection_class.h"
#include "movie/display/sprite.h"
#include "movie/display/text_field_class.h"
#include "movie/display/text_field_properties.h"

namespace tintara::movie::display {

namespace {

// Gives the method a script can define for an event, or null if there is none. The value must be
// exactly one event; a mask of several matches no case.
const char* handlerName(std::uint32_t event) {
    switch (event) {
    case swf::clip_event::Load: return "onLoad";
    case swf::clip_event::EnterFrame: return "onEnterFrame";
    case swf::clip_event::Unload: return "onUnload";
    case swf::clip_event::Data: return "onData";
    case swf::clip_event::Initialize: return nullptr;
    default: return nullptr;
    }
}

// The symbol name a character was exported under, if any.
const std::string* exportName(const DisplayObject& obj) {
    // An instance without a movie has no export table to search. When a character is exported
    // under several names, the first entry wins.
    if (!obj.movie()) return nullptr;
    for (const auto& e : obj.movie()->exports) {
        if (e.characterId == obj.characterId()) return &e.name;
    }
    return nullptr;
}

}  // namespace

// The Vm comes first because the classes go into its realm and the roots into its heap. The stage
// learns of the bridge last, when all of that is ready to serve its calls.
ScriptBridge::ScriptBridge(Stage& stage, Callbacks callbacks) : stage_(stage), callbacks_(std::move(callbacks)) {
    vm_ = std::make_unique<avm1::Vm>(*this, 8);
    registerDisplayClasses(vm_->realm());
    registerTextClasses(vm_->realm());
    rootsId_ = vm_->heap().addRoots([this](avm1::Tracer& t) { markDisplayRoots(t); });
    stage_.setScripting(this);
}

ScriptBridge::~ScriptBridge() {
    // The stage is detached and the root callback, which captures this, is removed while vm_ still
    // exists; members are destroyed only after this body.
    stage_.setScripting(nullptr);
    vm_->heap().removeRoots(rootsId_);
}

// Marks the script object of each instance reachable from the levels, since the collector can't
// see pointers held in display objects. An instance without one is still walked, as its children
// may have theirs.
void ScriptBridge::markDisplayRoots(avm1::Tracer& t) {
    std::vector<DisplayObject*> pending;
    for (const auto& [n, r] : stage_.levels()) pending.push_back(r.get());
    while (!pending.empty()) {
        DisplayObject* o = pending.back();
        pending.pop_back();
        if (o->scriptObject) t.mark(o->scriptObject);
        if (Sprite* s = o->asSprite()) {
            for (const auto& [d, c] : s->children()) pending.push_back(c.get());
        }
    }
}

avm1::Object* ScriptBridge::objectFor(DisplayObject& obj) {
    // The cached object is returned as it is, so a class registered for the symbol later doesn't
    // change the prototype of an existing clip.
    if (obj.scriptObject) return obj.scriptObject;
    avm1::Realm& realm = vm_->realm();
    avm1::Object* proto = nullptr;
    switch (obj.kind()) {
    case ObjectKind::Sprite: proto = realm.proto("MovieClip"); break;
    case ObjectKind::Button: proto = realm.proto("Button"); break;
    case ObjectKind::EditText: proto = realm.proto("TextField"); break;
    default: return nullptr;
    }
    // A sprite exported under a registered name takes that class's prototype in place of
    // MovieClip's. If the class's prototype property isn't an object, MovieClip's stays.
    if (obj.isSprite()) {
        if (const std::string* sym = exportName(obj)) {
            auto it = realm.registeredClasses.find(*sym);
            if (it != realm.registeredClasses.end() && it->second) {
                avm1::Value p = vm_->get(it->second, "prototype");
                if (p.isObject()) proto = p.asObject();
            }
        }
    }
    if (!proto) proto = realm.objectProto;
    // Making the object can abort the script run; the abort ends here and callers get null, which
    // they have to check for.
    try {
        obj.scriptObject = vm_->heap().make<ClipObject>(proto, obj.shared_from_this(), *this);
        if (obj.kind() == ObjectKind::EditText) initTextFieldObject(realm, obj.scriptObject);
    } catch (const avm1::ScriptAbort&) {
        return nullptr;
    }
    return obj.scriptObject;
}

// Gives null for a clip object whose instance is gone, so callers must look it up again each time
// and not keep the pointer.
DisplayObject* ScriptBridge::displayOf(avm1::Object* clip) const {
    ClipObject* c = asClip(clip);
    return c ? c->live() : nullptr;
}

Sprite* ScriptBridge::spriteOf(avm1::Object* clip) const {
    DisplayObject* d = displayOf(clip);
    return d ? d->asSprite() : nullptr;
}

// ---- running scripts -----------------------------------------------------------

void ScriptBridge::runCode(Sprite& target, std::span<const std::uint8_t> code, std::shared_ptr<const void> owner) {
    avm1::Object* clip = objectFor(target);
    if (!clip || code.empty()) return;
    auto block = std::make_shared<avm1::CodeBlock>();
    block->owner = owner ? std::move(owner) : target.movie();
    block->bytes = code;
    block->swfVersion = target.movie() ? target.movie()->header.version : 8;
    vm_->runActions(block, clip);
}

void ScriptBridge::runFrameScript(Sprite& clip, std::span<const std::uint8_t> code) { runCode(clip, code); }

void ScriptBridge::runInitScript(Sprite& owner, std::span<const std::uint8_t> code) { runCode(owner, code); }

void ScriptBridge::runClipEvent(DisplayObject& obj, std::uint32_t event) {
    Sprite* s = obj.asSprite();
    if (!s) return;
    // Copies the pointer, not the list: a script may change obj.clipActions while the loop is
    // still walking it.
    if (auto actions = obj.clipActions) {
        for (const auto& ca : *actions) {
            // One block can serve several events, so its mask is tested bit by bit.
            if (ca.events & event) runCode(*s, ca.actions, actions);
        }
    }
    const char* handler = handlerName(event);
    // Read after the clip actions, which create the object if they run. A clip that still has none
    // gets no handler call, and none is made just for this.
    avm1::Object* clip = obj.scriptObject;
    if (handler && clip) vm_->callMethodFromHost(clip, handler, {});
}

// The class constructs the clip as `new` would an object: super() inside reaches its base
// class, and the clip knows its constructor.
void ScriptBridge::constructAs(avm1::Object& clip, avm1::Object& ctor, int version) {
    avm1::FunctionObject* f = ctor.asFunction();
    if (!f) return;
    vm_->runFromHost([&] {
        clip.define("__constructor__", avm1::Value(&ctor), avm1::prop::kDontEnum);
        // Before version 7 the clip also gets a visible-by-name constructor property; both stay
        // out of enumeration.
        if (version < 7) clip.define("constructor", avm1::Value(&ctor), avm1::prop::kDontEnum);
        avm1::CallInfo info;
        info.thisValue = avm1::Value(&clip);
        // The class's own prototype is where the search for super() starts; it is null when the
        // property holds no object.
        info.baseProto = vm_->get(&ctor, "prototype").objectOrNull();
        info.isConstruct = true;
        vm_->invoke(f, info);
    });
}

// Runs in a fixed order: the registered class's constructor, then the clip's construct actions,
// then onConstruct. The later steps therefore see what the class has set up.
void ScriptBridge::runConstructor(DisplayObject& obj) {
    Sprite* s = obj.asSprite();
    if (!s) return;
    avm1::Object* clip = objectFor(obj);
    if (const std::string* sym = exportName(obj); sym && clip) {
        auto& classes = vm_->realm().registeredClasses;
        auto it = classes.find(*sym);
        if (it != classes.end() && it->second)
            constructAs(*clip, *it->second, obj.movie() ? obj.movie()->header.version : 8);
    }
    if (auto actions = obj.clipActions) {
        for (const auto& ca : *actions) {
            if (ca.events & swf::clip_event::Construct) runCode(*s, ca.actions, actions);
        }
    }
    // The construct event's method; what it throws stays inside it.
    if (clip) vm_->callMethodFromHost(clip, "onConstruct", {});
}

// Tells whether a removed clip must stay for its unload code. One descendant with such code is
// enough to hold back the whole branch, so the search goes down through the children.
bool ScriptBridge::delaysRemoval(DisplayObject& obj) {
    Sprite* s = obj.asSprite();
    if (!s) return false;
    if (obj.clipActions) {
        for (const auto& ca : *obj.clipActions) {
            if (ca.events & swf::clip_event::Unload) return true;
        }
    }
    // A handler set by a script counts only on an instance the timeline placed.
    if (obj.placedByTimeline && obj.scriptObject) {
        if (vm_->has(obj.scriptObject, "onUnload")) return true;
    }
    for (const auto& [d, c] : s->children()) {
        if (delaysRemoval(*c)) return true;
    }
    return false;
}

void ScriptBridge::instanceCreated(DisplayObject& obj) {
    avm1::Object* o = objectFor(obj);
    if (!o) return;
    // A bound field shows its variable, or gives its first text to a variable without a value.
    if (auto* et = dynamic_cast<EditText*>(&obj)) vm_->runFromHost([&] { bindVariable(*this, *et); });
}

void ScriptBridge::instanceRemoved(DisplayObject& obj) { focusedInstanceRemoved(*this, obj); }

// ---- variable paths --------------------------------------------------------------

bool ScriptBridge::resolveVariablePath(std::string_view path, avm1::Object*& holder, std::string& name) {
    Sprite* root0 = stage_.level(0);
    avm1::Object* cur = root0 ? objectFor(*root0) : nullptr;
    std::size_t i = 0;
    if (!path.empty() && path[0] == '/') {
        i = 1;  // "/" is level 0's root
    }
    std::vector<std::string> parts;
    std::string token;
    for (; i < path.size(); ++i) {
        char ch = path[i];
        if (ch == '/' || ch == ':' || ch == '.') {
            // ".." is the parent in slash paths.
            if (ch == '.' && i + 1 < path.size() && path[i + 1] == '.' && token.empty()) {
                parts.emplace_back("_parent");
                ++i;
                continue;
            }
            // Empty tokens are dropped, so neighbouring separators such as "/:" count as one.
            if (!token.empty()) parts.push_back(token);
            token.clear();
        } else {
            token += ch;
        }
    }
    if (!token.empty()) parts.push_back(token);
    // An empty path or a lone "/" has no last name to return.
    if (parts.empty()) return false;
    for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
        // A level prefix is honoured only as the first part and needs something after "_level". It
        // is tested before the null check on cur, so "_level100.blur" resolves even without a
        // level 0.
        if (k == 0 && parts[0].size() > 6 && parts[0].compare(0, 6, "_level") == 0) {
            int n = std::atoi(parts[0].c_str() + 6);
            cur = level(n);
        } else if (!cur) {
            return false;
        } else {
            avm1::Value v = vm_->get(cur, parts[k]);
            cur = v.objectOrNull();
        }
        if (!cur) return false;
    }
    if (parts.size() == 1 && parts[0].size() > 6 && parts[0].compare(0, 6, "_level") == 0) {
        // A bare "_levelN" names the level itself; reading it gives the clip.
        holder = cur;
        name = parts[0];
        return cur != nullptr;
    }
    holder = cur;
    name = parts.back();
    return cur != nullptr;
}

// Resolves the name from the clip that contains the field, not from the field's own object. An
// unplaced field, or a path that leads nowhere, reads as undefined.
avm1::Value ScriptBridge::readBoundVariable(EditText& text) {
    Sprite* owner = text.parent();
    if (!owner) return {};
    avm1::Object* base = objectFor(*owner);
    if (!base) return {};
    const std::string& var = text.variable();
    // Cuts at the last '.' or ':' and leaves slashes to resolveTarget: "a/b:c" becomes the target
    // "a/b" and the name "c".
    std::size_t cut = var.find_last_of(".:");
    avm1::Object* holder = base;
    std::string name = var;
    if (cut != std::string::npos) {
        holder = vm_->resolveTarget(base, var.substr(0, cut));
        name = var.substr(cut + 1);
    }
    if (!holder) return {};
    return vm_->get(holder, name);
}

// Must split the name just as readBoundVariable does, or a field would write to one variable and
// show another. The value is stored as a string, even when it looks like a number.
void ScriptBridge::writeBoundVariable(EditText& text, const std::string& value) {
    Sprite* owner = text.parent();
    if (!owner) return;
    avm1::Object* base = objectFor(*owner);
    if (!base) return;
    const std::string& var = text.variable();
    std::size_t cut = var.find_last_of(".:");
    avm1::Object* holder = base;
    std::string name = var;
    if (cut != std::string::npos) {
        holder = vm_->resolveTarget(base, var.substr(0, cut));
        name = var.substr(cut + 1);
    }
    if (holder) vm_->set(holder, avm1::Str(name), vm_->makeString(value));
}

// Visits the fields of all levels with an explicit stack, so deep nesting doesn't use up the call
// stack. Each refresh is a separate run from the host.
void ScriptBridge::syncBoundTextFields() {
    std::vector<DisplayObject*> pending;
    for (const auto& [n, r] : stage_.levels()) pending.push_back(r.get());
    while (!pending.empty()) {
        DisplayObject* o = pending.back();
        pending.pop_back();
        if (auto* et = dynamic_cast<EditText*>(o)) vm_->runFromHost([&] { refreshBoundText(*this, *et); });
        if (Sprite* s = o->asSprite()) {
            for (const auto& [d, c] : s->children()) pending.push_back(c.get());
        }
    }
}

// ---- Host ---------------------------------------------------------------------------

void ScriptBridge::trace(std::string_view message) {
    if (callbacks_.trace) callbacks_.trace(message);
}

avm1::Object* ScriptBridge::level(int n) {
    Sprite* s = stage_.level(n);
    return s ? objectFor(*s) : nullptr;
}

void ScriptBridge::gotoFrame(avm1::Object* clip, int frame, bool play) {
    // The interpreter counts frames from 0 and the sprite's goto from 1. Widening before the
    // addition keeps the largest int from overflowing.
    if (Sprite* s = spriteOf(clip)) s->gotoFrameFromScript(std::int64_t(frame) + 1, play);
}

bool ScriptBridge::gotoLabel(avm1::Object* clip, std::string_view label, bool play) {
    Sprite* s = spriteOf(clip);
    if (!s) return false;
    auto f = s->frameOfLabel(std::string(label));
    if (!f) return false;
    // The label lookup already gives the number the goto expects, so nothing is added here, unlike
    // in gotoFrame.
    s->gotoFrameFromScript(*f, play);
    return true;
}

void ScriptBridge::callFrame(avm1::Object* clip, std::string_view frame) {
    Sprite* s = spriteOf(clip);
    if (!s) return;
    double n = avm1::stringToNumber(frame, vm_->swfVersion());
    std::optional<int> index;
    // Text that reads as a number is a frame number and the rest is a label: "3" asks for frame 3,
    // "intro" becomes NaN and is looked up by name.
    if (!std::isnan(n)) index = avm1::toInt32(n);  // frame numbers wrap at 32 bits
    else index = s->frameOfLabel(std::string(frame));
    const swf::Frame* f = index ? s->frameAt(*index) : nullptr;
    if (!f) return;
    // The frame's scripts run now, on the clip, and the timeline stays where it is.
    for (const auto& tag : f->tags)
        if (const auto* action = std::get_if<swf::DoAction>(&tag)) runCode(*s, action->actions);
}

void ScriptBridge::play(avm1::Object* clip) {
    if (Sprite* s = spriteOf(clip)) s->play();
}

void ScriptBridge::stop(avm1::Object* clip) {
    if (Sprite* s = spriteOf(clip)) s->stop();
}

void ScriptBridge::nextFrame(avm1::Object* clip) {
    if (Sprite* s = spriteOf(clip)) s->stepFrameFromScript(1);
}

void ScriptBridge::prevFrame(avm1::Object* clip) {
    if (Sprite* s = spriteOf(clip)) s->stepFrameFromScript(-1);
}

int ScriptBridge::framesLoaded(avm1::Object* clip) {
    Sprite* s = spriteOf(clip);
    return s ? s->framesLoaded() : 0;
}

void ScriptBridge::cloneSprite(avm1::Object* source, std::string_view newName, int depth) {
    Sprite* src = spriteOf(source);
    // A clip without a parent, such as a level's root, has no list to hold the copy.
    if (!src || !src->parent()) return;
    // The action's depth is a list depth: compilers add the offset to the script's depth.
    const std::int64_t asDepth = std::int64_t(depth) - kDepthOffset;
    duplicateSprite(*this, *src, std::string(newName),
                    int(std::clamp<std::int64_t>(asDepth, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void ScriptBridge::startDrag(avm1::Object* clip, bool lockCenter, std::optional<avm1::DragBounds>) {
    if (DisplayObject* d = displayOf(clip)) startDragging(*d, lockCenter);
}

void ScriptBridge::removeSprite(avm1::Object* clip) {
    DisplayObject* d = displayOf(clip);
    if (d) removeScriptedInstance(*d);
}

std::optional<std::string> ScriptBridge::readFile(std::string_view url) {
    // Without a callback the answer is the same as for a file that can't be read: no value.
    return callbacks_.readFile ? callbacks_.readFile(url) : std::nullopt;
}

void ScriptBridge::getUrl(std::string_view url, std::string_view target, int method, bool loadTarget,
                          bool loadVariables) {
    if (callbacks_.getUrl) callbacks_.getUrl(url, target, method, loadTarget, loadVariables);
}

avm1::Str ScriptBridge::targetPath(avm1::Object* clip) {
    DisplayObject* d = displayOf(clip);
    // A clip that has left the display list gives an empty path.
    return d ? avm1::Str(d->targetPath()) : avm1::Str();
}

double ScriptBridge::timer() {
    // Whole milliseconds, as getTimer() gives them.
    return std::floor(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count());
}

void ScriptBridge::scriptAborted(std::string_view reason) {
    if (callbacks_.scriptStopped) callbacks_.scriptStopped(reason);
}

}  // namespace tintara::movie::display
