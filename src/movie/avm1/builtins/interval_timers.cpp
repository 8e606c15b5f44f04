// setInterval, clearInterval, setTimeout and clearTimeout.
//
// Forms: setInterval(function, ms, args...) and setInterval(object, "method", ms,
// args...). The method form looks the method up again at every call, so replacing it
// takes effect. A call without a usable callback or interval answers undefined.

#include "movie/avm1/builtins/interval_timers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// Kept out of script reach: the realm's prototype table is not visible to scripts,
// and it is a root of the collector.
constexpr const char* kRegistryKey = " timers";

struct Timer {
    int id = 0;
    Value function;   // the function form
    Object* object = nullptr;  // the method form
    Str method;
    std::vector<Value> args;
    double interval = 0, due = 0;
    bool once = false;
};

class TimerRegistry : public Object {
public:
    TimerRegistry() : Object(nullptr) {}
    void trace(Tracer& t) override {
        for (Timer& timer : timers) {
            t.mark(timer.function);
            t.mark(timer.object);
            for (const Value& v : timer.args) t.mark(v);
        }
        Object::trace(t);
    }
    std::vector<Timer> timers;
    double now = 0;
    int nextId = 1;
};

TimerRegistry* registry(Vm& vm) {
    Object* o = vm.realm().proto(kRegistryKey);
    return static_cast<TimerRegistry*>(o);
}

bool isFunction(const Value& v) { return v.isObject() && v.asObject()->asFunction(); }

Value addTimer(NativeCall& c, bool once) {
    TimerRegistry* reg = registry(c.vm);
    if (!reg || c.argc() < 1) return Value();
    Timer timer;
    std::size_t next;
    if (isFunction(c.arg(0))) {
        timer.function = c.arg(0);
        next = 1;
    } else if (c.arg(0).isObject() && c.argc() >= 2) {
        timer.object = c.arg(0).asObject();
        timer.method = c.vm.toString(c.arg(1));
        next = 2;
    } else {
        return Value();
    }
    if (next >= c.argc() || c.arg(next).isUndefined()) return Value();
    double ms = c.vm.toNumber(c.arg(next));
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    timer.interval = ms;
    timer.due = reg->now + ms;
    timer.once = once;
    for (std::size_t i = next + 1; i < c.argc(); ++i) timer.args.push_back(c.arg(i));
    int id = reg->nextId++;
    timer.id = id;
    reg->timers.push_back(std::move(timer));
    return Value(id);
}

Value clearTimer(NativeCall& c) {
    TimerRegistry* reg = registry(c.vm);
    if (!reg || c.argc() == 0) return Value();
    double id = c.vm.toNumber(c.arg(0));
    std::erase_if(reg->timers, [id](const Timer& t) { return t.id == id; });
    return Value();
}

Value setIntervalFn(NativeCall& c) { return addTimer(c, false); }
Value setTimeoutFn(NativeCall& c) { return addTimer(c, true); }

constexpr NativeMethod kFunctions[] = {
    {"setInterval", setIntervalFn, prop::kDontEnum},
    {"clearInterval", clearTimer, prop::kDontEnum},
    {"setTimeout", setTimeoutFn, prop::kDontEnum},
    {"clearTimeout", clearTimer, prop::kDontEnum},
};

}  // namespace

void registerIntervals(Realm& realm) {
    realm.protos[kRegistryKey] = realm.vm.heap().make<TimerRegistry>();
    realm.defineMethods(realm.global, kFunctions);
}

void advanceTimers(Vm& vm, double ms) {
    TimerRegistry* reg = registry(vm);
    if (!reg) return;
    reg->now += ms;
    // Each timer that is due runs once per advance; callbacks may add or clear timers,
    // so the list is walked by id.
    std::vector<int> due;
    for (const Timer& t : reg->timers)
        if (t.due <= reg->now) due.push_back(t.id);
    for (int id : due) {
        auto it = std::find_if(reg->timers.begin(), reg->timers.end(), [id](const Timer& t) { return t.id == id; });
        if (it == reg->timers.end()) continue;
        Timer timer = *it;
        if (timer.once) {
            reg->timers.erase(it);
        } else {
            // Catch up without a burst: the next call is one interval from now at most.
            it->due = std::max(it->due + std::max(it->interval, 1.0), reg->now - ms + it->interval);
            if (it->due <= reg->now) it->due = reg->now + std::max(it->interval, 1.0);
        }
        if (timer.object) {
            vm.callMethodFromHost(timer.object, timer.method.view(), timer.args);
        } else {
            vm.callFromHost(timer.function, Value(), timer.args);
        }
    }
}

int pendingTimers(Vm& vm) {
    TimerRegistry* reg = registry(vm);
    return reg ? int(reg->timers.size()) : 0;
}

}  // namespace tintara::movie::avm1
