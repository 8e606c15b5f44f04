// Script numbers far outside what a frame, depth or count can be: the action does
// nothing sensible with them but never overflows, and a count larger than the stack
// takes only what the stack holds.
#include <gtest/gtest.h>

#include <limits>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "support/played_movie.h"
#include "support/player_traces.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

// Frame numbers wrap at 32 bits as the reference player counts them: the lowest int and
// 1e10 lie past the end (the last frame), 1e300 wraps to 0 (before the first: no jump).
TEST(ScriptNumberLimits, GotoFrame2WithFramesOutOfRangeNeverOverflows) {
    const std::vector<std::pair<swf::PushValue, const char*>> frames = {
        {double(std::numeric_limits<int>::min()), "3"}, {"1e10", "3"}, {"-1e10", "1"}, {1e300, "1"},
        {-1e300, "1"}, {"Infinity", "1"}, {2, "2"}};
    for (const auto& [frame, expected] : frames) {
        swf::MovieWriter w({.version = 8});
        Assembler a;
        a.pushValues({frame}).GotoFrame2(false);
        a.Push("_currentframe").GetVariable().Trace();
        w.doAction(a).showFrame();
        w.showFrame();
        w.doAction(Assembler().Stop()).showFrame();
        EXPECT_EQ(testing::tracesOfPlaying(w.finish(), 1), std::vector<std::string>{expected}) << expected;
    }
}

TEST(ScriptNumberLimits, HugeDepthsAndRadixesAreHeldAtTheirRange) {
    swf::MovieWriter w({.version = 8});
    w.defineSprite(1, [](swf::SpriteWriter& s) { s.showFrame(); });
    swf::PlaceObject clip = swf::placement(1, 1);
    clip.name = "mc";
    w.place(clip);
    Assembler a;
    a.Push("mc", "copy", 1e300).CloneSprite();
    a.Push("mc", "other", -1e300).CloneSprite();
    a.Push(1e300, 1).Push(255, 1, "Number").NewObject().Push("toString").CallMethod().Trace();
    a.Push(-1e300, 1, "mc").GetVariable().Push("gotoAndStop").CallMethod().Pop();
    a.Push("mc").GetVariable().Push("blendMode", 1e300).SetMember();
    a.traceString("done");
    w.doAction(a.Stop()).showFrame();
    EXPECT_EQ(testing::tracesOfPlaying(w.finish(), 1), (std::vector<std::string>{"255", "done"}));
}

TEST(ScriptNumberLimits, ACountBeyondTheStackTakesWhatIsThere) {
    // Each action that pops a count, with 1e15 on a stack of two values.
    const std::vector<std::function<void(Assembler&)>> actions = {
        [](Assembler& a) { a.Push("x", "y", 1e15, "nothing").CallFunction(); },
        [](Assembler& a) { a.Push("x", "y", 1e15, swf::undefined, "m").CallMethod(); },
        [](Assembler& a) { a.Push("x", "y", 1e15, "Object", "m").CallMethod(); },
        [](Assembler& a) { a.Push("x", "y", 1e15, "Object").NewObject(); },
        [](Assembler& a) { a.Push("x", "y", 1e15, "_global").GetVariable().Push("Object").NewMethod(); },
        [](Assembler& a) { a.Push("x", "y", 1e15).InitArray(); },
        [](Assembler& a) { a.Push("x", "y", 1e15).InitObject(); },
        [](Assembler& a) { a.Push("x", "y", 1e15, "Object").GetVariable().ImplementsOp(); },
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        Assembler a;
        actions[i](a);
        a.traceString("after");
        EXPECT_EQ(testing::tracesOf(a), std::vector<std::string>{"after"}) << "action " << i;
    }
}

}  // namespace
}  // namespace tintara::movie
