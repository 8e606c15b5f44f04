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

TEST(ScriptNumberLimits, GotoFrame2WithFramesOutOfRangeStaysAndAValidOneGoes) {
    const std::vector<swf::PushValue> frames = {double(std::numeric_limits<int>::min()), "1e10", "-1e10", 1e300,
                                                -1e300, "Infinity", 2};
    for (const auto& frame : frames) {
        swf::MovieWriter w({.version = 8});
        Assembler a;
        a.pushValues({frame}).GotoFrame2(false);
        a.Push("_currentframe").GetVariable().Trace();
        w.doAction(a).showFrame();
        w.showFrame();
        w.doAction(Assembler().Stop()).showFrame();
        const auto lines = testing::tracesOfPlaying(w.finish(), 1);
        const bool valid = std::holds_alternative<std::int32_t>(frame.value()) && std::get<std::int32_t>(frame.value()) == 2;
        EXPECT_EQ(lines, std::vector<std::string>{valid ? "2" : "1"});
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
