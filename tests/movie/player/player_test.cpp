// The host API end to end: movies made by the writer, loaded through Player.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "movie/player.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

// Scripts and shapes are assembled into a movie, finish() turns it into bytes, and a Player from
// makePlayer loads them. The checks then read what the handlers recorded, variables, frame numbers
// or rendered pixels. Handlers go in before the load, because the first frame's scripts run inside
// loadMovieBytes. Later frames come from advanceFrame or the goto calls. The tests share no state,
// since each makes its own Player.
Player makePlayer() { return Player(std::filesystem::temp_directory_path()); }

TEST(PlayerTest, CommandsOfTheFirstFrameReachTheHandlerInOrderBeforeLoadReturns) {
    swf::MovieWriter w;
    Assembler a;
    // The handler gets the text after "FSCommand:" as the command and the second pushed string as
    // its arguments, here "setsize" and "640,480".
    a.Push("FSCommand:setsize", "640,480").GetURL2();
    a.Push("FSCommand:clearitems", "").GetURL2();
    a.Push("FSCommand:additem", "Body&body&colour").GetURL2();
    a.Push("FSCommand:additem", "Logo&logo&image").GetURL2();
    w.doAction(a).showFrame();
    auto bytes = w.finish();

    Player p = makePlayer();
    std::vector<std::pair<std::string, std::string>> got;
    p.setCommandHandler([&](const std::string& c, const std::string& args) { got.emplace_back(c, args); });
    ASSERT_TRUE(p.loadMovieBytes(0, bytes));
    std::vector<std::pair<std::string, std::string>> want = {
        {"setsize", "640,480"}, {"clearitems", ""}, {"additem", "Body&body&colour"}, {"additem", "Logo&logo&image"}};
    EXPECT_EQ(got, want);
}

