// Object: the constructor and Object.prototype's methods.

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

Value objectCtor(NativeCall& c) {
    // Object(x) and new Object(x) wrap x; without an argument a new object.
    Value v = c.arg(0);
    // An object comes back as itself, not as a copy.
    if (v.isObject()) return v;
    // Only primitives other than null and undefined are wrapped; those two go on to the lines
    // below, as if no argument had been given.
    if (!v.isNullish()) return Value(c.vm.toObject(v));
    // With new, the object already made for the call is the result, which keeps its prototype; a
    // plain call has none to reuse and makes one.
    if (c.isConstruct && c.thisObj) return Value(c.thisObj);
    return Value(c.vm.newObject());
}

Value objectToString(NativeCall& c) {
    if (c.thisObj && c.thisObj->asFunction()) return Value("[type Function]");
    return Value("[object Object]");
}

Value objectValueOf(NativeCall& c) { return c.thisValue; }

Value objectHasOwnProperty(NativeCall& c) {
    if (!c.thisObj || c.argc() == 0) return Value(false);
    Str name = c.vm.toString(c.arg(0));
    // The empty name is never an own property here, and addProperty refuses it too.
    if (name.isEmpty()) return Value(false);
    // A property hidden from this movie's version still counts as the object's own.
    return Value(c.thisObj->hasOwn(c.vm, name.view()) ||
                 c.thisObj->findStored(name.view(), c.vm.caseSensitive()) != nullptr);
}

Value objectIsPrototypeOf(NativeCall& c) {
    Object* o = c.arg(0).objectOrNull();
    if (!c.thisObj || !o) return Value(false);
    int depth = 0;
    // The walk starts at the prototype of o, so an object is not its own prototype. The limit of
    // 256 steps ends the loop when the chain runs in a circle.
    for (Object* p = o->proto(); p && depth < 256; p = p->proto(), ++depth)
        if (p == c.thisObj) return Value(true);
    return Value(false);
}

Value objectPropertyIsEnumerable(NativeCall& c) {
    if (!c.thisObj) return Value(false);
    Str name = c.vm.toString(c.arg(0));
    Property* p = c.thisObj->findStored(name.view(), c.vm.caseSensitive());
    // A stored property settles the answer by its flags: it must be visible to this movie's
    // version and not carry kDontEnum.
    if (p) return Value(prop::visibleIn(p->flags, c.vm.swfVersion()) && !(p->flags & prop::kDontEnum));
    // A name that is not stored may still be one the object lists through ownKeys, and being
    // listed there counts as enumerable.
    std::vector<Str> keys;
    c.thisObj->ownKeys(c.vm, keys);
    for (const Str& k : keys)
        if (k == name) return Value(true);
    return Value(false);
}

// Installs a getter and an optional setter under a name. The answer is false, with nothing
// changed, for an empty name or a getter that is not a function.
Value objectAddProperty(NativeCall& c) {
    Object* getter = c.arg(1).objectOrNull();
    Object* setter = c.arg(2).objectOrNull();
    Str name = c.vm.toString(c.arg(0));
    if (!c.thisObj || name.isEmpty() || !getter || !getter->asFunction()) return Value(false);
    if (setter && !setter->asFunction()) {
        // A setter that is not a function makes the property read-only... unless null.
        if (!c.arg(2).isNull()) return Value(false);
        setter = nullptr;
    }
    if (Property* p = c.thisObj->findStored(name.view(), c.vm.caseSensitive())) {
        // The old value stays behind as the stored value (watchers see it).
        p->getter = getter;
        // The setter is overwritten even when it is null, so adding a property again without one
        // drops the earlier setter. The flags of the existing property stay as they were.
        p->setter = setter;
        return Value(true);
    }
    // A new accessor gets no flags, so unlike the built-in methods it has neither kDontEnum nor
    // kDontDelete.
    c.thisObj->defineAccessor(name, getter, setter, 0);
    return Value(true);
}

Value objectWatch(NativeCall& c) {
    Object* callback = c.arg(1).objectOrNull();
    if (!c.thisObj || c.argc() < 2 || !callback || !callback->asFunction()) return Value(false);
    // The third argument is handed over with the callback; it is optional, as only two arguments
    // are required above.
    c.thisObj->watch(c.vm.toString(c.arg(0)), callback, c.arg(2), c.vm.caseSensitive());
    return Value(true);
}

Value objectUnwatch(NativeCall& c) {
    if (!c.thisObj || c.argc() == 0) return Value(false);
    Str name = c.vm.toString(c.arg(0));
    return Value(c.thisObj->unwatch(name.view(), c.vm.caseSensitive()));
}

// Ties a name to a constructor in the realm's registeredClasses. A second argument that is not an
// object removes the entry, so passing null undoes a registration; the answer is true even if
// there was nothing to remove.
Value objectRegisterClass(NativeCall& c) {
    if (c.argc() < 2) return Value(false);
    Str name = c.vm.toString(c.arg(0));
    Object* ctor = c.arg(1).objectOrNull();
    Realm& r = c.vm.realm();
    if (ctor) r.registeredClasses[name.str()] = ctor;
    else r.registeredClasses.erase(name.str());
    return Value(true);
}

constexpr std::uint32_t kMethodFlags = prop::kDontEnum | prop::kDontDelete;

// isPropertyEnumerable and propertyIsEnumerable share one function, as do toString and
// toLocaleString. Entries with kOnlySwf6Up are limited to movies of version 6 and later.
constexpr NativeMethod kPrototypeMethods[] = {
    {"toString", objectToString, kMethodFlags},
    {"valueOf", objectValueOf, kMethodFlags},
    {"hasOwnProperty", objectHasOwnProperty, kMethodFlags | prop::kOnlySwf6Up},
    {"isPrototypeOf", objectIsPrototypeOf, kMethodFlags | prop::kOnlySwf6Up},
    {"isPropertyEnumerable", objectPropertyIsEnumerable, kMethodFlags | prop::kOnlySwf6Up},
    {"propertyIsEnumerable", objectPropertyIsEnumerable, kMethodFlags | prop::kOnlySwf6Up},
    {"addProperty", objectAddProperty, kMethodFlags},
    {"watch", objectWatch, kMethodFlags},
    {"unwatch", objectUnwatch, kMethodFlags},
    {"toLocaleString", objectToString, kMethodFlags},
};

constexpr NativeMethod kStaticMethods[] = {
    {"registerClass", objectRegisterClass, kMethodFlags},
};

}  // namespace

void registerObject(Realm& realm) {
    // The prototype already exists in the realm and is only filled in here; a new object would not
    // be the one that other classes, such as Number, pass as their parent.
    Object* proto = realm.objectProto;
    realm.defineMethods(proto, kPrototypeMethods);
    NativeFunction* ctor = realm.defineClass("Object", proto, objectCtor, objectCtor);
    ctor->setProto(realm.functionProto);
    realm.defineMethods(ctor, kStaticMethods);
}

}  // namespace tintara::movie::avm1
