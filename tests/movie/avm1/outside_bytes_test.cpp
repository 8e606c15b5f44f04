// What the heap holds outside its objects counts against its cap: strings made by
// scripts while they live, and the room that decoded bitmaps reserve.
#include <gtest/gtest.h>

#include "movie/avm1/heap.h"
#include "movie/swf/limits.h"
#include "vm_fixture.h"

namespace tintara::movie::avm1::test {
namespace {

using swf::Assembler;

TEST(OutsideBytes, StringsAndReservationsCountWhileTheyLive) {
    Heap heap(1000);
    {
        Str kept(std::string(600, 'x'), heap.outsideAccount());
        EXPECT_EQ(heap.bytes(), 600u);
        EXPECT_THROW(heap.checkRoom(500), ScriptAbort);
        EXPECT_FALSE(heap.reserveOutside(500));
        Str copy = kept;  // shared, not counted twice
        EXPECT_EQ(heap.bytes(), 600u);
        heap.collect({});  // a collection keeps what lies outside
        EXPECT_EQ(heap.bytes(), 600u);
    }
    EXPECT_EQ(heap.bytes(), 0u);
    ASSERT_TRUE(heap.reserveOutside(900));
    EXPECT_THROW(heap.make<Object>(nullptr), ScriptAbort);
    heap.releaseOutside(900);
    EXPECT_NO_THROW(heap.make<Object>(nullptr));
}

// Strings of 32 MB, each under the string cap, kept in an array: together they pass the
// heap cap, and the run stops there.
TEST(OutsideBytes, AScriptKeepingHugeStringsIsStoppedAtTheHeapCap) {
    VmFixture f;
    Assembler s;  // t = "x"; 25 times t = t + t; a = []; for (i = 0; ; i++) a.push(t + i);
    s.Push("t", "x").SetVariable().Push("n", 0).SetVariable();
    s.label("double").Push("t", "t").GetVariable().Push("t").GetVariable().StringAdd().SetVariable();
    s.Push("n", "n").GetVariable().Increment().SetVariable();
    s.Push("n").GetVariable().Push(25).Less2().If("double");
    s.Push("a", 0).InitArray().SetVariable().Push("i", 0).SetVariable();
    s.label("keep").Push("t").GetVariable().Push("i").GetVariable().Add2();
    s.Push(1, "a").GetVariable().Push("push").CallMethod().Pop();
    s.Push("i", "i").GetVariable().Increment().SetVariable();
    s.Push("i").GetVariable().Push(100).Less2().If("keep");
    s.traceString("after");
    EXPECT_EQ(f.run(s), "");
    ASSERT_EQ(f.host.aborts.size(), 1u);
    EXPECT_EQ(f.host.aborts[0], "the script heap is full");
    EXPECT_LE(f.vm.heap().bytes(), limits::kMaxHeapBytes);
}

// StringAdd refuses a result over the string cap before building it.
TEST(OutsideBytes, StringAddPastTheStringCapIsRefused) {
    VmFixture f;
    Assembler s;  // t = "x"; for (;;) t = t add t;
    s.Push("t", "x").SetVariable();
    s.label("double").Push("t", "t").GetVariable().Push("t").GetVariable().StringAdd().SetVariable().Jump("double");
    EXPECT_EQ(f.run(s), "");
    ASSERT_EQ(f.host.aborts.size(), 1u);
    EXPECT_EQ(f.host.aborts[0], "a string passed the size limit");
}

}  // namespace
}  // namespace tintara::movie::avm1::test
