// Array storage is charged to the heap as it grows, before it is allocated: a
// script cannot pass the heap cap with huge arrays between two collections.
#include <gtest/gtest.h>

#include <functional>

#include "movie/avm1/array_object.h"
#include "movie/avm1/heap.h"
#include "movie/swf/limits.h"
#include "vm_fixture.h"

namespace tintara::movie::avm1::test {
namespace {

using swf::Assembler;

TEST(ArrayGrowth, StorageGrowthIsChargedBeforeItIsAllocated) {
    constexpr std::size_t kCap = 1 << 20;
    struct Case {
        const char* what;
        std::function<void(ArrayObject*)> grow;
    };
    const Case cases[] = {
        {"an index set far out", [](ArrayObject* a) { a->setAt(1 << 20, Value(1)); }},
        {"a push loop", [](ArrayObject* a) {
             for (int i = 0; i < (1 << 20); ++i) a->push(Value(i));
         }},
    };
    for (const Case& c : cases) {
        Heap heap(kCap);
        ArrayObject* a = heap.make<ArrayObject>(nullptr);
        EXPECT_THROW(c.grow(a), ScriptAbort) << c.what;
        EXPECT_LE(heap.bytes(), kCap) << c.what;
    }
    // A length set far out is only a number: nothing is stored for the holes.
    Heap heap(kCap);
    ArrayObject* a = heap.make<ArrayObject>(nullptr);
    a->resize(16777215);
    EXPECT_EQ(a->length(), 16777215u);
    EXPECT_LT(heap.bytes(), 4096u);
    // An element there is stored: refused at the cap, the array as it was.
    EXPECT_THROW(a->push(Value(1)), ScriptAbort);
    EXPECT_EQ(a->length(), 16777215u);
    EXPECT_LE(heap.bytes(), kCap);
}

// Each script grows arrays past the heap cap; without the charge it would allocate
// hundreds of megabytes per action. The run stops there, before "after".
TEST(ArrayGrowth, AScriptGrowingArraysPastTheCapIsStopped) {
    struct Case {
        const char* what;
        std::function<void(Assembler&)> grow;  // with a = [] set
    };
    const Case cases[] = {
        {"a[16777214] = 1", [](Assembler& s) { s.Push("a").GetVariable().Push("16777214", 1).SetMember(); }},
        {"a.length = 16777214; a.push(1)", [](Assembler& s) {
             s.Push("a").GetVariable().Push("length", 16777214).SetMember();
             s.Push(1, 1, "a").GetVariable().Push("push").CallMethod().Pop();
         }},
        {"a.length = 16777215; a.concat(a)", [](Assembler& s) {
             s.Push("a").GetVariable().Push("length", 16777215).SetMember();
             s.Push("a").GetVariable().Push(1, "a").GetVariable().Push("concat").CallMethod().Pop();
         }},
        // Arrays of 9 MB each, all kept: the cap is reached long before a collection.
        {"for (;;) a.push(b = [], b[250000] = 1)", [](Assembler& s) {
             s.label("more").Push("b", 0).InitArray().SetVariable();
             s.Push("b").GetVariable().Push("250000", 1).SetMember();
             s.Push("b").GetVariable().Push(1, "a").GetVariable().Push("push").CallMethod().Pop();
             s.Jump("more");
         }},
    };
    for (const Case& c : cases) {
        VmFixture f;
        Assembler s;
        s.Push("a", 0).InitArray().SetVariable();
        c.grow(s);
        s.traceString("after");
        EXPECT_EQ(f.run(s), "") << c.what;
        EXPECT_EQ(f.host.aborts.size(), 1u) << c.what;
        EXPECT_LE(f.vm.heap().bytes(), limits::kMaxHeapBytes) << c.what;
    }
}

TEST(ArrayGrowth, ALengthSetFarOutReadsBack) {
    // a = []; a.length = 16777215; trace(a.length); a[3] = "x"; trace(a.length); a.length = 2; trace(a[3]);
    VmFixture f;
    Assembler s;
    s.Push("a", 0).InitArray().SetVariable();
    s.Push("a").GetVariable().Push("length", 16777215).SetMember();
    s.Push("a").GetVariable().Push("length").GetMember().Trace();
    s.Push("a").GetVariable().Push("3", "x").SetMember();
    s.Push("a").GetVariable().Push("length").GetMember().Trace();
    s.Push("a").GetVariable().Push("length", 2).SetMember();
    s.Push("a").GetVariable().Push("3").GetMember().Trace();
    s.Push("a").GetVariable().Push("length").GetMember().Trace();
    EXPECT_EQ(f.run(s), "16777215\n16777215\nundefined\n2\n");
    EXPECT_TRUE(f.host.aborts.empty());
}

}  // namespace
}  // namespace tintara::movie::avm1::test
