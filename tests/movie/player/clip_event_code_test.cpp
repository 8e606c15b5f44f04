// Functions defined by a clip's event actions keep running after the clip is gone
// (their bytes were the clip's).
#include <gtest/gtest.h>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "support/played_movie.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

TEST(ClipEventCode, AFunctionDefinedInARemovedClipsLoadEventStillRuns) {
    swf::MovieWriter w({.version = 8});
    w.defineSprite(1, [](swf::SpriteWriter& s) { s.showFrame(); });
    Assembler defines;  // _root.f = function () { trace("f runs"); };
    defines.Push("_root").GetVariable().Push("f");
    defines.DefineFunction("", {}, [](Assembler& b) { b.traceString("f runs"); });
    defines.SetMember();
    swf::PlaceObject first = swf::placement(1, 1);
    first.clipActions = {{.events = swf::clip_event::Load, .actions = defines.bytes()}};
    w.place(first).showFrame();
    // The clip goes, another one with other actions takes its place (its load event comes
    // after the frame's script), and f runs.
    w.remove(1);
    swf::PlaceObject second = swf::placement(1, 1);
    second.clipActions = {{.events = swf::clip_event::Load, .actions = Assembler().traceString("second").bytes()}};
    w.place(second);
    w.doAction(Assembler().Push(0, "f").CallFunction().Pop().Stop());
    w.showFrame();

    EXPECT_EQ(testing::tracesOfPlaying(w.finish(), 2), (std::vector<std::string>{"f runs", "second"}));
}

}  // namespace
}  // namespace tintara::movie
