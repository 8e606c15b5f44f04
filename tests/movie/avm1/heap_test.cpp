// The heap's cap counts what objects hold outside themselves (bitmap pixels) when
// they are made, not only at the next collection.
#include <gtest/gtest.h>

#include "movie/avm1/heap.h"
#include "movie/avm1/object.h"

namespace tintara::movie::avm1 {
namespace {

TEST(HeapTest, ChargedMemoryFillsTheCapBeforeACollection) {
    Heap heap(1 << 20);
    heap.charge(600 << 10);
    EXPECT_THROW(heap.charge(600 << 10), ScriptAbort);
    EXPECT_THROW(heap.charge(std::size_t(-1)), ScriptAbort);
    // A collection recounts from what the live objects report.
    heap.collect(nullptr);
    EXPECT_NO_THROW(heap.charge(600 << 10));
}

}  // namespace
}  // namespace tintara::movie::avm1
