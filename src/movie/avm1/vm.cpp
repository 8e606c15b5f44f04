/*
 * Runs AVM1 code for the host and gives scripts their property, call and conversion rules. Host
 * calls go through guardedRun, which charges the budget and keeps script exceptions from reaching
 * the host. Calls of functions, methods, constructors and accessors meet in invoke, which limits
 * nesting. Property reads walk the prototype chain and then try __resolve, while writes pass
 * watchers, host hooks and setters before they store. Many rules depend on swfVersion, which is
 * that of the innermost frame, so one value may convert differently from one caller to another.
 */
#include "movie/avm1/vm.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "movie/avm1/activation.h"
#include "movie/avm1/array_object.h"
#include "movie/avm1/convert.h"
#include "movie/swf/limits.h"

namespace tintara::movie::avm1 {

namespace {
// A prototype chain longer than this is taken as a loop (`a.__proto__ = a`).
constexpr int kMaxProtoDepth = 256;
}  // namespace

std::shared_ptr<const CodeBlock> CodeBlock::copyOf(std::span<const std::uint8_t> bytes, int swfVersion) {
    // The block's span points into this vector's heap buffer, and owner keeps the vector alive.
    // The span has to be taken first, because the move leaves owned empty.
    auto owned = std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    auto block = std::make_shared<CodeBlock>();
    block->bytes = std::span<const std::uint8_t>(owned->data(), owned->size());
    block->owner = std::move(owned);
    block->swfVersion = swfVersion;
    return block;
}

void Scope::trace(Tracer& tracer) {
    tracer.mark(object);
    tracer.mark(parent);
    Object::trace(tracer);
}

Vm::Vm(Host& host, int rootSwfVersion)
    : host_(host), heap_(limits::kMaxHeapBytes), realm_(std::make_unique<Realm>(*this)),
      rootVersion_(rootSwfVersion), maxCallDepth_(limits::kMaxCallDepth) {
    // The order matters: the function and array prototypes inherit from objectProto, and
    // registration comes last because Realm::function reads functionProto and defineClass writes
    // to global.
    Realm& r = *realm_;
    r.objectProto = heap_.make<Object>(nullptr);
    r.functionProto = heap_.make<Object>(r.objectProto);
    r.arrayProto = heap_.make<Object>(r.objectProto);
    // The global object inherits nothing (so it has no valueOf either).
    r.global = heap_.make<Object>(nullptr);
    registerBuiltins(r);
}

// Defined here because destroying the pointer to Realm needs the complete type.
Vm::~Vm() = default;

// ---- entry points ---------------------------------------------------------------

void Vm::guardedRun(const std::function<void()>& body, bool script) {
    // hostEntries_ counts the guarded runs in progress. The outermost one alone begins and ends a
    // budget run, so a host callback that enters scripts again from within a script goes on
    // spending the same budget.
    bool outermost = hostEntries_ == 0;
    if (outermost && script && budget_.disabled()) return;  // a stopped movie plays on without scripts
    if (outermost) abortReported_ = false;
    ++hostEntries_;
    // An exception can leave operands and frames behind, so their sizes are noted here and put
    // back after the run, whether it failed or not.
    std::size_t stackSize = stack.size();
    std::size_t frameCount = frames.size();
    int depth = depth_;
    try {
        if (outermost) budget_.beginRun();
        body();
    } catch (const ScriptThrow& t) {
        // Reporting happens before endRun, so a toString it runs is still charged to this run.
        reportUncaught(t.value);
    } catch (const ScriptAbort& a) {
        reportAbort(a.reason);
    }
    if (outermost) budget_.endRun();
    --hostEntries_;
    // Cuts only what was added: resizing a shorter stack would fill it with undefined values.
    if (stack.size() > stackSize) stack.resize(stackSize);
    frames.resize(frameCount);
    depth_ = depth;
}

void Vm::reportUncaught(const Value& thrown) {
    // Printing runs the value's toString, which may throw again or run away: that
    // must not leave the run either.
    std::string text;
    // Both kinds are caught here because this runs inside a catch clause of guardedRun, and an
    // exception thrown there would skip the neighbouring clause and reach the host.
    try {
        text = toString(thrown).str();
    } catch (const ScriptThrow&) {
        // Chooses a label from the object's kind alone, without running script code a second time.
        Object* o = thrown.objectOrNull();
        text = o && o->asFunction() ? "[type Function]" : "[type Object]";
    } catch (const ScriptAbort& a) {
        reportAbort(a.reason);
        return;
    }
    host_.trace("Warning: Uncaught exception, " + text);
}

void Vm::reportAbort(const char* reason) {
    if (std::string_view(reason) == ScriptBudget::kDisabled) return;  // the stop that disabled them was told
    // Nested runs can be stopped one after another on the way out; the host hears of the first,
    // until the next outermost run clears the flag.
    if (!abortReported_) host_.scriptAborted(reason);
    abortReported_ = true;
}

Value Vm::callFromHost(const Value& fn, const Value& thisValue, std::span<const Value> args) {
    Value result;
    // When the function throws or is aborted the assignment does not happen, and the host gets
    // undefined.
    guardedRun([&] { result = call(fn, thisValue, args); });
    return result;
}

Value Vm::callMethodFromHost(Object* obj, std::string_view name, std::span<const Value> args) {
    Value result;
    if (!obj) return result;
    guardedRun([&] { result = callMethod(obj, name, args); });
    return result;
}

void Vm::collectGarbage() {
    // Native code keeps objects in local variables that markRoots does not see, so a collection in
    // the middle of a run could free an object still in use.
    if (running() || hostEntries_ > 0) return;
    heap_.collect([this](Tracer& t) { markRoots(t); });
}

void Vm::markRoots(Tracer& t) {
    Realm& r = *realm_;
    t.mark(r.global);
    t.mark(r.objectProto);
    t.mark(r.functionProto);
    t.mark(r.arrayProto);
    // Marked apart from the global object, so that toObject still finds the String prototype after
    // a script has overwritten the global String.
    for (auto& [name, o] : r.protos) t.mark(o);
    for (auto& [name, o] : r.registeredClasses) t.mark(o);
    for (const Value& v : stack) t.mark(v);
    for (const Value& v : globalRegisters) t.mark(v);
    // Frames are held by pointer and their fields are marked one by one, so a new field that holds
    // an object has to be added here too.
    for (Frame* f : frames) {
        t.mark(f->scope);
        t.mark(f->target);
        t.mark(f->baseTarget);
        t.mark(f->thisValue);
        t.mark(f->baseProto);
        t.mark(f->callee);
        for (const Value& v : f->registers) t.mark(v);
    }
}

void Vm::setMaxCallDepth(int depth) {
    // Zero, negative and too large depths all give kMaxCallDepth, so a movie can lower the limit
    // but not raise it.
    maxCallDepth_ = depth > 0 && depth < limits::kMaxCallDepth ? depth : limits::kMaxCallDepth;
}

void Vm::startMovieScripts(int maxRecursionDepth, int timeoutSeconds) {
    setMaxCallDepth(maxRecursionDepth);
    ScriptBudget::Limits l;
    // Zero or less keeps the default timeout.
    if (timeoutSeconds > 0) l.timeout = std::chrono::seconds(timeoutSeconds);
    // Also lifts the disabled state that an earlier stop left behind.
    budget_.reset(l);
}

bool Vm::enterTrigger(const Object* holder, const Property& p, Object* thisObj, Trigger kind) {
    // A property is identified by its holder and creation number, not by its address, because a
    // running accessor may add or remove properties and so move the slots.
    std::uint32_t order = p.order;
    int n = 0;
    if (Object::Watcher* w = thisObj->findWatcher(p.name.view(), true)) n = w->depth;
    for (const ActiveTrigger& t : triggers_)
        if (t.order == order && t.holder == holder && t.kind == kind) ++n;
    // A getter that reads its own property enters here again each time, and false ends that
    // recursion. Getters and setters are counted apart, since the kind has to match.
    if (n >= kMaxTriggerNesting) return false;
    // After a true answer the caller has to remove this entry, which the Leave guards in
    // callGetter and callSetter do.
    triggers_.push_back(ActiveTrigger{holder, order, kind});
    return true;
}

// False means that the getter is nested too deep and out was not set. A getter that is not a
// function answers undefined and counts as a success.
bool Vm::callGetter(Object* holder, const Property& p, Object* thisObj, Value& out) {
    FunctionObject* fn = p.getter ? p.getter->asFunction() : nullptr;
    if (!fn) {
        out = Value();
        return true;
    }
    if (!enterTrigger(holder, p, thisObj, Trigger::Getter)) return false;
    // The size before enterTrigger pushed its entry. Shrinking back to it in a destructor drops
    // the entry on an exception too, and creating the guard after the check keeps a refused call
    // from removing someone else's entry.
    std::size_t mark = triggers_.size() - 1;
    struct Leave {
        std::vector<ActiveTrigger>& t;
        std::size_t mark;
        ~Leave() { t.resize(mark); }
    } leave{triggers_, mark};
    CallInfo info;
    info.thisValue = Value(thisObj);
    out = invoke(fn, info);
    return true;
}

bool Vm::callSetter(Object* holder, const Property& p, Object* thisObj, const Value& value) {
    FunctionObject* fn = p.setter ? p.setter->asFunction() : nullptr;
    // Without a callable setter the assignment counts as handled, so set does not go on to create
    // a property.
    if (!fn) return true;
    if (!enterTrigger(holder, p, thisObj, Trigger::Setter)) return false;
    std::size_t mark = triggers_.size() - 1;
    struct Leave {
        std::vector<ActiveTrigger>& t;
        std::size_t mark;
        ~Leave() { t.resize(mark); }
    } leave{triggers_, mark};
    CallInfo info;
    info.thisValue = Value(thisObj);
    // The span views the caller's value without a copy, so that value has to outlive the call; set
    // passes a local of its own.
    info.args = std::span<const Value>(&value, 1);
    invoke(fn, info);
    return true;
}

// ---- calls ----------------------------------------------------------------------

Value Vm::invoke(FunctionObject* fn, const CallInfo& info) {
    // The reference player aborts the whole action list when calls nest too deep;
    // the action list itself counts as the first level.
    if (depth_ + 1 >= maxCallDepth_) throw ScriptAbort{"calls nested too deep"};
    // Raised after the check and lowered by the guard on return or exception. With a limit of 4,
    // three nested calls run and the fourth throws, as 3 + 1 reaches 4.
    ++depth_;
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    return fn->call(*this, info);
}

Value Vm::call(const Value& fn, const Value& thisValue, std::span<const Value> args) {
    Object* o = fn.objectOrNull();
    FunctionObject* f = o ? o->asFunction() : nullptr;
    // Calling something that is not a function is no error in AVM1 and gives undefined.
    if (!f) return Value();
    CallInfo info;
    info.thisValue = thisValue;
    info.args = args;
    // Nothing tells here which object holds the function, so baseProto is taken from the this
    // value.
    if (Object* t = thisValue.objectOrNull()) info.baseProto = t->proto();
    return invoke(f, info);
}

Value Vm::callMethod(Object* obj, std::string_view name, std::span<const Value> args) {
    return callMethodImpl(obj, name, args, true);
}

Value Vm::callMethodImpl(Object* obj, std::string_view name, std::span<const Value> args, bool useResolve) {
    if (!obj) return Value();
    Value fn;
    Object* holder = findMethod(obj, name, fn);
    // fn is still undefined when the chain has no such method; __resolve may then supply one.
    // Conversions pass false and skip this.
    if (!holder && useResolve) fn = getVirtualOrResolve(obj, name);
    Object* fo = fn.objectOrNull();
    if (!fo || !fo->asFunction()) return Value();
    CallInfo info;
    info.thisValue = Value(obj);
    info.args = args;
    // An inherited method gets the prototype that holds it; a method of the object itself, or one
    // from __resolve, gets the object's own prototype.
    info.baseProto = holder && holder != obj ? holder : obj->proto();
    return invoke(fo->asFunction(), info);
}

Value Vm::construct(const Value& ctorValue, std::span<const Value> args) {
    Object* ctor = ctorValue.objectOrNull();
    FunctionObject* f = ctor ? ctor->asFunction() : nullptr;
    if (!f) return Value();
    Value protoValue = get(ctor, "prototype");
    // A prototype that is not an object becomes null here, and the new object then inherits
    // nothing.
    Object* proto = protoValue.objectOrNull();
    Object* obj = newObject(proto);
    // Defined before the constructor runs, so its body can already read them; DontEnum keeps them
    // out of for..in.
    obj->define("__constructor__", Value(ctor), prop::kDontEnum);
    if (swfVersion() < 7) obj->define("constructor", Value(ctor), prop::kDontEnum);
    CallInfo info;
    info.thisValue = Value(obj);
    info.args = args;
    info.baseProto = proto;
    info.isConstruct = true;
    // Cleared before the call, so that a refusal left over from earlier does not count against
    // this one.
    constructionRefused_ = false;
    Value r = invoke(f, info);
    // Tells apart whose result counts: an object returned by a script constructor is dropped in
    // favour of obj, while a native one may refuse, which gives undefined.
    bool native = dynamic_cast<NativeFunction*>(f) != nullptr;
    if (native && std::exchange(constructionRefused_, false)) return Value();
    // A native constructor may make the object itself (arrays, dates, clips).
    if (r.isObject() && native) return r;
    return Value(obj);
}

Value NativeFunction::call(Vm& vm, const CallInfo& info) {
    NativeCall c{vm, info.thisValue, info.thisValue.objectOrNull(), info.args, this, info.isConstruct};
    // Without a construct function of its own, a class runs the same code for a plain call and for
    // new, and that code can tell them apart by isConstruct.
    NativeFn fn = info.isConstruct && construct_ ? construct_ : fn_;
    return fn ? fn(c) : Value();
}

// ---- properties -----------------------------------------------------------------

Value Vm::getVirtualOrResolve(Object* obj, std::string_view name) {
    if (name == "__resolve") return Value();
    // The first stored __resolve on the chain that is an object decides (a
    // function is called, any other object answers undefined); primitives, clips
    // and addProperty accessors are passed over.
    Value resolver;
    bool found = false;
    int depth = 0;
    for (Object* o = obj; o && depth < kMaxProtoDepth && !found; o = o->proto(), ++depth) {
        Property* p = o->findStored("__resolve", caseSensitive());
        // Passing over an entry continues with the next prototype, so a __resolve that is unusable
        // here does not hide a usable one further up.
        if (!p || p->isAccessor() || !prop::visibleIn(p->flags, swfVersion())) continue;
        Object* r = p->value.objectOrNull();
        if (!r || r->isDisplayObject()) continue;
        found = true;
        resolver = p->value;
    }
    if (!found || !resolver.asObject()->asFunction()) return Value();
    // The resolver gets the missing name as its one argument and the original object as this. Its
    // result stands for the property's value and is not stored.
    Value arg(makeString(std::string(name)));
    return call(resolver, Value(obj), std::span<const Value>(&arg, 1));
}

Value Vm::get(Object* obj, std::string_view name) {
    if (!obj) return Value();
    Value out;
    // A property that holds undefined still counts as found and does not reach __resolve.
    if (lookup(obj, name, out)) return out;
    return getVirtualOrResolve(obj, name);
}

// Walks the chain as lookup does but returns the object that has the method, which callMethodImpl
// needs for baseProto.
Object* Vm::findMethod(Object* obj, std::string_view name, Value& out) {
    int depth = 0;
    for (Object* o = obj; o; o = o->proto(), ++depth) {
        if (depth >= kMaxProtoDepth) throw ScriptAbort{"a prototype chain loops"};
        if (o->getOwn(*this, name, obj, out)) return o;
    }
    return nullptr;
}

bool Vm::lookup(Object* obj, std::string_view name, Value& out) {
    int depth = 0;
    for (Object* o = obj; o; o = o->proto(), ++depth) {
        // A prototype loop (a.__proto__ = a) stops the script, as in the reference player.
        if (depth >= kMaxProtoDepth) throw ScriptAbort{"a prototype chain loops"};
        // getOwn is given obj as well as asking o, so an accessor found on a prototype can work
        // for the object the read began with.
        if (o->getOwn(*this, name, obj, out)) return true;
    }
    return false;
}

Value Vm::getMember(const Value& base, std::string_view name) {
    if (base.isObject()) return get(base.asObject(), name);
    // A primitive is wrapped in a temporary object, which is how a string reaches the methods of
    // its class prototype. Undefined and null have no wrapper, and their members read as
    // undefined.
    Object* boxed = toObject(base);
    return boxed ? get(boxed, name) : Value();
}

// Returns a pointer into the holder's property vector, so it is good only until that table
// changes. Host values are not seen, accessors are not run, and a looping chain ends the search
// quietly instead of aborting.
Property* Vm::findProperty(Object* obj, std::string_view name, Object** holder) {
    int depth = 0;
    int version = swfVersion();
    for (Object* o = obj; o && depth < kMaxProtoDepth; o = o->proto(), ++depth) {
        Property* p = o->findStored(name, caseSensitive());
        // A property hidden from this version does not end the search; one of the same name
        // further up can still be found.
        if (p && prop::visibleIn(p->flags, version)) {
            if (holder) *holder = o;
            return p;
        }
    }
    return nullptr;
}

void Vm::set(Object* obj, Str name, const Value& valueIn) {
    if (!obj) return;
    Value value = valueIn;
    bool cs = caseSensitive();
    // At the depth limit the assignment goes through without the callback, which ends the
    // recursion of a watcher that assigns its own property.
    if (Object::Watcher* w = obj->findWatcher(name.view(), cs);
        w && w->callback && w->depth < kMaxTriggerNesting) {
        // The watcher sees the stored value: a getter is not asked.
        Value old;
        if (Property* p = findProperty(obj, name.view())) old = p->value;
        else lookup(obj, name.view(), old);  // host values (a clip's _x)
        // Copied out because the callback may remove the watcher that w points to.
        Object* callback = w->callback;
        Value args[4] = {Value(name), old, value, w->userData};
        ++w->depth;
        // Looks the watcher up again by name, since the callback may have removed or replaced it.
        // A replacement may start at depth zero, hence the test before counting down.
        struct Reset {
            Vm& vm;
            Object* obj;
            Str name;
            ~Reset() {
                Object::Watcher* w = obj->findWatcher(name.view(), vm.caseSensitive());
                if (w && w->depth > 0) --w->depth;
            }
        } reset{*this, obj, name};
        // What the callback returns is what gets stored, so one that returns nothing makes the
        // property undefined.
        value = call(Value(callback), Value(obj), args);
    }
    // The object itself may take the assignment, as a clip does for host values. It comes after
    // the watcher and so receives the watcher's result.
    if (obj->setHook(*this, name.view(), value)) return;
    int version = swfVersion();
    Object* holder = nullptr;
    // Searched after the callback and the hook have run, because a pointer taken earlier could
    // have gone stale.
    Property* p = obj->findStored(name.view(), cs);
    if (p && prop::visibleIn(p->flags, version)) {
        holder = obj;
    } else {
        // A setter defined by addProperty on a prototype takes assignments to instances.
        p = nullptr;
        int depth = 0;
        for (Object* o = obj->proto(); o && depth < kMaxProtoDepth; o = o->proto(), ++depth) {
            Property* q = o->findStored(name.view(), cs);
            if (!q || !prop::visibleIn(q->flags, version)) continue;
            if (q->isAccessor()) {
                p = q;
                holder = o;
            }
            // The nearest visible property decides: a plain one there hides a setter further up,
            // and the assignment then creates a property on the instance.
            break;
        }
    }
    if (p && p->isAccessor()) {
        // Kept from before the call, since p may be stale afterwards. A property that the setter
        // deleted and made again under the same name has another number, so its value is left
        // alone.
        std::uint32_t order = p->order;
        callSetter(holder, *p, obj, value);
        // The accessor keeps the last value assigned as its stored value (what a
        // getter nested too deep reads); the setter may have removed it meanwhile.
        Property* q = holder->findStored(name.view(), cs);
        if (q && q->order == order) q->value = value;
        return;
    }
    if (p) {
        // An assignment to a read-only property is dropped without an error. This concerns the
        // object's own properties; an inherited read-only one does not stop the append below.
        if (!(p->flags & prop::kReadOnly)) p->value = value;
        return;
    }
    obj->properties().append(std::move(name), value, 0);
}

// Does not ask __resolve, so a name can be absent here and still give a value through get.
bool Vm::has(Object* obj, std::string_view name) {
    int depth = 0;
    for (Object* o = obj; o && depth < kMaxProtoDepth; o = o->proto(), ++depth)
        if (o->hasOwn(*this, name)) return true;
    return false;
}

// Inherited properties are not touched, so the name may still be readable through a prototype
// afterwards.
bool Vm::deleteProperty(Object* obj, std::string_view name) { return obj && obj->deleteOwn(*this, name); }

std::vector<Str> Vm::enumerate(Object* obj) {
    // Inherited names first and own names last, each in insertion order; for..in
    // takes them from the top of the stack, so it visits the newest own name first.
    std::vector<Object*> chain;
    for (Object* o = obj; o && chain.size() < static_cast<std::size_t>(kMaxProtoDepth); o = o->proto())
        chain.push_back(o);
    std::vector<Str> out;
    // Goes from the farthest prototype down to the object itself.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        std::vector<Str> keys;
        (*it)->ownKeys(*this, keys);
        for (Str& k : keys) {
            // A name that a nearer object also has is left to that object. With own x and a
            // prototype holding x and y, the result is y, x.
            bool shadowed = false;
            for (auto below = chain.begin(); *below != *it; ++below)
                if ((*below)->hasOwn(*this, k.view())) {
                    shadowed = true;
                    break;
                }
            if (!shadowed) out.push_back(std::move(k));
        }
    }
    return out;
}

