// An uncaught exception ends its run with the debug player's warning; printing
// the thrown value runs its toString, which may throw again or run away, and
// neither may leave the run (the player's frame loop would not survive it).
#include <gtest/gtest.h>

#include <functional>

#include "vm_fixture.h"

namespace tintara::movie::avm1::test {
namespace {

using swf::Assembler;

struct Case {
    const char* what;
    std::function<void(Assembler&)> toStringBody;
    const char* output;
    std::size_t aborts;
    const char* next;  // what a later run prints (nothing once a stop disabled the scripts)
};

TEST(UncaughtException, AThrownValueWhoseToStringFailsEndsOnlyItsRun) {
    const Case cases[] = {
        {"toString throws", [](Assembler& b) { b.Push("again").Throw(); },
         "Warning: Uncaught exception, [type Object]\n", 0, "next\n"},
        {"toString runs away", [](Assembler& b) { b.label("spin").Jump("spin"); }, "", 1, ""},
    };
    for (const Case& c : cases) {
        VmFixture f;
        f.lowBackstop();
        Assembler a;  // throw {toString: function () { ... }};
        a.Push("toString").DefineFunction("", {}, c.toStringBody).Push(1).InitObject().Throw();
        EXPECT_EQ(f.run(a), c.output) << c.what;
        EXPECT_EQ(f.host.aborts.size(), c.aborts) << c.what;
        EXPECT_EQ(f.run(Assembler().traceString("next")), c.next) << c.what;
    }
}

}  // namespace
}  // namespace tintara::movie::avm1::test
