#include "movie/avm1/builtins/data_loads.h"

#include <optional>
#include <string>
#include <vector>

#include "movie/avm1/heap.h"
#include "movie/avm1/host.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"
#include "movie/swf/limits.h"

namespace tintara::movie::avm1 {

namespace {

constexpr const char* kRegistryKey = " data loads";  // not a name scripts can reach

struct DataLoad {
    Object* target = nullptr;
    std::optional<Str> url;  // none: fails
};

class LoadRegistry : public Object {
public:
    LoadRegistry() : Object(nullptr) {}
    void trace(Tracer& t) override {
        for (const DataLoad& l : loads) t.mark(l.target);
        Object::trace(t);
    }
    std::vector<DataLoad> loads;
};

// Made on first use; the realm's table is a root of the collector.
LoadRegistry* registry(Vm& vm, bool make) {
    Object* o = vm.realm().proto(kRegistryKey);
    if (!o && make) {
        o = vm.heap().make<LoadRegistry>();
        vm.realm().protos[kRegistryKey] = o;
    }
    return static_cast<LoadRegistry*>(o);
}

}  // namespace

void queueDataLoad(Vm& vm, Object* target, Str url) {
    if (target) registry(vm, true)->loads.push_back({target, std::move(url)});
}

void queueFailedLoad(Vm& vm, Object* target) {
    if (target) registry(vm, true)->loads.push_back({target, std::nullopt});
}

void completeDataLoads(Vm& vm) {
    LoadRegistry* reg = registry(vm, false);
    if (!reg || reg->loads.empty()) return;
    // Loads that the handlers start wait for the next round.
    std::vector<DataLoad> loads = std::move(reg->loads);
    reg->loads.clear();
    for (const DataLoad& l : loads) {
        std::optional<std::string> text = l.url ? vm.host().readFile(l.url->view()) : std::nullopt;
        if (text && text->size() > limits::kMaxStringBytes) text.reset();  // no string could hold it
        double size = text ? double(text->size()) : 0;
        l.target->define("_bytesLoaded", Value(size), prop::kHidden);
        l.target->define("_bytesTotal", Value(size), prop::kHidden);
        Value args[] = {text ? Value(Str(std::move(*text))) : Value()};
        vm.callMethodFromHost(l.target, "onData", args);
    }
}

}  // namespace tintara::movie::avm1