TEST(PlayerTest, VariableNameForms) {
    swf::MovieWriter w;
    w.defineSprite(1, [](swf::SpriteWriter& s) { s.showFrame(); });
    auto po = swf::placement(1, 1);
    po.name = "shading";
    w.place(po);
    Assembler a;
    a.Push("title", "Brick").SetVariable();
    // Three showFrame calls give the "3" expected of _totalframes, though the test stays on frame
    // 1.
    w.doAction(a).showFrame().showFrame().showFrame();
    auto bytes = w.finish();

    Player p = makePlayer();
    ASSERT_TRUE(p.loadMovieBytes(0, bytes));
    ASSERT_TRUE(p.loadMovieBytes(100, bytes));
    // No script sets blureffect, so this call has to create the variable on level 100.
    ASSERT_TRUE(p.setVariable("_level100.blureffect", "10"));
    // Set through the slash form, then read back below through _level0 as well: both spellings
    // must reach the same clip.
    ASSERT_TRUE(p.setVariable("/:shading._alpha", "40"));
    struct Case {
        const char* name;
        std::optional<std::string> value;
    } cases[] = {
        {"title", "Brick"},
        {"_totalframes", "3"},
        {"_level100.blureffect", "10"},
        {"/:shading._alpha", "40"},
        {"_level0.shading._alpha", "40"},
        {"nosuchvariable", std::nullopt},
        {"_level7.title", std::nullopt},
        {"/:missing._alpha", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(p.getVariable(c.name), c.value) << c.name;
}

TEST(PlayerTest, ARunawayScriptIsStoppedTheMoviePlaysOnWithoutScriptsAndTheHostIsToldOnce) {
    // Frame 1 loops for ever (stopped after the movie's second); frames 2 and 3 would
    // trace. Reloading the movie on level 0 starts a new movie, which is told about again.
    swf::MovieWriter w;
    w.scriptLimits({.maxRecursionDepth = 0, .timeoutSeconds = 1});
    Assembler loop;
    // The jump makes no call and so adds no recursion; the time limit is what ends the loop.
    loop.label("top").Jump("top");
    Assembler second;
    second.traceString("second");
    Assembler third;
    // It traces before looping, so a script still running here would show up as a trace and as a
    // second stop.
    third.traceString("third").label("again").Jump("again");
    w.doAction(loop).showFrame().doAction(second).showFrame().doAction(third).showFrame();
    auto bytes = w.finish();

    Player p = makePlayer();
    std::vector<std::string> traces, stops;
    p.setTraceHandler([&](std::string_view line) { traces.emplace_back(line); });
    p.setScriptStoppedHandler([&](std::string_view reason) { stops.emplace_back(reason); });
    ASSERT_TRUE(p.loadMovieBytes(0, bytes));
    EXPECT_EQ(stops.size(), 1u);
    p.advanceFrame();
    p.advanceFrame();
    EXPECT_EQ(p.getVariable("_currentframe"), "3");  // the timeline plays on
    EXPECT_TRUE(traces.empty());
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_FALSE(stops.front().empty());

    ASSERT_TRUE(p.loadMovieBytes(0, bytes));
    // The count goes from 1 to 2 on the same Player, so "told once" holds per loaded movie and not
    // per Player.
    EXPECT_EQ(stops.size(), 2u);
}

TEST(PlayerTest, GotoFrameAndClipFrames) {
    swf::MovieWriter w;
    w.defineSprite(1, [](swf::SpriteWriter& s) {
        Assembler stop;
        // The clip halts itself on its first frame, which leaves tGotoFrame as the one thing that
        // moves it.
        stop.Stop();
        s.doAction(stop).showFrame().showFrame().showFrame();
    });
    auto po = swf::placement(1, 1);
    po.name = "clip";
    w.place(po);
    Assembler stop;
    stop.Stop();
    w.doAction(stop).showFrame().showFrame();
    auto bytes = w.finish();

    Player p = makePlayer();
    ASSERT_TRUE(p.loadMovieBytes(0, bytes));
    p.gotoFrame(99);  // past the last: no error, the last frame
    EXPECT_EQ(p.getVariable("_currentframe"), "2");
    // True because the clip exists; the negative frame is held at the first.
    EXPECT_TRUE(p.tGotoFrame("/clip", -5));
    // tCurrentFrame counts from 0, while _currentframe counts from 1. Index 2 below is therefore
    // the third and last frame.
    EXPECT_EQ(p.tCurrentFrame("/clip"), 0);
    EXPECT_TRUE(p.tGotoFrame("_level0.clip", 2));
    EXPECT_EQ(p.tCurrentFrame("/clip"), 2);
    EXPECT_FALSE(p.tCurrentFrame("/nothing").has_value());
    EXPECT_FALSE(p.tGotoFrame("/nothing", 1));
}

TEST(PlayerTest, RendersARedRectangle) {
    // Bounds are in twips, 20 to a pixel, ordered x min, x max, y min, y max: 4000 by 2000 twips
    // is a 200 x 100 stage.
    swf::MovieWriter w(swf::MovieOptions{.stage = {0, 200 * 20, 0, 100 * 20}});
    w.backgroundColor({255, 255, 255, 255});
    // In pixels the rectangle spans x 10 to 110 and y 10 to 60.
    w.defineShape(1, swf::rectangleShape({200, 2200, 200, 1200}, {255, 0, 0, 255}));
    w.place(swf::placement(1, 1)).showFrame();
    auto bytes = w.finish();

    Player p = makePlayer();
    ASSERT_TRUE(p.loadMovieBytes(0, bytes));
    QImage img = p.render(p.stageSize());
    ASSERT_EQ(img.size(), QSize(200, 100));
    EXPECT_EQ(img.pixel(50, 30), qRgb(255, 0, 0));   // inside
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));  // outside
    // Five pixels beyond both far edges (110 and 60), which catches a rectangle drawn too large.
    EXPECT_EQ(img.pixel(115, 65), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(10, 10), qRgb(255, 0, 0));    // the corner pixel is covered
}

}  // namespace
}  // namespace tintara::movie
