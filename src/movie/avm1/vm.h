#pragma once

// The AVM1 virtual machine of one player: the heap, the realm (global object and
// built-in prototypes), the host, the conversions and property access with the
// reference player's semantics, and the entry points that run code.
//
// Version rules: every piece of code carries the SWF version of the movie it
// came from, and the Vm answers swfVersion() for the code running now (or the
// root movie's version when none runs). Names are case-insensitive below 7.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "movie/avm1/function.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/host.h"
#include "movie/avm1/object.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/script_budget.h"
#include "movie/avm1/value.h"

namespace tintara::movie::avm1 {

// Bytes of actions and the movie that owns them (kept alive by functions
// defined in them).
struct CodeBlock {
    std::shared_ptr<const void> owner;
    std::span<const std::uint8_t> bytes;
    int swfVersion = 0;

    static std::shared_ptr<const CodeBlock> copyOf(std::span<const std::uint8_t> bytes, int swfVersion);
};

// An ActionScript exception on its way up (Throw, or a native that throws).
struct ScriptThrow {
    Value value;
};

// One link of a scope chain. Closures keep the chain they were defined in.
enum class ScopeKind : std::uint8_t { Global, Target, Local, With };
class Scope : public Object {
public:
    Scope(ScopeKind kind, Object* object, Scope* parent)
        : Object(nullptr), kind(kind), object(object), parent(parent) {}
    void trace(Tracer& tracer) override;
    ScopeKind kind;
    Object* object;
    Scope* parent;
};

enum class PrimitiveHint { None, Number, String };

class Vm {
public:
    Vm(Host& host, int rootSwfVersion);
    ~Vm();
    Vm(const Vm&) = delete;
    Vm& operator=(const Vm&) = delete;

    Host& host() { return host_; }
    Heap& heap() { return heap_; }
    Realm& realm() { return *realm_; }
    Object* global() { return realm_->global; }

    // ---- running code (the player's entry points) ----

    // Runs a DoAction/DoInitAction/clip-event block on the timeline `clip`.
    // Uncaught exceptions print the debug player's warning; a stopped run is
    // reported to the host. Never throws.
    void runActions(const std::shared_ptr<const CodeBlock>& code, Object* clip);
    // Calls `fn` (an event handler, an interval) from outside any script; errors
    // as runActions. Returns undefined when `fn` is not a function.
    Value callFromHost(const Value& fn, const Value& thisValue, std::span<const Value> args);
    // Calls obj[name](args) from outside any script, if it is a function.
    Value callMethodFromHost(Object* obj, std::string_view name, std::span<const Value> args);
    // Runs host code that may call the movie's functions (property access through
    // getters and setters, conversions) as a run of its own, errors as runActions;
    // inside a running script it just runs (the script's try sees what it throws).
    void runFromHost(const std::function<void()>& body) {
        if (hostEntries_ > 0) body();
        else guardedRun(body, false);
    }
    // A new frame: the values scripts left on the shared stack are dropped.
    void startFrame() {
        if (hostEntries_ == 0) stack.clear();
    }
    // Collects garbage unless code is running. The player calls it between frames.
    void collectGarbage();
    bool running() const { return depth_ > 0; }

    // ---- for built-ins: calls and property access within a running script ----

    Value call(const Value& fn, const Value& thisValue, std::span<const Value> args);
    Value callMethod(Object* obj, std::string_view name, std::span<const Value> args);
    // `new ctor(args)`.
    Value construct(const Value& ctor, std::span<const Value> args);
    // Called by a native constructor that refuses its arguments (BitmapData of a bad
    // size): that `new` then gives undefined instead of an object.
    void refuseConstruction() { constructionRefused_ = true; }
    // Calls with every detail (super, caller); used by the interpreter.
    Value invoke(FunctionObject* fn, const CallInfo& info);

    // Property read along the prototype chain, with getters and __resolve.
    Value get(Object* obj, std::string_view name);
    // Like get, without __resolve: false when neither obj nor its prototypes have it.
    bool lookup(Object* obj, std::string_view name, Value& out);
    // Like lookup; returns the object on the chain that holds the property (for super).
    Object* findMethod(Object* obj, std::string_view name, Value& out);
    // Reads a member of any value (primitives through their wrapper prototype).
    Value getMember(const Value& base, std::string_view name);
    // Assignment with watchers, setters found on the chain, ReadOnly.
    void set(Object* obj, Str name, const Value& value);
    bool has(Object* obj, std::string_view name);  // own or inherited
    bool deleteProperty(Object* obj, std::string_view name);
    // Enumerable names along the chain, as for..in visits them (last first).
    std::vector<Str> enumerate(Object* obj);
    // Finds the own or inherited stored property (for ASSetPropFlags, addProperty).
    Property* findProperty(Object* obj, std::string_view name, Object** holder = nullptr);
    // instanceof: the prototype chain or the implemented interfaces reach ctor.prototype.
    bool instanceOf(Object* obj, Object* ctor);

    // ---- conversions, by the version of the running code ----