bool Vm::instanceOf(Object* obj, Object* ctor) {
    if (!obj || !ctor) return false;
    // Uses the constructor's present prototype, so replacing it changes the answer for objects
    // made before.
    Object* proto = get(ctor, "prototype").objectOrNull();
    if (!proto) return false;
    int depth = 0;
    for (Object* o = obj->proto(); o && depth < kMaxProtoDepth; o = o->proto(), ++depth) {
        if (o == proto) return true;
        // An interface matches by its constructor or by sharing the prototype. Interfaces are read
        // from the prototypes on the chain, not from obj itself.
        for (Object* iface : o->interfaces())
            if (iface == ctor || get(iface, "prototype").objectOrNull() == proto) return true;
    }
    return false;
}

// ---- conversions ----------------------------------------------------------------

int Vm::swfVersion() const { return frames.empty() ? rootVersion_ : frames.back()->version; }

Object* Vm::currentTarget() const { return frames.empty() ? nullptr : frames.back()->target; }

Value Vm::toPrimitive(const Value& v, PrimitiveHint hint) {
    if (!v.isObject()) return v;
    Object* o = v.asObject();
    if (hint == PrimitiveHint::String) return Value(toString(v));
    // An object without a callable valueOf (one with no prototype, _global) turns
    // into undefined.
    // Conversions do not ask __resolve for valueOf or toString.
    Value r = callMethodImpl(o, "valueOf", {}, false);
    // When valueOf yields an object, the original comes back unchanged, so callers have to test
    // for an object again.
    return r.isPrimitive() ? r : v;
}

