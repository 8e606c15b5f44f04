// Jumps on a timeline rebuild the display list without losing instances the
// timeline keeps, nor what scripts set on them.
#include <gtest/gtest.h>

#include "movie/swf/writer.h"
#include "movie/display/sprite.h"
#include "movie/display/stage.h"

namespace tintara::movie::display {
namespace {

// Frame 1 places A at depth 1; frame 2 places B at depth 2; frame 3 removes A.
std::shared_ptr<const swf::Movie> threeFrames() {
    swf::MovieWriter w;
    w.defineShape(1, swf::rectangleShape({0, 200, 0, 200}, {255, 0, 0, 255}));
    w.defineSprite(2, [](swf::SpriteWriter& s) { s.showFrame(); });
    auto a = swf::placement(1, 2);
    a.name = "a";
    w.place(a).showFrame();
    w.place(swf::placement(2, 1)).showFrame();
    w.remove(1).showFrame();
    auto bytes = w.finish();
    return swf::readMovie(bytes);
}

TEST(TimelineGotoTest, BackwardsKeepsSurvivorsAndForwardsSkipsFrames) {
    Stage stage;
    Sprite& root = stage.loadLevel(0, threeFrames());
    DisplayObject* a = root.childAt(1);
    ASSERT_NE(a, nullptr);
    a->matrix.tx = 999;  // as a script would set _x
    a->transformLockedByScript = true;

    root.gotoFrame(2, false);
    EXPECT_EQ(root.childAt(1), a);
    ASSERT_NE(root.childAt(2), nullptr);

    root.gotoFrame(1, false);  // B goes, A is the same instance with its script-set _x
    EXPECT_EQ(root.childAt(1), a);
    EXPECT_EQ(a->matrix.tx, 999);
    EXPECT_EQ(root.childAt(2), nullptr);

    root.gotoFrame(3, false);  // A removed, B placed on the way
    EXPECT_EQ(root.childAt(1), nullptr);
    EXPECT_NE(root.childAt(2), nullptr);
    EXPECT_TRUE(a->removed);

    root.gotoFrame(1, false);  // a new A
    ASSERT_NE(root.childAt(1), nullptr);
    EXPECT_NE(root.childAt(1), a);
    EXPECT_EQ(root.childAt(1)->matrix.tx, 0);
}

TEST(TimelineGotoTest, PlacingOnAnOccupiedDepthWarns) {
    swf::MovieWriter w;
    w.defineShape(1, swf::rectangleShape({0, 200, 0, 200}, {255, 0, 0, 255}));
    w.place(swf::placement(1, 1)).place(swf::placement(1, 1)).showFrame();
    auto bytes = w.finish();
    Stage stage;
    std::vector<std::string> lines;
    stage.output = [&](const std::string& l) { lines.push_back(l); };
    stage.loadLevel(0, swf::readMovie(bytes));
    EXPECT_EQ(lines, std::vector<std::string>{"Warning: Failed to place object at depth 1."});
}

}  // namespace
}  // namespace tintara::movie::display
