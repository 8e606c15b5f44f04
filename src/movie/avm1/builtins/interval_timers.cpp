// setInterval, clearInterval, setTimeout and clearTimeout.
//
// Forms: setInterval(function, ms, args...) and setInterval(object, "method", ms,
// args...). The method form looks the method up again at every call, so replacing it
// takes effect. A call without a usable callback or interval answers undefined.

#include "movie/avm1/builtins/interval_timers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"
#include "movie/swf/limits.h"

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

// The live timers by id (the order they were made) and by due time, so that a frame
// finds the timers that are due without looking at the others.
class TimerRegistry : public Object {
public:
    TimerRegistry() : Object(nullptr) {}
    void trace(Tracer& t) override {
        for (auto& [id, timer] : timers) {
            t.mark(timer.function);
            t.mark(timer.object);
            for (const Value& v : timer.args) t.mark(v);
        }
        Object::trace(t);
    }
    void add(Timer timer) {
        byDue.emplace(timer.due, timer.id);
        timers.emplace(timer.id, std::move(timer));
    }
    void remove(int id) {
        auto it = timers.find(id);
        if (it == timers.end()) return;
        byDue.erase({it->second.due, id});
        timers.erase(it);
    }
    void reschedule(Timer& timer, double due) {
        byDue.erase({timer.due, timer.id});
        timer.due = due;
        byDue.emplace(due, timer.id);
    }
    // The ids of the timers due by now, in the order they were made.
    std::vector<int> due() const {
        std::vector<int> ids;
        for (auto it = byDue.begin(); it != byDue.end() && it->first <= now; ++it) ids.push_back(it->second);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::map<int, Timer> timers;
    std::set<std::pair<double, int>> byDue;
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
    if (!reg || c.argc() < 1 || reg->timers.size() >= limits::kMaxLiveTimers) return Value();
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
    reg->add(std::move(timer));
    return Value(id);
}

Value clearTimer(NativeCall& c) {
    TimerRegistry* reg = registry(c.vm);
    if (!reg || c.argc() == 0) return Value();
    double id = c.vm.toNumber(c.arg(0));
    if (id >= 1 && id < reg->nextId && id == std::trunc(id)) reg->remove(int(id));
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
    // so each is looked up again by id. Every call is a run of the frame's script budget.
    for (int id : reg->due()) {
        auto it = reg->timers.find(id);
        if (it == reg->timers.end()) continue;
        Timer timer = it->second;
        if (timer.once) {
            reg->remove(id);
        } else {
            // Catch up without a burst: the next call is one interval from now at most.
            Timer& live = it->second;
            double next = std::max(live.due + std::max(live.interval, 1.0), reg->now - ms + live.interval);
            if (next <= reg->now) next = reg->now + std::max(live.interval, 1.0);
            reg->reschedule(live, next);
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
