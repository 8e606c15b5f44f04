// _focusrect as scripts see it: one stage-wide setting on the levels, and from version 6 on a
// setting of each clip's own below them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "movie/player.h"
#include "support/movie_builders.h"
#include "support/player_traces.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

using testing::tracesOf;

// _root.createEmptyMovieClip("c", 1)
void makeClip(Assembler& a) { a.Push(1, "c", 2, "_root").GetVariable().Push("createEmptyMovieClip").CallMethod().Pop(); }

void traceBoth(Assembler& a) {
    a.Push("_root").GetVariable().Push("_focusrect").GetMember().Trace();
    a.Push("c").GetVariable().Push("_focusrect").GetMember().Trace();
}

// Sets `who`._focusrect to the value pushed by `push`, then traces both.
template <typename F>
void setAndTrace(Assembler& a, const char* who, F push) {
    a.Push(who).GetVariable().Push("_focusrect");
    push(a);
    a.SetMember();
    traceBoth(a);
}

Assembler stageAndClipScript() {
    Assembler a;
    makeClip(a);
    traceBoth(a);
    // The stage's setting: 0 is off, NaN and strings that are not 0 are on, objects are off,
    // undefined and null change nothing.
    setAndTrace(a, "_root", [](Assembler& b) { b.Push(0); });
    setAndTrace(a, "_root", [](Assembler& b) { b.Push("test"); });
    setAndTrace(a, "_root", [](Assembler& b) { b.Push(0, "Object").NewObject(); });
    setAndTrace(a, "_root", [](Assembler& b) { b.Push(swf::null); });
    setAndTrace(a, "_root", [](Assembler& b) { b.Push(0, 0).Divide(); });
    // A clip's own: the value as a boolean, undefined and null unset it.
    setAndTrace(a, "c", [](Assembler& b) { b.Push(0); });
    setAndTrace(a, "c", [](Assembler& b) { b.Push(0, "Object").NewObject(); });
    setAndTrace(a, "c", [](Assembler& b) { b.Push(swf::undefined); });
    return a;
}

TEST(FocusRectPropertyTest, LevelsShareTheStageSettingAndClipsKeepTheirOwn) {
    EXPECT_EQ(tracesOf(stageAndClipScript(), 6),
              (std::vector<std::string>{"true", "null", "false", "null", "true", "null", "false", "null", "false", "null",
                                        "true", "null", "true", "false", "true", "true", "true", "null"}));
}

TEST(FocusRectPropertyTest, Version5ClipsReadAndWriteTheStageSettingAsANumber) {
    EXPECT_EQ(tracesOf(stageAndClipScript(), 5),
              (std::vector<std::string>{"1", "1", "0", "0", "1", "1", "0", "0", "0", "0", "1", "1", "0", "0", "0", "0",
                                        "0", "0"}));
}

}  // namespace
}  // namespace tintara::movie