    double toNumber(const Value& v);
    Str toString(const Value& v);
    bool toBoolean(const Value& v);
    Value toPrimitive(const Value& v, PrimitiveHint hint = PrimitiveHint::None);
    std::int32_t toInt32(const Value& v);
    std::uint32_t toUint32(const Value& v);
    // Integer with truncation toward zero, NaN as 0 (ToInteger action, indices).
    double toInteger(const Value& v);
    // Wraps primitives in Boolean/Number/String objects; null for undefined/null.
    Object* toObject(const Value& v);
    // The string trace() prints.
    Str toTraceString(const Value& v);
    // typeof, "movieclip" for clips.
    const char* typeOf(const Value& v);
    // ==, <, by the rules of the running version (Equals2, Less2).
    bool looseEquals(const Value& a, const Value& b);
    // a < b: true, false, or undefined when a NaN is involved.
    Value lessThan(const Value& a, const Value& b);

    // ---- making values ----

    Object* newObject();  // with Object.prototype
    Object* newObject(Object* proto);
    class ArrayObject* newArray();
    NativeFunction* newNative(NativeFn fn, NativeFn construct = nullptr);
    // A string from script data, checked against the string cap.
    Str makeString(std::string s);
    // a + b, refused before anything is built when it would pass the string cap.
    Str concatenate(const Str& a, const Str& b);

    // ---- version and names ----

    int swfVersion() const;
    bool caseSensitive() const { return swfVersion() >= 7; }
    int rootSwfVersion() const { return rootVersion_; }
    void setRootSwfVersion(int v) { rootVersion_ = v; }

    // ---- timeline paths ----

    // Resolves a target path ("_root.a.b", "/a/b", "../c", "_level1", "this")
    // from `base`; null when nothing is there.
    Object* resolveTarget(Object* base, std::string_view path);
    // The current timeline of the running code (tellTarget changes it).
    Object* currentTarget() const;

    // A movie's ScriptLimits tag may lower the call depth (never raise it past
    // limits::kMaxCallDepth); 0 keeps the default.
    void setMaxCallDepth(int depth);
    int maxCallDepth() const { return maxCallDepth_; }
    // A new movie's ScriptLimits tag (0 for a field keeps the default): the call depth
    // as above and the time its scripts may run a frame; its scripts are enabled again.
    void startMovieScripts(int maxRecursionDepth, int timeoutSeconds);

    // Counts one action against the budget; throws ScriptAbort when spent.
    void chargeAction() { budget_.chargeAction(); }
    // Counts the bytes a string operation makes or scans (see ScriptBudget::chargeWork).
    void chargeWork(std::size_t bytes) { budget_.chargeWork(bytes); }
    // Counts steps of a native loop (elements joined, compared, split off) as work.
    void chargeSteps(std::size_t steps) { budget_.chargeWork(steps * kBytesPerStep); }
    static constexpr std::size_t kBytesPerStep = 64;
    // The host brackets each frame with a ScriptBudget::FrameScope on it.
    ScriptBudget& budget() { return budget_; }

    // Getter and setter calls of one property nest at most kMaxTriggerNesting
    // deep; past that the property's stored value is read or written instead.
    // A property is known by its holder and creation number.
    enum class Trigger : std::uint8_t { Getter, Setter };
    static constexpr int kMaxTriggerNesting = 65;
    // A running watcher of the name on `thisObj` counts towards that depth too.
    // Calls the accessor of `p` (held by `holder`) unless it is nested too deep;
    // false when it was not called.
    bool callGetter(Object* holder, const Property& p, Object* thisObj, Value& out);
    bool callSetter(Object* holder, const Property& p, Object* thisObj, const Value& value);

private:
    friend class Interpreter;
    // `script`: the body runs the movie's code (not when its scripts are disabled);
    // otherwise it is host code reaching properties, which runs all the same.
    void guardedRun(const std::function<void()>& body, bool script = true);
    void reportUncaught(const Value& thrown);
    void reportAbort(const char* reason);
    void markRoots(Tracer& tracer);
    Value getVirtualOrResolve(Object* obj, std::string_view name);
    Value callMethodImpl(Object* obj, std::string_view name, std::span<const Value> args, bool useResolve);

    Host& host_;
    Heap heap_;
    std::unique_ptr<Realm> realm_;
    int rootVersion_;
    int depth_ = 0;        // nested calls, for the call-depth limit
    int maxCallDepth_ = 256;
    int hostEntries_ = 0;  // active runs entered from the host
    ScriptBudget budget_;
    bool abortReported_ = false;
    struct ActiveTrigger {
        const Object* holder;
        std::uint32_t order;
        Trigger kind;
    };
    std::vector<ActiveTrigger> triggers_;  // accessor calls running now
    bool enterTrigger(const Object* holder, const Property& p, Object* thisObj, Trigger kind);
    bool constructionRefused_ = false;

public:
    // ---- interpreter state (the interpreter's; built-ins leave it alone) ----
    struct Frame;
    std::vector<Value> stack;  // one stack for all activations, as the reference player
    Value globalRegisters[4];
    std::vector<Frame*> frames;  // the running activations, innermost last
    std::vector<std::shared_ptr<const std::vector<Str>>> poolKeepAlive;
};

}  // namespace tintara::movie::avm1
