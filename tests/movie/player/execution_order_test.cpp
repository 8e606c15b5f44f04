// The order of events and what a removal or a rewind leaves on the display
// list, as the reference player shows them through trace().
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

constexpr std::uint16_t kShape = 1, kClip = 2, kOtherClip = 3;

Assembler traceDepthOf(const std::string& clip) {
    Assembler a;
    a.Push(0, clip).op(swf::ActionCode::GetVariable).Push("getDepth").op(swf::ActionCode::CallMethod).Trace();
    return a;
}

Assembler traceTypeOf(const std::string& clip) {
    Assembler a;
    a.Push(clip).op(swf::ActionCode::GetVariable).op(swf::ActionCode::TypeOf).Trace();
    return a;
}

swf::MovieWriter withClips() {
    swf::MovieWriter w({.version = 8});
    w.defineShape(kShape, swf::rectangleShape({0, 200, 0, 200}, {255, 0, 0, 255}));
    w.defineSprite(kClip, [](swf::SpriteWriter& s) { s.showFrame(); });
    w.defineSprite(kOtherClip, [](swf::SpriteWriter& s) { s.showFrame(); });
    return w;
}

swf::PlaceObject named(std::uint16_t depth, std::uint16_t character, const std::string& name,
                       std::optional<std::uint16_t> ratio = std::nullopt) {
    swf::PlaceObject p = swf::placement(depth, character);
    p.name = name;
    p.ratio = ratio;
    return p;
}

std::vector<std::string> play(const std::vector<std::uint8_t>& movie, int frames) {
    Player player{std::filesystem::temp_directory_path()};
    std::vector<std::string> lines;
    player.setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_TRUE(player.loadMovieBytes(0, movie)) << player.lastError();
    for (int f = 1; f < frames; ++f) player.advanceFrame();
    return lines;
}

TEST(ExecutionOrderTest, AClipWithAnUnloadHandlerLeavesAtTheNextFrame) {
    swf::MovieWriter w = withClips();
    swf::PlaceObject withHandler = named(1, kClip, "kept");
    withHandler.clipActions = {{swf::clip_event::Unload, 0, Assembler().traceString("unload").bytes()}};
    w.place(withHandler).place(named(3, kClip, "plain")).showFrame();
    // Removed: "kept" waits at depth -1 - 1 (AS -16386) with its unload run before the frame's
    // script; "plain" has no handler and goes at once. Neither is there a frame later.
    w.remove(1).remove(3);
    w.doAction(Assembler(traceDepthOf("kept")).raw(traceTypeOf("plain").bytes()));
    w.showFrame();
    w.doAction(Assembler(traceTypeOf("kept")).Stop());
    w.showFrame();
    EXPECT_EQ(play(w.finish(), 3), (std::vector<std::string>{"unload", "-16386", "undefined", "undefined"}));
}

TEST(ExecutionOrderTest, ARewindKeepsATimelineClipOfTheSameRatioAndReplacesOthers) {
    // Frame 1 places "first" at depth 1; frame 2 swaps in "second" (another character, same
    // ratio); frame 3 swaps in "third" with another ratio.
    swf::MovieWriter w = withClips();
    w.place(named(1, kClip, "first")).showFrame();
    w.remove(1).place(named(1, kOtherClip, "second")).showFrame();
    w.remove(1).place(named(1, kClip, "third", 7)).showFrame();
    std::vector<std::uint8_t> movie = w.finish();
    Player player{std::filesystem::temp_directory_path()};
    ASSERT_TRUE(player.loadMovieBytes(0, movie));
    // Back from 2 to 1: "second" stays in place of "first"; from 3 to 1: "third" is replaced.
    player.tGotoFrame("/", 1);  // frame 2
    player.tGotoFrame("/", 0);
    EXPECT_EQ(player.getVariable("second"), "_level0.second");
    EXPECT_EQ(player.getVariable("first"), std::nullopt);
    player.tGotoFrame("/", 2);  // frame 3
    player.tGotoFrame("/", 0);
    EXPECT_EQ(player.getVariable("first"), "_level0.first");
    EXPECT_EQ(player.getVariable("third"), std::nullopt);
}

}  // namespace
}  // namespace tintara::movie