double Vm::toNumber(const Value& v) {
    switch (v.type()) {
    case ValueType::Undefined:
    // Undefined is 0 for version 6 code and NaN for version 7 code.
    case ValueType::Null: return swfVersion() >= 7 ? std::nan("") : 0.0;
    case ValueType::Boolean: return v.asBool() ? 1.0 : 0.0;
    case ValueType::Number: return v.asNumber();
    case ValueType::String: return stringToNumber(v.asString().view(), swfVersion());
    case ValueType::Object: {
        Value p = toPrimitive(v, PrimitiveHint::Number);
        // SWF 4 reads what is not a number as 0.
        if (p.isObject()) return swfVersion() < 5 ? 0.0 : std::nan("");
        // p is a primitive here, so this recursion goes one level deep.
        return toNumber(p);
    }
    }
    return std::nan("");
}

Str Vm::toString(const Value& v) {
    switch (v.type()) {
    case ValueType::Undefined: return swfVersion() >= 7 ? Str("undefined") : Str();
    case ValueType::Null: return Str("null");
    case ValueType::Boolean:
        if (swfVersion() < 5) return Str(v.asBool() ? "1" : "0");
        return Str(v.asBool() ? "true" : "false");
    case ValueType::Number: return Str(numberToString(v.asNumber()));
    case ValueType::String: return v.asString();
    case ValueType::Object: {
        Object* o = v.asObject();
        if (o->isDisplayObject()) {
            // Clips print their path unless a script gave them a toString of their own.
            Object* holder = nullptr;
            // Looks without running a getter, and needs the holder because the toString that every
            // object inherits from Object.prototype does not count as the clip's own.
            if (!findProperty(o, "toString", &holder) || holder == realm_->objectProto) return host_.targetPath(o);
        }
        Value r = callMethodImpl(o, "toString", {}, false);
        // Other results are not converted: a toString that returns the number 5 prints as [type
        // Object].
        if (r.isString()) return r.asString();
        return Str(o->asFunction() ? "[type Function]" : "[type Object]");
    }
    }
    return Str();
}

