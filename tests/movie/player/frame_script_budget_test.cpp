// The scripts of a frame are stopped by the movie's ScriptLimits time; the movie
// plays on with its scripts disabled, and the host hears of the stop once. Work
// that finishes in time is never stopped, however many actions it takes.
#include <gtest/gtest.h>

#include <string>

#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

TEST(FrameScriptBudget, FrameScriptsThatRequeueEachOtherAreStoppedByTimeAndStayDisabled) {
    swf::MovieWriter w({.version = 6});  // undefined counts as 0
    w.scriptLimits({.maxRecursionDepth = 0, .timeoutSeconds = 1});
    Assembler first;  // bounces++; this.onEnterFrame = function () { entered++; }; nextFrame();
    first.Push("bounces", "bounces").GetVariable().Increment().SetVariable();
    first.Push("this").GetVariable().Push("onEnterFrame");
    first.DefineFunction("", {}, [](Assembler& b) { b.Push("entered", "entered").GetVariable().Increment().SetVariable(); });
    first.SetMember().NextFrame();
    w.doAction(first).showFrame();
    w.doAction(Assembler().PreviousFrame()).showFrame();

    Player player(std::filesystem::temp_directory_path());
    int told = 0;
    player.setScriptStoppedHandler([&](std::string_view) { ++told; });
    ASSERT_TRUE(player.loadMovieBytes(0, w.finish())) << player.lastError();
    EXPECT_GT(std::stoi(player.getVariable("bounces").value_or("0")), 1);
    EXPECT_EQ(told, 1);

    for (int i = 0; i < 3; ++i) player.advanceFrame();
    EXPECT_EQ(player.getVariable("entered").value_or(""), "");  // no handler runs any more
    EXPECT_EQ(told, 1);
}

TEST(FrameScriptBudget, ALongLoopThatFinishesInTimeIsNotStopped) {
    // for (i = 0; i < 300000; i++) {}: 1.8 million actions in one run.
    swf::MovieWriter w({.version = 6});
    Assembler a;
    a.Push("i", 0).SetVariable();
    a.label("top").Push("i", "i").GetVariable().Increment().SetVariable();
    a.Push("i").GetVariable().Push(300000).Less2().If("top");
    w.doAction(a).showFrame();
    Player player(std::filesystem::temp_directory_path());
    int told = 0;
    player.setScriptStoppedHandler([&](std::string_view) { ++told; });
    ASSERT_TRUE(player.loadMovieBytes(0, w.finish())) << player.lastError();
    EXPECT_EQ(player.getVariable("i"), "300000");
    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace tintara::movie
