// A frame whose scripts keep queueing each other (frame 1 goes to frame 2,
// whose script goes back) is stopped by the frame's script budget: the host
// call returns, and the next frame's scripts run.
#include <gtest/gtest.h>

#include <string>

#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/limits.h"
#include "movie/swf/writer.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

TEST(FrameScriptBudget, FrameScriptsThatRequeueEachOtherAreStoppedAndTheMoviePlaysOn) {
    swf::MovieWriter w({.version = 6});  // undefined counts as 0
    Assembler first;  // bounces++; this.onEnterFrame = function () { entered++; }; nextFrame();
    first.Push("bounces", "bounces").GetVariable().Increment().SetVariable();
    first.Push("this").GetVariable().Push("onEnterFrame");
    first.DefineFunction("", {}, [](Assembler& b) { b.Push("entered", "entered").GetVariable().Increment().SetVariable(); });
    first.SetMember().NextFrame();
    w.doAction(first).showFrame();
    w.doAction(Assembler().PreviousFrame()).showFrame();

    Player player(std::filesystem::temp_directory_path());
    ASSERT_TRUE(player.loadMovieBytes(0, w.finish())) << player.lastError();
    const int bounces = std::stoi(player.getVariable("bounces").value_or("0"));
    EXPECT_GT(bounces, 0);
    EXPECT_LE(bounces, int(limits::kMaxScriptRunsPerFrame / 2 + 1));

    player.advanceFrame();
    EXPECT_EQ(player.getVariable("entered"), "1");
}

}  // namespace
}  // namespace tintara::movie
