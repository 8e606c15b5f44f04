#pragma once

// The built-in world of one Vm: the global object, the prototypes the
// interpreter itself needs, the other classes' prototypes by name, and helpers
// that turn the built-in classes' data tables into objects.

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "movie/avm1/function.h"
#include "movie/avm1/object.h"

namespace tintara::movie::avm1 {

class Vm;

// One line of a class's method table.
struct NativeMethod {
    const char* name;
    NativeFn fn;
    std::uint32_t flags = prop::kHidden;
};

// One line of a class's property table: a getter and an optional setter (null:
// read-only; assignments are ignored).
struct NativeProperty {
    const char* name;
    NativeFn getter;
    NativeFn setter = nullptr;
    std::uint32_t flags = prop::kHidden;
};

struct Realm {
    explicit Realm(Vm& vm) : vm(vm) {}

    Vm& vm;
    Object* global = nullptr;
    Object* objectProto = nullptr;
    Object* functionProto = nullptr;
    Object* arrayProto = nullptr;
    // Prototypes of the other classes, by class name ("String", "MovieClip",
    // "Color"...), filled by their register functions. toObject uses "Boolean",
    // "Number" and "String".
    std::unordered_map<std::string, Object*> protos;
    // Object.registerClass: symbol name -> constructor.
    std::unordered_map<std::string, Object*> registeredClasses;

    Object* proto(const std::string& className) const {
        auto it = protos.find(className);
        return it == protos.end() ? nullptr : it->second;
    }

    // A native function object (with Function.prototype).
    NativeFunction* function(NativeFn fn, NativeFn construct = nullptr);
    // Defines the table's methods on `target`.
    void defineMethods(Object* target, std::span<const NativeMethod> methods);
    // Defines the table's accessors on `target`.
    void defineProperties(Object* target, std::span<const NativeProperty> properties);
    // A class: a constructor whose `prototype` is `proto` (whose `constructor` is
    // the constructor, DontEnum), stored as global `name` (DontEnum) when `name`
    // is given, and recorded in `protos`. Returns the constructor.
    NativeFunction* defineClass(const char* name, Object* proto, NativeFn fn, NativeFn construct = nullptr);
};

// Built-in registration, in builtins/register_builtins.cpp: one call per class.
void registerBuiltins(Realm& realm);

}  // namespace tintara::movie::avm1