Str Vm::toTraceString(const Value& v) {
    // Needed for versions before 7, where toString turns undefined into an empty string.
    if (v.isUndefined()) return Str("undefined");
    return toString(v);
}

bool Vm::toBoolean(const Value& v) {
    switch (v.type()) {
    case ValueType::Undefined:
    case ValueType::Null: return false;
    case ValueType::Boolean: return v.asBool();
    case ValueType::Number: return v.asNumber() != 0 && !std::isnan(v.asNumber());
    case ValueType::String: {
        if (swfVersion() >= 7) return !v.asString().isEmpty();
        // Before version 7 a string counts by its number, so "0" is false there but true from
        // version 7 on, where any text that is not empty is true.
        double n = stringToNumber(v.asString().view(), swfVersion());
        return n != 0 && !std::isnan(n);
    }
    case ValueType::Object: return true;
    }
    return false;
}

// The avm1:: prefix picks the free functions; the plain name would find these members themselves.
std::int32_t Vm::toInt32(const Value& v) { return avm1::toInt32(toNumber(v)); }
std::uint32_t Vm::toUint32(const Value& v) { return avm1::toUint32(toNumber(v)); }
double Vm::toInteger(const Value& v) { return avm1::toInteger(toNumber(v)); }

Object* Vm::toObject(const Value& v) {
    const char* cls = nullptr;
    switch (v.type()) {
    case ValueType::Undefined:
    case ValueType::Null: return nullptr;
    case ValueType::Object: return v.asObject();
    case ValueType::Boolean: cls = "Boolean"; break;
    case ValueType::Number: cls = "Number"; break;
    case ValueType::String: cls = "String"; break;
    }
    Object* proto = realm_->proto(cls);
    // Each call makes a new wrapper, so two wrappers of one primitive are different objects.
    // Object.prototype stands in while the class is not registered.
    return heap_.make<BoxedObject>(proto ? proto : realm_->objectProto, v);
}

