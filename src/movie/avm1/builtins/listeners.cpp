/*
 * Keeps an object's listeners in its script-visible `_listeners` array and calls a named method on
 * them when an event is sent. Sending from script (broadcastMessage) and from the host
 * (broadcastEvent) meet in callEach, which differs only in the kind of call it makes. The array is
 * the only state and is looked up anew by each operation, so a script may replace it at any time.
 * makeBroadcaster shares the function objects of the AsBroadcaster class if that is already
 * registered; a target set up earlier gets native functions of its own.
 */
#include "movie/avm1/builtins/listeners.h"

#include <vector>

#include "movie/avm1/array_object.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

ArrayObject* listenersOf(Vm& vm, Object* source) {
    // Scripts can overwrite `_listeners`, so anything but a real array gives null here, and
    // callers treat that as having no list.
    return source ? dynamic_cast<ArrayObject*>(vm.get(source, "_listeners").objectOrNull()) : nullptr;
}

Value addListener(NativeCall& c) {
    ArrayObject* list = listenersOf(c.vm, c.thisObj);
    if (!list || c.argc() == 0) return Value(false);
    // A listener added twice is kept once.
    for (std::size_t i = 0; i < list->length(); ++i)
        if (list->at(i).strictEquals(c.arg(0))) return Value(true);
    list->push(c.arg(0));
    return Value(true);
}

Value removeListener(NativeCall& c) {
    ArrayObject* list = listenersOf(c.vm, c.thisObj);
    if (!list || c.argc() == 0) return Value(false);
    for (std::size_t i = 0; i < list->length(); ++i) {
        if (list->at(i).strictEquals(c.arg(0))) {
            // Returning right after the first match means the shifted indexes are never used by
            // the loop.
            list->removeAt(i);
            return Value(true);
        }
    }
    return Value(false);
}

void callEach(Vm& vm, ArrayObject* list, std::string_view event, std::span<const Value> args, bool fromHost) {
    // Listeners may add or remove others while the event is being sent, so the loop runs over a
    // copy. If A removes B during the event, B is still called this time; a listener added
    // meanwhile waits for the next event.
    std::vector<Value> snapshot;
    for (std::size_t i = 0; i < list->length(); ++i) snapshot.push_back(list->at(i));
    for (const Value& l : snapshot) {
        Object* o = l.objectOrNull();
        if (!o) continue;
        if (fromHost) vm.callMethodFromHost(o, event, args);
        else vm.callMethod(o, event, args);
    }
}

Value broadcastMessage(NativeCall& c) {
    ArrayObject* list = listenersOf(c.vm, c.thisObj);
    if (!list || c.argc() == 0) return Value();
    Str event = c.vm.toString(c.arg(0));
    // The first argument is the event name and the rest go to the listeners. The argc check above
    // keeps subspan(1) within range.
    callEach(c.vm, list, event.view(), c.args.subspan(1), false);
    return Value();
}

constexpr NativeMethod kMethods[] = {
    {"addListener", addListener},
    {"removeListener", removeListener},
    {"broadcastMessage", broadcastMessage},
};

// AsBroadcaster.initialize(obj): makes obj a broadcaster with the shared methods.
Value asBroadcasterInitialize(NativeCall& c) {
    Object* target = c.arg(0).objectOrNull();
    // Initializing an object a second time gives it a new empty array, which drops the listeners
    // it had.
    if (target) makeBroadcaster(c.vm.realm(), target);
    return Value();
}

Value asBroadcasterCtor(NativeCall&) { return Value(); }

constexpr NativeMethod kStatics[] = {
    {"initialize", asBroadcasterInitialize},
    {"addListener", addListener},
    {"removeListener", removeListener},
    {"broadcastMessage", broadcastMessage},
};

}  // namespace

void registerAsBroadcaster(Realm& realm) {
    Object* proto = realm.vm.newObject();
    NativeFunction* ctor = realm.defineClass("AsBroadcaster", proto, asBroadcasterCtor);
    // The methods must sit on the constructor itself, since makeBroadcaster looks them up there by
    // name to share them.
    realm.defineMethods(ctor, kStatics);
}

void makeBroadcaster(Realm& realm, Object* target) {
    target->define("_listeners", Value(realm.vm.newArray()), prop::kDontEnum);
    // The methods are AsBroadcaster's own function objects when it exists.
    Object* ab = realm.global->findStored("AsBroadcaster", true) ? realm.vm.get(realm.global, "AsBroadcaster").objectOrNull()
                                                                 : nullptr;
    for (const NativeMethod& m : kMethods) {
        // Each method is looked up at the time of the call, so one that a script has replaced on
        // AsBroadcaster is the one handed out. If the lookup gives no object, the native method is
        // defined instead.
        Value shared = ab ? realm.vm.get(ab, m.name) : Value();
        if (shared.isObject()) target->define(m.name, shared, prop::kDontEnum);
        else realm.defineMethods(target, std::span(&m, 1));
    }
}

void broadcastEvent(Vm& vm, Object* source, std::string_view event, std::span<const Value> args) {
    if (ArrayObject* list = listenersOf(vm, source)) callEach(vm, list, event, args, true);
}

}  // namespace tintara::movie::avm1
