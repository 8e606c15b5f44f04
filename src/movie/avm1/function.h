#pragma once

// Callable objects: native functions (built-ins written in C++) and script
// functions (DefineFunction and DefineFunction2 bodies).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "movie/avm1/object.h"

namespace tintara::movie::avm1 {

class Scope;
struct CodeBlock;

// One call as a function sees it.
struct CallInfo {
    Value thisValue;                // what `this` is (undefined for a plain call on nothing)
    std::span<const Value> args;
    Object* baseProto = nullptr;    // the prototype the method was found on (for `super`)
    bool isConstruct = false;       // called by `new`: thisValue is the fresh object
    Object* caller = nullptr;       // arguments.caller
};

class FunctionObject : public Object {
public:
    using Object::Object;
    FunctionObject* asFunction() override { return this; }
    const char* typeOf() const override { return "function"; }
    virtual Value call(Vm& vm, const CallInfo& info) = 0;
};

// What a native function receives. `thisObj` is `this` when it is an object.
struct NativeCall {
    Vm& vm;
    Value thisValue;
    Object* thisObj;
    std::span<const Value> args;
    FunctionObject* callee;
    bool isConstruct;

    std::size_t argc() const { return args.size(); }
    // Argument i, or undefined when fewer were passed.
    Value arg(std::size_t i) const { return i < args.size() ? args[i] : Value(); }
};

using NativeFn = Value (*)(NativeCall& call);

class NativeFunction : public FunctionObject {
public:
    // `construct` is used by `new` when given; otherwise `fn` serves both. A
    // constructor that returns an object makes that the result of `new`.
    NativeFunction(Object* proto, NativeFn fn, NativeFn construct = nullptr)
        : FunctionObject(proto), fn_(fn), construct_(construct) {}
    Value call(Vm& vm, const CallInfo& info) override;
    // super() from a script class builds a native part for its `this` (nativeAs).
    void setSuperBuildsPart() { superBuildsPart_ = true; }
    bool superBuildsPart() const { return superBuildsPart_ && construct_; }

private:
    NativeFn fn_;
    NativeFn construct_;
    bool superBuildsPart_ = false;
};

// Flags of DefineFunction2, as stored (little-endian u16).
namespace fn2 {
inline constexpr std::uint16_t kPreloadThis = 1u << 0;
inline constexpr std::uint16_t kSuppressThis = 1u << 1;
inline constexpr std::uint16_t kPreloadArguments = 1u << 2;
inline constexpr std::uint16_t kSuppressArguments = 1u << 3;
inline constexpr std::uint16_t kPreloadSuper = 1u << 4;
inline constexpr std::uint16_t kSuppressSuper = 1u << 5;
inline constexpr std::uint16_t kPreloadRoot = 1u << 6;
inline constexpr std::uint16_t kPreloadParent = 1u << 7;
inline constexpr std::uint16_t kPreloadGlobal = 1u << 8;
}  // namespace fn2

class ScriptFunction : public FunctionObject {
public:
    struct Param {
        std::uint8_t reg = 0;  // DefineFunction2: 0 = a local variable, else a register
        Str name;
    };
    struct Definition {
        std::shared_ptr<const CodeBlock> code;
        std::size_t start = 0, end = 0;  // the body inside code->bytes
        Str name;
        std::vector<Param> params;
        bool isFunction2 = false;
        std::uint8_t registerCount = 0;
        std::uint16_t flags = 0;
        std::shared_ptr<const std::vector<Str>> constantPool;  // the pool when it was defined
    };

    ScriptFunction(Object* proto, std::shared_ptr<const Definition> def, Scope* scope, Object* target)
        : FunctionObject(proto), def_(std::move(def)), scope_(scope), target_(target) {}

    Value call(Vm& vm, const CallInfo& info) override;
    void trace(Tracer& tracer) override;

    const Definition& definition() const { return *def_; }
    Scope* scope() const { return scope_; }
    Object* target() const { return target_; }  // the timeline it was defined on

private:
    std::shared_ptr<const Definition> def_;
    Scope* scope_;
    Object* target_;
};

}  // namespace tintara::movie::avm1
