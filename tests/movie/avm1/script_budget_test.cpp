// The runs of one frame share a budget: a frame whose scripts keep starting
// new runs is stopped, the host hears of it once, and the next frame runs.
#include <gtest/gtest.h>

#include <chrono>

#include "movie/swf/limits.h"
#include "vm_fixture.h"

namespace tintara::movie::avm1::test {
namespace {

using swf::Assembler;

TEST(ScriptBudget, RunsOfOneFrameShareItsBudgetAndTheHostHearsOnce) {
    VmFixture f(6);  // undefined counts as 0
    Assembler count;
    count.Push("runs", "runs").GetVariable().Increment().SetVariable();
    const auto counting = CodeBlock::copyOf(count.bytes(), 6);
    Assembler hello;
    hello.traceString("ran");
    const auto tracing = CodeBlock::copyOf(hello.bytes(), 6);
    {
        ScriptBudget::FrameScope frame(f.vm.budget());
        for (std::uint32_t i = 0; i < limits::kMaxScriptRunsPerFrame + 10; ++i) f.vm.runActions(counting, f.root);
        const double runs = f.vm.toNumber(f.vm.get(f.root, "runs"));
        EXPECT_GT(runs, 0);
        EXPECT_LE(runs, limits::kMaxScriptRunsPerFrame);  // fewer when the frame's clock ran out first
        EXPECT_EQ(f.host.aborts.size(), 1u);
        {
            // A frame played inside this one (a modal dialog's) has a budget of its own ...
            ScriptBudget::FrameScope inner(f.vm.budget());
            f.vm.runActions(tracing, f.root);
            EXPECT_EQ(f.host.lines.size(), 1u);
        }
        // ... and this frame stays spent.
        f.vm.runActions(tracing, f.root);
        EXPECT_EQ(f.host.lines.size(), 1u);
        EXPECT_EQ(f.host.aborts.size(), 1u);
    }
    ScriptBudget::FrameScope next(f.vm.budget());
    EXPECT_EQ(f.run(hello), "ran\n");
    EXPECT_EQ(f.host.aborts.size(), 1u);
}

TEST(ScriptBudget, ARunOfHugeStringOperationsStopsSoonAfterTheBackstop) {
    // s = "x"; 25 times s += s; then forever t = s + "y": each action copies 32 MiB, so
    // a clock read every few thousand actions would come many seconds late.
    VmFixture f;
    Assembler a;
    a.Push("s", "x").SetVariable().Push("i", 0).SetVariable();
    a.label("double").Push("s", "s").GetVariable().Push("s").GetVariable().Add2().SetVariable();
    a.Push("i", "i").GetVariable().Increment().SetVariable();
    a.Push("i").GetVariable().Push(25).Less2().If("double");
    a.label("copy").Push("t", "s").GetVariable().Push("y").Add2().SetVariable().Jump("copy");
    const auto start = std::chrono::steady_clock::now();
    f.run(a);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(f.host.aborts.size(), 1u);
    EXPECT_LT(took, std::chrono::milliseconds(limits::kScriptWallClockMs + 1000));
}

}  // namespace
}  // namespace tintara::movie::avm1::test
