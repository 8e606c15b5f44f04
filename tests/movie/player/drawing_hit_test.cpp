// The drawing API draws what it is told and hitTest finds it: a donut drawn even-odd is hit
// in its ring by shape and in its hole only by box, in the coordinates of its level.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>
#include <vector>

#include "movie/player.h"
#include "support/movie_builders.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

// d.<method>(args...), its result dropped.
void call(Assembler& a, const char* method, std::vector<swf::PushValue> args) {
    for (auto it = args.rbegin(); it != args.rend(); ++it) a.Push(*it);
    a.Push(int(args.size()), "d").GetVariable().Push(method).CallMethod().Pop();
}

void square(Assembler& a, int x0, int y0, int x1, int y1) {
    call(a, "moveTo", {x0, y0});
    call(a, "lineTo", {x1, y0});
    call(a, "lineTo", {x1, y1});
    call(a, "lineTo", {x0, y1});
    call(a, "lineTo", {x0, y0});
}

// hitTest(x, y, shapeFlag) traced as true/false.
void hit(Assembler& a, int x, int y, bool shape) {
    a.Push(shape, y, x, 3, "d").GetVariable().Push("hitTest").CallMethod().Trace();
}

// A red donut: 0..100 square with a 25..75 hole, in a clip at (50, 50).
Assembler donut() {
    Assembler a;
    a.Push("d", 1, "d", 2, "_root").GetVariable().Push("createEmptyMovieClip").CallMethod().DefineLocal();
    a.Push("d").GetVariable().Push("_x", 50).SetMember();
    a.Push("d").GetVariable().Push("_y", 50).SetMember();
    call(a, "beginFill", {0xFF0000, 100});
    square(a, 0, 0, 100, 100);
    square(a, 25, 25, 75, 75);
    call(a, "endFill", {});
    return a;
}

std::vector<std::string> run(Player& p, const Assembler& script) {
    std::vector<std::string> traces;
    p.setTraceHandler([&](std::string_view l) { traces.emplace_back(l); });
    swf::MovieOptions o;
    o.stage = {0, 200 * 20, 0, 200 * 20};
    EXPECT_TRUE(p.loadMovieBytes(0, testing::scriptMovie(script, o))) << p.lastError();
    return traces;
}

TEST(DrawingHitTest, DonutIsHitInItsRingByShapeAndInItsHoleByBox) {
    Assembler a = donut();
    a.Push("d").GetVariable().Push("_width").GetMember().Trace();
    hit(a, 60, 60, true);     // ring
    hit(a, 100, 100, true);   // hole
    hit(a, 100, 100, false);  // hole, but inside the box
    hit(a, 170, 100, false);  // outside
    // The point is in level coordinates: moving the level moves the donut under it.
    a.Push("_root").GetVariable().Push("_x", 100).SetMember();
    hit(a, 60, 60, true);
    Player p{std::filesystem::temp_directory_path()};
    EXPECT_EQ(run(p, a), (std::vector<std::string>{"100", "true", "false", "true", "false", "true"}));
}

// Frame 1 draws the donut; frame 2 clears it and draws a small square: the picture follows
// (a changed drawing must not be drawn from what was kept of the old one).
TEST(DrawingHitTest, ChangedDrawingIsDrawnAnew) {
    swf::MovieOptions o;
    o.stage = {0, 200 * 20, 0, 200 * 20};
    swf::MovieWriter w(o);
    w.doAction(donut());
    w.showFrame();
    Assembler second;
    call(second, "clear", {});
    call(second, "beginFill", {0x0000FF});
    square(second, 0, 0, 10, 10);
    second.Push("d").GetVariable().Push("_width").GetMember().Trace();
    second.Stop();
    w.doAction(second);
    w.showFrame();
    std::vector<std::string> traces;
    Player p{std::filesystem::temp_directory_path()};
    p.setTraceHandler([&](std::string_view l) { traces.emplace_back(l); });
    ASSERT_TRUE(p.loadMovieBytes(0, w.finish()));
    QImage f = p.render(p.stageSize());
    EXPECT_EQ(f.pixelColor(60, 60), QColor(255, 0, 0));
    EXPECT_EQ(f.pixelColor(100, 100), QColor(255, 255, 255)) << "the hole stays empty";
    p.advanceFrame();
    EXPECT_EQ(traces, std::vector<std::string>{"10"});
    f = p.render(p.stageSize());
    EXPECT_EQ(f.pixelColor(55, 55), QColor(0, 0, 255));
    EXPECT_EQ(f.pixelColor(70, 70), QColor(255, 255, 255)) << "the donut is gone";
}

}  // namespace
}  // namespace tintara::movie
