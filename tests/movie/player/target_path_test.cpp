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

// Each path read with GetVariable and used as a tellTarget target on clip1 > clip2 > clip3:
// a dot stops separating names after the first '/', ':' at a name's start is skipped, one
// separator may end a path, ".." must stand alone, and only variable paths know "this".
TEST(TargetPath, SeparatorsDotsAndParentsAsTheReferenceReadsThem) {
    struct Row {
        const char* path;
        const char* get;   // GetVariable: the variable after the last ':' or '.'
        const char* name;  // tellTarget's _name; null where the path names no clip
    };
    const std::vector<Row> rows = {
        {"clip1.clip2/clip3", "undefined", "clip3"},
        {"/clip1.clip2.clip3", "undefined", nullptr},
        {"clip1/clip2.clip3", "_level0.clip1.clip2.clip3", nullptr},
        {"clip1:clip2.clip3", "_level0.clip1.clip2.clip3", "clip3"},
        {"/clip1:clip2.clip3", "_level0.clip1.clip2.clip3", nullptr},
        {"clip1/clip2:clip3", "_level0.clip1.clip2.clip3", "clip3"},
        {"clip1.clip2.", "undefined", "clip2"},
        {"clip1/clip2.", "undefined", nullptr},
        {"clip1.clip2::", "undefined", nullptr},
        {"clip1.clip2/:", "undefined", nullptr},
        {"clip1.:clip2", "_level0.clip1.clip2", "clip2"},
        {"clip1:.clip2", "_level0.clip1.clip2", nullptr},
        {"clip1//clip2", "undefined", nullptr},
        {"::clip1/clip2", "undefined", "clip2"},
        {"clip1.clip2....clip2", "_level0.clip1.clip2", nullptr},
        {"clip1/clip2/../clip2", "undefined", "clip2"},
        {"clip1/clip2/...clip2", "_level0.clip1.clip2", nullptr},
        {"clip1.clip2.clip3...", "undefined", "clip2"},
        {"this.clip1.clip2", "_level0.clip1.clip2", nullptr},
        {"this/clip1/clip2", "undefined", nullptr},
        {"_level0:clip1.clip2", "_level0.clip1.clip2", "clip2"},
        {"clip1/clip2/clip3/..", "undefined", "clip2"},
    };
    swf::MovieWriter w({.version = 8, .stage = {0, 2000, 0, 2000}, .frameRate = 12});
    w.defineSprite(3, [](swf::SpriteWriter&) {});
    for (std::uint16_t id : {2, 1}) {
        w.defineSprite(id, [id](swf::SpriteWriter& s) {
            swf::PlaceObject child = swf::placement(1, std::uint16_t(id + 1));
            child.name = "clip" + std::to_string(id + 1);
            s.place(child);
        });
    }
    swf::PlaceObject top = swf::placement(1, 1);
    top.name = "clip1";
    w.place(top);
    Assembler s;
    std::vector<std::string> expected;
    for (const Row& r : rows) {
        s.Push(r.path).GetVariable().Trace();
        expected.push_back(r.get);
        if (!r.name) continue;
        s.Push(r.path).SetTarget2().Push("", 13).GetProperty().Trace().SetTarget("");
        expected.push_back(r.name);
    }
    w.doAction(s.Stop()).showFrame();
    EXPECT_EQ(testing::tracesOfPlaying(w.finish(), 1), expected);
}

}  // namespace
}  // namespace tintara::movie
