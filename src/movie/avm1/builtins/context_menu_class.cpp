// ContextMenu and ContextMenuItem: menus a movie builds for the right-click menu. There is
// no such menu here, so they only hold what the script puts in them.

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

constexpr const char* kBuiltIns[] = {"forward_back", "loop", "play", "print", "quality", "rewind", "save", "zoom"};

// Makes a fresh object on each call, so changing one menu's flags leaves every other menu alone.
// Each name in the table gets the same flag.
Object* builtInItems(Vm& vm, bool on) {
    Object* items = vm.newObject();
    for (const char* name : kBuiltIns) vm.set(items, name, Value(on));
    return items;
}

Value menuCtor(NativeCall& c) {
    if (!c.thisObj) return Value();
    c.vm.set(c.thisObj, "onSelect", c.arg(0));
    c.vm.set(c.thisObj, "customItems", Value(c.vm.newArray()));
    c.vm.set(c.thisObj, "builtInItems", Value(builtInItems(c.vm, true)));
    return Value();
}

// Swaps in a new all-false object instead of clearing the flags in place, so a reference the
// script kept to the old builtInItems still shows the old values.
Value menuHideBuiltInItems(NativeCall& c) {
    if (c.thisObj) c.vm.set(c.thisObj, "builtInItems", Value(builtInItems(c.vm, false)));
    return Value();
}

// A new menu with the same handler, built-in settings and (copied) custom items.
Value menuCopy(NativeCall& c) {
    if (!c.thisObj) return Value();
    // Looked up by name at call time, so a script that has replaced the global ContextMenu gets
    // its own constructor called; that is why the result may not be an object.
    Value ctor = c.vm.get(c.vm.realm().global, "ContextMenu");
    Value onSelect = c.vm.get(c.thisObj, "onSelect");
    Value copy = c.vm.construct(ctor, std::span(&onSelect, 1));
    Object* out = copy.objectOrNull();
    if (!out) return copy;
    // Overwrites the all-true set from the constructor, key by key, so the two menus share no
    // object. If the source holds no object here, the constructor's set stays.
    if (Object* from = c.vm.get(c.thisObj, "builtInItems").objectOrNull()) {
        Object* to = c.vm.newObject();
        for (const Str& k : c.vm.enumerate(from)) c.vm.set(to, k, c.vm.get(from, k));
        c.vm.set(out, "builtInItems", Value(to));
    }
    // Anything but a real array, null included, fails the cast and leaves the copy with the
    // constructor's empty list.
    if (auto* items = dynamic_cast<ArrayObject*>(c.vm.get(c.thisObj, "customItems").objectOrNull())) {
        ArrayObject* list = c.vm.newArray();
        for (std::size_t i = 0; i < items->length(); ++i) {
            Value item = items->at(i);
            Object* o = item.objectOrNull();
            // Objects are copied through their own copy method, which a script may define, and
            // whatever it answers is stored. Other values go in unchanged, so positions are kept.
            list->push(o ? c.vm.callMethod(o, "copy", {}) : item);
        }
        c.vm.set(out, "customItems", Value(list));
    }
    return copy;
}

constexpr NativeMethod kMenuMethods[] = {
    {"copy", menuCopy},
    {"hideBuiltInItems", menuHideBuiltInItems},
};

Value itemCtor(NativeCall& c) {
    if (!c.thisObj) return Value();
    c.vm.set(c.thisObj, "caption", c.arg(0));
    c.vm.set(c.thisObj, "onSelect", c.arg(1));
    // The argument count decides the defaults: with only a caption and a handler, separatorBefore
    // is false while enabled and visible are true.
    c.vm.set(c.thisObj, "separatorBefore", Value(c.argc() > 2 && c.vm.toBoolean(c.arg(2))));
    c.vm.set(c.thisObj, "enabled", Value(c.argc() <= 3 || c.vm.toBoolean(c.arg(3))));
    c.vm.set(c.thisObj, "visible", Value(c.argc() <= 4 || c.vm.toBoolean(c.arg(4))));
    return Value();
}

Value itemCopy(NativeCall& c) {
    if (!c.thisObj) return Value();
    // All five are passed, in itemCtor's parameter order, so its argument-count defaults never
    // replace the item's current flags.
    Value args[] = {c.vm.get(c.thisObj, "caption"), c.vm.get(c.thisObj, "onSelect"),
                    c.vm.get(c.thisObj, "separatorBefore"), c.vm.get(c.thisObj, "enabled"),
                    c.vm.get(c.thisObj, "visible")};
    return c.vm.construct(c.vm.get(c.vm.realm().global, "ContextMenuItem"), args);
}

constexpr NativeMethod kItemMethods[] = {
    {"copy", itemCopy},
};

}  // namespace

void registerContextMenu(Realm& realm) {
    Object* menuProto = realm.vm.newObject();
    realm.defineMethods(menuProto, kMenuMethods);
    realm.defineClass("ContextMenu", menuProto, menuCtor);
    Object* itemProto = realm.vm.newObject();
    realm.defineMethods(itemProto, kItemMethods);
    realm.defineClass("ContextMenuItem", itemProto, itemCtor);
}

}  // namespace tintara::movie::avm1
