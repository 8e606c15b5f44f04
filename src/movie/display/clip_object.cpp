#include "movie/display/clip_object.h"

#include "movie/avm1/vm.h"
#include "movie/display/display_properties.h"
#include "movie/display/edit_text.h"
#include "movie/display/script_bridge.h"
#include "movie/display/sprite.h"
#include "movie/display/text_field_properties.h"

namespace tintara::movie::display {

ClipObject::ClipObject(avm1::Object* proto, std::shared_ptr<DisplayObject> obj, ScriptBridge& bridge)
    : avm1::Object(proto), obj_(obj), kind_(obj->kind()), bridge_(bridge) {}

ClipObject::~ClipObject() {
    if (auto o = obj_.lock()) {
        if (o->scriptObject == this) o->scriptObject = nullptr;
    }
}

DisplayObject* ClipObject::live() const {
    auto o = obj_.lock();
    return o && !o->removed ? o.get() : nullptr;
}

void ClipObject::rebind(const std::shared_ptr<DisplayObject>& obj) {
    obj_ = obj;
    kind_ = obj->kind();
    obj->scriptObject = this;
    std::vector<avm1::Str> names;
    for (const auto& p : properties().entries()) names.push_back(p.name);
    for (const auto& n : names) properties().erase(n.view(), true);
}

ClipObject* asClip(avm1::Object* o) { return o && o->isDisplayObject() ? dynamic_cast<ClipObject*>(o) : nullptr; }
ClipObject* asClip(const avm1::Value& v) { return asClip(v.objectOrNull()); }

bool ClipObject::getOwn(avm1::Vm& vm, std::string_view name, avm1::Object* thisObj, avm1::Value& out) {
    // Stored properties (a timeline's variables) come first, then child instances, then the
    // display properties.
    if (avm1::Object::getOwn(vm, name, thisObj, out)) return true;
    DisplayObject* d = live();
    if (!d) return false;
    // A level name means the level, before a child of that name.
    if (isLevelName(name, vm.caseSensitive())) return getDisplayProperty(bridge_, *d, name, out);
    if (Sprite* s = d->asSprite()) {
        if (DisplayObject* child = s->childByName(name, vm.caseSensitive())) {
            // A named shape, bitmap or static text has no object of its own: its name gives
            // the clip it is in.
            avm1::Object* o = bridge_.objectFor(*child);
            out = avm1::Value(o ? o : static_cast<avm1::Object*>(this));
            return true;
        }
    }
    return getDisplayProperty(bridge_, *d, name, out);
}

avm1::Object* ClipObject::childByName(avm1::Vm& vm, std::string_view name) {
    DisplayObject* d = live();
    Sprite* s = d ? d->asSprite() : nullptr;
    DisplayObject* child = s ? s->childByName(name, vm.caseSensitive()) : nullptr;
    if (!child) return nullptr;
    // A named shape has no object of its own: a path through it stays on this clip.
    avm1::Object* o = bridge_.objectFor(*child);
    return o ? o : this;
}

bool ClipObject::setHook(avm1::Vm& vm, std::string_view name, const avm1::Value& value) {
    DisplayObject* d = live();
    if (!d) return avm1::Object::setHook(vm, name, value);
    if (auto* et = dynamic_cast<EditText*>(d)) {
        if (setTextFieldBoxProperty(vm, *et, name, value)) return true;
    }
    if (setDisplayProperty(bridge_, *d, name, value)) return true;
    return avm1::Object::setHook(vm, name, value);
}

bool ClipObject::hasOwn(avm1::Vm& vm, std::string_view name) {
    if (avm1::Object::hasOwn(vm, name)) return true;
    DisplayObject* d = live();
    if (!d) return false;
    if (Sprite* s = d->asSprite()) {
        if (s->childByName(name, vm.caseSensitive())) return true;
    }
    // A text field's display properties are not its own (hasOwnProperty("_x") is false).
    return kind_ != ObjectKind::EditText && isDisplayPropertyName(name);
}

void ClipObject::ownKeys(avm1::Vm& vm, std::vector<avm1::Str>& out) {
    // The named children (oldest first), then the variables: for..in walks the list from its
    // end, reporting the variables first and then the children, newest first.
    std::vector<avm1::Str> stored;
    avm1::Object::ownKeys(vm, stored);
    DisplayObject* d = live();
    if (Sprite* s = d ? d->asSprite() : nullptr) {
        auto children = s->executionOrder();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const auto& c = *it;
            if (c->name().empty()) continue;
            out.emplace_back(c->name());
        }
    }
    for (auto& k : stored) {
        bool dup = false;
        for (const auto& o : out) dup = dup || o == k;
        if (!dup) out.push_back(std::move(k));
    }
}

const char* ClipObject::typeOf() const { return kind_ == ObjectKind::Sprite ? "movieclip" : "object"; }

}  // namespace tintara::movie::display