const char* Vm::typeOf(const Value& v) {
    switch (v.type()) {
    case ValueType::Undefined: return "undefined";
    case ValueType::Null: return "null";
    case ValueType::Boolean: return "boolean";
    case ValueType::Number: return "number";
    case ValueType::String: return "string";
    case ValueType::Object: return v.asObject()->typeOf();
    }
    return "undefined";
}

bool Vm::looseEquals(const Value& a, const Value& b) {
    // Version 5 compares two objects by their primitives (new Number(1) == new Number(1)).
    if (a.isObject() && b.isObject() && swfVersion() <= 5 && a.asObject() != b.asObject()) {
        Value pa = toPrimitive(a);
        Value pb = toPrimitive(b);
        // If either stays an object, they are equal only when both conversions gave the same
        // object.
        if (pa.isObject() || pb.isObject()) return pa.strictEquals(pb);
        return looseEquals(pa, pb);
    }
    if (a.type() == b.type()) return a.strictEquals(b);
    // Types differ from here on, so this is undefined against null.
    if (a.isNullish() && b.isNullish()) return true;
    // Objects compare by their primitive, even with undefined and null.
    if (a.isObject()) {
        Value p = toPrimitive(a);
        return p.isObject() ? false : looseEquals(p, b);
    }
    if (b.isObject()) {
        Value p = toPrimitive(b);
        return p.isObject() ? false : looseEquals(a, p);
    }
    // Any object has been converted by now, and undefined and null equal no other primitive, so
    // undefined == false is false.
    if (a.isNullish() || b.isNullish()) return false;
    // Booleans compare as numbers: true == "1" becomes 1 == "1" and then 1 == 1, while true == "2"
    // ends as 1 == 2.
    if (a.isBool()) return looseEquals(Value(toNumber(a)), b);
    if (b.isBool()) return looseEquals(a, Value(toNumber(b)));
    if (a.isNumber() && b.isString()) return a.asNumber() == toNumber(b);
    if (a.isString() && b.isNumber()) return toNumber(a) == b.asNumber();
    return false;
}

