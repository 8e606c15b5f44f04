/*
 * Frees objects by mark and sweep: a collection marks from the given roots and the registered
 * providers, deletes what stayed unmarked and recounts bytes and objects from the survivors.
 */
#include "movie/avm1/heap.h"

namespace tintara::movie::avm1 {

Heap::~Heap() {
    for (Object* o = all_; o;) {
        Object* next = o->gcNext;
        delete o;
        o = next;
    }
}

int Heap::addRoots(RootProvider provider) {
    int id = nextRootId_++;
    providers_.emplace(id, std::move(provider));
    return id;
}

void Heap::removeRoots(int id) { providers_.erase(id); }

void Heap::collect(const RootProvider& roots) {
    Tracer tracer;
    if (roots) roots(tracer);
    for (auto& [id, provider] : providers_) provider(tracer);
    tracer.drain();

    std::size_t bytes = 0, count = 0;
    // The walk holds the address of the incoming pointer, so unlinking needs no previous node.
    Object** link = &all_;
    while (Object* o = *link) {
        if (o->gcMarked) {
            o->gcMarked = false;
            bytes += o->byteSize();
            ++count;
            link = &o->gcNext;
        } else {
            *link = o->gcNext;
            delete o;
        }
    }
    bytes_ = bytes;
    count_ = count;
}

}  // namespace tintara::movie::avm1
