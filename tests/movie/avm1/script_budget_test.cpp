// The scripts of one frame share a budget: past it the run is stopped, the host
// hears of it once, and the movie's scripts stay disabled until a new movie starts.
#include <gtest/gtest.h>

#include <chrono>

#include "vm_fixture.h"

namespace tintara::movie::avm1::test {
namespace {

using swf::Assembler;

TEST(ScriptBudget, AFrameThatStartsTooManyRunsIsStoppedAndTheScriptsStayDisabled) {
    VmFixture f(6);  // undefined counts as 0
    ScriptBudget::Limits small;
    small.maxRuns = 1000;
    f.vm.budget().reset(small);
    Assembler count;
    count.Push("runs", "runs").GetVariable().Increment().SetVariable();
    const auto counting = CodeBlock::copyOf(count.bytes(), 6);
    Assembler hello;
    hello.traceString("ran");
    {
        ScriptBudget::FrameScope frame(f.vm.budget());
        for (int i = 0; i < 1010; ++i) f.vm.runActions(counting, f.root);
        EXPECT_EQ(f.vm.toNumber(f.vm.get(f.root, "runs")), 1000);
        EXPECT_EQ(f.host.aborts.size(), 1u);
        // A frame played inside this one (a modal dialog's) runs nothing either.
        ScriptBudget::FrameScope inner(f.vm.budget());
        EXPECT_EQ(f.run(hello), "");
    }
    ScriptBudget::FrameScope next(f.vm.budget());
    EXPECT_EQ(f.run(hello), "");
    EXPECT_EQ(f.host.aborts.size(), 1u);
    // A new movie's scripts run.
    f.vm.startMovieScripts(0, 0);
    EXPECT_EQ(f.run(hello), "ran\n");
}

TEST(ScriptBudget, ActionsAreCountedOverTheFrameAgainstAHighBackstop) {
    VmFixture f(6);
    ScriptBudget::Limits small;
    small.maxActions = 50'000;
    f.vm.budget().reset(small);
    Assembler loop;  // i++ a few thousand times per run: 4 actions an iteration
    loop.Push("i", 0).SetVariable();
    loop.label("top").Push("i", "i").GetVariable().Increment().SetVariable();
    loop.Push("i").GetVariable().Push(4000).Less2().If("top");
    const auto code = CodeBlock::copyOf(loop.bytes(), 6);
    ScriptBudget::FrameScope frame(f.vm.budget());
    for (int i = 0; i < 3; ++i) f.vm.runActions(code, f.root);  // 3 x 28,000 actions
    EXPECT_EQ(f.host.aborts.size(), 1u);
    EXPECT_TRUE(f.vm.budget().disabled());
}

TEST(ScriptBudget, ARunOfHugeStringOperationsStopsSoonAfterTheTimeout) {
    // s = "x"; 25 times s += s; then forever t = s + "y": each action copies 32 MiB, so
    // a clock read every few thousand actions would come many seconds late.
    VmFixture f;
    ScriptBudget::Limits quick;
    quick.timeout = std::chrono::milliseconds(500);
    f.vm.budget().reset(quick);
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
    // Generous for a loaded machine: without reads of the clock after big copies this
    // run would take minutes.
    EXPECT_LT(took, std::chrono::seconds(20));
}

}  // namespace
}  // namespace tintara::movie::avm1::test