Value Vm::lessThan(const Value& a, const Value& b) {
    // Both sides are converted before any test, a first, so their valueOf calls run in that order
    // even if one side decides the answer.
    Value pa = toPrimitive(a, PrimitiveHint::Number);
    Value pb = toPrimitive(b, PrimitiveHint::Number);
    // Two strings compare as text, so "10" and "9" are not compared as numbers; with a number on
    // either side both become numbers.
    if (pa.isString() && pb.isString()) {
        return Value(compareStrings(pa.asString().view(), pb.asString().view()) < 0);
    }
    // An object that stays an object after valueOf compares as false, but a clip as
    // NaN; a NaN makes the answer undefined (false in version 5).
    auto isClip = [](const Value& v) { return v.isObject() && v.asObject()->isDisplayObject(); };
    if ((pa.isObject() || pb.isObject()) && !isClip(pa) && !isClip(pb)) return Value(false);
    double x = pa.isObject() ? std::nan("") : toNumber(pa);
    double y = pb.isObject() ? std::nan("") : toNumber(pb);
    if (std::isnan(x) || std::isnan(y)) return swfVersion() <= 5 ? Value(false) : Value();
    return Value(x < y);
}

// ---- making values --------------------------------------------------------------

Object* Vm::newObject() { return heap_.make<Object>(realm_->objectProto); }
Object* Vm::newObject(Object* proto) { return heap_.make<Object>(proto); }
ArrayObject* Vm::newArray() { return heap_.make<ArrayObject>(realm_->arrayProto); }
NativeFunction* Vm::newNative(NativeFn fn, NativeFn construct) { return realm_->function(fn, construct); }

Str Vm::concatenate(const Str& a, const Str& b) {
    // Checked before the buffer is reserved, so that an oversized result is not built first;
    // makeString repeats the test for its other callers.
    if (a.size() + b.size() > limits::kMaxStringBytes) throw ScriptAbort{"a string passed the size limit"};
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a.view()).append(b.view());
    return makeString(std::move(s));
}

Str Vm::makeString(std::string s) {
    if (s.size() > limits::kMaxStringBytes) throw ScriptAbort{"a string passed the size limit"};
    // The checks and the charge come before the string is counted in the heap's account, so a
    // throw from one of them leaves the account as it was. Str gives the bytes back when its last
    // holder is gone.
    heap_.checkRoom(s.size());
    chargeWork(s.size());
    return Str(std::move(s), heap_.outsideAccount());
}

}  // namespace tintara::movie::avm1
