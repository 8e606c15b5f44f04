#pragma once

// The AVM1 object: stored properties with attribute flags, a prototype, watchers
// and, for host objects (clips, text fields, arrays), virtual hooks that expose
// properties which are not stored. Objects are made only by Heap::make and freed
// only by the collector. How to write a built-in class: README.md in this folder.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "movie/avm1/property_map.h"
#include "movie/avm1/value.h"

namespace tintara::movie::avm1 {

class Vm;
class Tracer;
class FunctionObject;

class Object {
public:
    explicit Object(Object* proto) : proto_(proto) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Object* proto() const { return proto_; }
    void setProto(Object* p) { proto_ = p; }
    // The native instance a class's super() call made for this object (an instance of a
    // script class that extends ColorTransform or a filter), kept once made.
    Object* nativePart() const { return native_; }
    void setNativePart(Object* o) { native_ = o; }

    // ---- hooks for host objects and arrays (each override calls the base) ----

    // Reads an own property: `__proto__`, a stored value, or an accessor called with
    // `thisObj` as this. False when the object has no such own property.
    virtual bool getOwn(Vm& vm, std::string_view name, Object* thisObj, Value& out);
    // Called first by every assignment to this object; returns true when it took the
    // value (a clip's `_x`, an array's `length`), and then nothing is stored.
    virtual bool setHook(Vm& vm, std::string_view name, const Value& value);
    virtual bool hasOwn(Vm& vm, std::string_view name);
    // False when the property is absent or DontDelete.
    virtual bool deleteOwn(Vm& vm, std::string_view name);
    // Enumerable own names in insertion order.
    virtual void ownKeys(Vm& vm, std::vector<Str>& out);
    // Marks every object this one refers to.
    virtual void trace(Tracer& tracer);
    // typeof: "object", "function" or "movieclip".
    virtual const char* typeOf() const { return "object"; }
    virtual FunctionObject* asFunction() { return nullptr; }
    // Display objects (clips, buttons, text fields) answer true; paths walk them.
    virtual bool isDisplayObject() const { return false; }
    // A display object taken off the stage: scripts that ran on it act on another
    // timeline.
    virtual bool isRemovedClip() const { return false; }
    // Display objects: the child instance of that name, or null. Target paths
    // ("a.b", tellTarget) look for children before variables of the same name.
    virtual Object* childByName(Vm& vm, std::string_view name) {
        (void)vm;
        (void)name;
        return nullptr;
    }
    // Rough size for the heap cap.
    virtual std::size_t byteSize() const;

    // ---- stored properties (no hooks, no accessors: for built-in set-up) ----

    // Creates or replaces a stored value property with these flags.
    void define(Str name, Value value, std::uint32_t flags = 0);
    // addProperty: a getter and optional setter, called with the accessing object.
    void defineAccessor(Str name, Object* getter, Object* setter, std::uint32_t flags = 0);
    Property* findStored(std::string_view name, bool caseSensitive) { return props_.find(name, caseSensitive); }
    PropertyMap& properties() { return props_; }

    // Classes an AS2 interface list names (ImplementsOp on a prototype).
    std::vector<Object*>& interfaces() { return interfaces_; }

    // ---- watch / unwatch ----
    struct Watcher {
        Str name;
        Object* callback = nullptr;
        Value userData;
        int depth = 0;  // calls of this watcher running now (they may nest, to a limit)
    };
    void watch(Str name, Object* callback, Value userData, bool caseSensitive);
    bool unwatch(std::string_view name, bool caseSensitive);
    Watcher* findWatcher(std::string_view name, bool caseSensitive);

    // ---- collector bookkeeping ----
    bool gcMarked = false;
    Object* gcNext = nullptr;

protected:
    PropertyMap props_;

private:
    Object* proto_ = nullptr;
    Object* native_ = nullptr;
    std::vector<Object*> interfaces_;
    std::unique_ptr<std::vector<Watcher>> watchers_;
};

// The object as a native class's instance: itself, or the part its super() call made.
template <class T>
T* nativeAs(Object* o) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    return dynamic_cast<T*>(o->nativePart());
}

// Boolean, Number and String wrappers (new Number(5), or a primitive a method is
// called on).
class BoxedObject : public Object {
public:
    BoxedObject(Object* proto, Value primitive) : Object(proto), primitive_(std::move(primitive)) {}
    const Value& primitive() const { return primitive_; }
    void setPrimitive(Value v) { primitive_ = std::move(v); }

private:
    Value primitive_;
};

}  // namespace tintara::movie::avm1
