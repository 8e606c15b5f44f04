#include "movie/display/selection_class.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/listeners.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/vm.h"
#include "movie/display/clip_object.h"
#include "movie/display/edit_text.h"
#include "movie/display/script_bridge.h"

namespace tintara::movie::display {

namespace {

using avm1::NativeCall;
using avm1::Value;

// The Selection object; it keeps the focus (a weak reference: a removed instance loses it).
class SelectionObject : public avm1::Object {
public:
    using Object::Object;
    std::weak_ptr<DisplayObject> focus;
    bool selecting = false;  // focus handlers are running

    DisplayObject* focused() const {
        auto f = focus.lock();
        return f && !f->removed ? f.get() : nullptr;
    }
};

// The realm keeps the Selection object under this name, so that scripts replacing the
// global do not lose the focus.
constexpr const char* kSelectionKey = "Selection object";

SelectionObject* selectionOf(avm1::Realm& realm) { return dynamic_cast<SelectionObject*>(realm.proto(kSelectionKey)); }

Value objectValue(ScriptBridge& bridge, DisplayObject* d) {
    avm1::Object* o = d ? bridge.objectFor(*d) : nullptr;
    return o ? Value(o) : Value(avm1::Null{});
}

// Calls `event` on each listener of `source` (its _listeners array), from a script.
void broadcast(avm1::Vm& vm, avm1::Object* source, std::string_view event, std::span<const Value> args) {
    auto* list = dynamic_cast<avm1::ArrayObject*>(vm.get(source, "_listeners").objectOrNull());
    if (!list) return;
    std::vector<Value> listeners;
    for (std::size_t i = 0; i < list->length(); ++i) listeners.push_back(list->at(i));
    for (const Value& l : listeners)
        if (avm1::Object* o = l.objectOrNull()) vm.callMethod(o, event, args);
}

// A focus event goes to the instance itself as a method (not to a field's listeners).
void tellInstance(ScriptBridge& bridge, DisplayObject& d, std::string_view event, const Value& other) {
    if (avm1::Object* o = bridge.objectFor(d)) bridge.vm().callMethod(o, event, std::span<const Value>(&other, 1));
}

void moveFocus(ScriptBridge& bridge, SelectionObject& sel, DisplayObject* to, bool fromRemoved = false) {
    std::shared_ptr<DisplayObject> held = sel.focus.lock();
    DisplayObject* from = fromRemoved ? held.get() : sel.focused();
    if (from != to) {
        sel.focus = to ? to->weak_from_this() : std::weak_ptr<DisplayObject>();
        // While the handlers run, the new field has no selection yet.
        sel.selecting = true;
        Value oldValue = objectValue(bridge, from), newValue = objectValue(bridge, to);
        if (from) tellInstance(bridge, *from, "onKillFocus", newValue);
        if (to) tellInstance(bridge, *to, "onSetFocus", oldValue);
        Value args[2] = {oldValue, newValue};
        broadcast(bridge.vm(), &sel, "onSetFocus", args);
        sel.selecting = false;
    }
    // Focusing a field selects all its text.
    if (auto* t = dynamic_cast<EditText*>(sel.focused())) {
        t->selectionBegin = 0;
        t->selectionEnd = t->rich().size();
    }
}

ScriptBridge* bridgeOf(NativeCall& c) { return dynamic_cast<ScriptBridge*>(&c.vm.host()); }

// Text fields and buttons take the focus; a clip only when focusEnabled (or a button
// handler) says so.
bool canFocus(avm1::Vm& vm, DisplayObject& d, avm1::Object* o) {
    if (d.kind() != ObjectKind::Sprite) return true;
    if (vm.toBoolean(vm.get(o, "focusEnabled"))) return true;
    for (const char* h : {"onRelease", "onPress", "onRollOver", "onRollOut", "onReleaseOutside"})
        if (vm.get(o, h).isObject()) return true;
    return false;
}

Value selSetFocus(NativeCall& c) {
    ScriptBridge* bridge = bridgeOf(c);
    SelectionObject* sel = selectionOf(c.vm.realm());
    if (!bridge || !sel) return Value(false);
    const Value& v = c.arg(0);
    if (v.isNullish()) {
        moveFocus(*bridge, *sel, nullptr);
        return Value(true);
    }
    avm1::Object* o = v.objectOrNull();
    if (!o && v.isString()) {
        avm1::Object* root = bridge->level(0);
        o = root ? c.vm.resolveTarget(root, std::string(v.asString().view())) : nullptr;
    }
    DisplayObject* d = bridge->displayOf(o);
    if (!d || !canFocus(c.vm, *d, o)) return Value(false);
    moveFocus(*bridge, *sel, d);
    return Value(true);
}

Value selGetFocus(NativeCall& c) {
    SelectionObject* sel = selectionOf(c.vm.realm());
    DisplayObject* d = sel ? sel->focused() : nullptr;
    return d ? c.vm.makeString(d->targetPath()) : Value(avm1::Null{});
}

EditText* focusedField(NativeCall& c) {
    SelectionObject* sel = selectionOf(c.vm.realm());
    return sel && !sel->selecting ? dynamic_cast<EditText*>(sel->focused()) : nullptr;
}

Value selGetBeginIndex(NativeCall& c) {
    EditText* t = focusedField(c);
    return t ? Value(double(std::min(t->selectionBegin, t->selectionEnd))) : Value(-1);
}
Value selGetEndIndex(NativeCall& c) {
    EditText* t = focusedField(c);
    return t ? Value(double(std::max(t->selectionBegin, t->selectionEnd))) : Value(-1);
}
Value selGetCaretIndex(NativeCall& c) {
    EditText* t = focusedField(c);
    return t ? Value(double(t->selectionEnd)) : Value(-1);
}
// setSelection(begin[, end]): indices clamped to the text.
Value selSetSelection(NativeCall& c) {
    EditText* t = focusedField(c);
    if (!t || c.argc() == 0) return Value();
    auto index = [&](const Value& v) {
        double d = c.vm.toNumber(v);
        if (!std::isfinite(d) || d < 0) return std::size_t(0);
        return std::min<std::size_t>(static_cast<std::size_t>(std::min(d, 1e12)), t->rich().size());
    };
    t->selectionBegin = index(c.arg(0));
    if (c.argc() > 1) t->selectionEnd = index(c.arg(1));  // one index moves only the start
    return Value();
}

constexpr avm1::NativeMethod kMethods[] = {
    {"getBeginIndex", selGetBeginIndex}, {"getEndIndex", selGetEndIndex}, {"getCaretIndex", selGetCaretIndex},
    {"getFocus", selGetFocus},           {"setFocus", selSetFocus},       {"setSelection", selSetSelection},
};

}  // namespace

void registerSelection(avm1::Realm& realm) {
    auto* sel = realm.vm.heap().make<SelectionObject>(realm.objectProto);
    realm.defineMethods(sel, kMethods);
    avm1::makeBroadcaster(realm, sel);
    realm.protos[kSelectionKey] = sel;
    realm.global->define("Selection", Value(sel), avm1::prop::kDontEnum);
}

void focusedInstanceRemoved(ScriptBridge& bridge, DisplayObject& obj) {
    SelectionObject* sel = selectionOf(bridge.vm().realm());
    std::shared_ptr<DisplayObject> f = sel ? sel->focus.lock() : nullptr;
    std::vector<DisplayObject*> leaving;
    for (DisplayObject* d = f.get(); d; d = d->parent()) {
        leaving.push_back(d);
        if (d != &obj) continue;
        // The handlers hear of the leaving instance by its name: it answers for itself
        // until they return.
        std::vector<bool> was;
        for (DisplayObject* l : leaving) {
            was.push_back(l->removed);
            l->removed = false;
        }
        moveFocus(bridge, *sel, nullptr, true);
        for (std::size_t i = 0; i < leaving.size(); ++i) leaving[i]->removed = was[i] || leaving[i]->removed;
        return;
    }
}

}  // namespace tintara::movie::display
