#pragma once

// The collected heap: every Object is allocated here and freed by a tracing
// mark-and-sweep collection. Collections run only between script runs (the Vm
// refuses one while code executes), so C++ code may hold Object pointers in
// locals for the length of a call without rooting them. Long-lived references
// from outside the heap (display objects, intervals, listeners) are reported by
// root providers at each collection.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "movie/avm1/object.h"

namespace tintara::movie::avm1 {

// Marks reachable objects; works through a list, so deep chains do not recurse.
class Tracer {
public:
    void mark(Object* o) {
        if (o && !o->gcMarked) {
            o->gcMarked = true;
            pending_.push_back(o);
        }
    }
    void mark(const Value& v) {
        if (v.isObject()) mark(v.asObject());
    }
    void drain() {
        while (!pending_.empty()) {
            Object* o = pending_.back();
            pending_.pop_back();
            o->trace(*this);
        }
    }

private:
    std::vector<Object*> pending_;
};

// Thrown when an allocation would pass the heap cap, or a string the string cap;
// like the action budget, it stops the script run (scripts cannot catch it).
struct ScriptAbort {
    const char* reason;
};

class Heap {
public:
    using RootProvider = std::function<void(Tracer&)>;

    explicit Heap(std::size_t capBytes) : cap_(capBytes) {}
    ~Heap();
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    template <class T, class... Args>
    T* make(Args&&... args) {
        if (used() + sizeof(T) > cap_) throw ScriptAbort{"the script heap is full"};
        T* o = new T(std::forward<Args>(args)...);
        // Objects whose storage grows while scripts run charge that growth here.
        if constexpr (requires { o->bindHeap(*this); }) o->bindHeap(*this);
        o->gcNext = all_;
        all_ = o;
        bytes_ += sizeof(T);
        ++count_;
        return o;
    }

    // Counts memory an object is about to hold outside its own size (a bitmap's
    // pixels) against the cap, before it is allocated.
    void charge(std::size_t extraBytes) {
        checkRoom(extraBytes);
        bytes_ += extraBytes;
    }

    // Refuses a temporary buffer (a native method's copy of a long array) that would
    // not fit under the cap either; it is freed before the call returns, so not counted.
    void checkRoom(std::size_t extraBytes) const {
        if (extraBytes > cap_ || used() + extraBytes > cap_) throw ScriptAbort{"the script heap is full"};
    }

    // Memory the engine holds for the movie outside objects, under the same cap: strings
    // made with this account count while they live; decoded bitmaps are reserved before
    // they are decoded (false, reserving nothing, when they do not fit) and released.
    const std::shared_ptr<OutsideBytes>& outsideAccount() const { return outside_; }
    bool reserveOutside(std::size_t bytes) {
        if (bytes > cap_ || used() + bytes > cap_) return false;
        outside_->bytes += bytes;
        return true;
    }
    void releaseOutside(std::size_t bytes) { outside_->bytes -= std::min(bytes, outside_->bytes); }

    // Roots outside the heap; the id removes them again.
    int addRoots(RootProvider provider);
    void removeRoots(int id);

    // Marks from `roots` and the providers, frees everything unmarked.
    void collect(const RootProvider& roots);

    std::size_t liveObjects() const { return count_; }
    // Objects as of the last collection plus allocations since, and what lies outside them.
    std::size_t bytes() const { return used(); }

private:
    std::size_t used() const { return bytes_ + outside_->bytes; }

    Object* all_ = nullptr;
    std::size_t cap_;
    std::shared_ptr<OutsideBytes> outside_ = std::make_shared<OutsideBytes>();
    std::size_t bytes_ = 0;
    std::size_t count_ = 0;
    int nextRootId_ = 1;
    std::map<int, RootProvider> providers_;
};

}  // namespace tintara::movie::avm1
