// Target paths through named clips that a variable of the same name shadows: a path's
// steps go to the child instance, only its last name (after ':' or '.') reads the
// variable, and tellTarget always reaches the clip (outputs written from our probe movie
// played in the reference player).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "support/played_movie.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

TEST(TargetPath, StepsGoToChildClipsBeforeVariablesOfTheSameName) {
    swf::MovieWriter w({.version = 8, .stage = {0, 2000, 0, 2000}, .frameRate = 12});
    w.defineShape(1, swf::rectangleShape({0, 200, 0, 200}, {255, 0, 0, 255}));
    w.defineSprite(2, [](swf::SpriteWriter& s) { s.place(swf::placement(1, 1)).showFrame(); });
    w.defineSprite(3, [](swf::SpriteWriter& s) {
        swf::PlaceObject b = swf::placement(1, 2);
        b.name = "b";
        s.place(b).showFrame();
    });
    swf::PlaceObject a = swf::placement(1, 3);
    a.name = "a";
    w.place(a);
    Assembler s;
    // a.b = "vb"; a = "va": both names now have a variable beside the clip.
    s.Push("a").GetVariable().Push("b", "vb").SetMember();
    s.Push("a", "va").SetVariable();
    for (const char* path : {"a", "a.b", "a:b", "/a:b"}) s.Push(path).GetVariable().Trace();
    for (const char* path : {"a", "a.b", "a/b", "/a/b"}) {
        s.Push(path).SetTarget2().Push("", 13).GetProperty().Trace().SetTarget("");
    }
    w.doAction(s.Stop()).showFrame();
    EXPECT_EQ(testing::tracesOfPlaying(w.finish(), 1),
              (std::vector<std::string>{"va", "vb", "vb", "vb", "a", "b", "b", "b"}));
}

}  // namespace
}  // namespace tintara::movie
