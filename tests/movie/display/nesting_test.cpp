// How deep clips nest: a timeline that places itself stops at the nesting limit, and
// every object knows its root and nesting however it got where it is.
#include <gtest/gtest.h>

#include "movie/display/sprite.h"
#include "movie/display/stage.h"
#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/limits.h"
#include "movie/swf/writer.h"

namespace tintara::movie {
namespace {

// Clips in a chain of first children below the level root.
int chainBelow(const display::Sprite& root) {
    int n = 0;
    for (const display::Sprite* s = &root; !s->children().empty(); ++n) {
        s = s->children().begin()->second->asSprite();
        if (!s) break;
    }
    return n;
}

TEST(Nesting, SpritesThatPlaceThemselvesOrEachOtherStopAtTheLimit) {
    struct Case {
        const char* what;
        bool mutual;
    };
    for (const Case& c : {Case{"itself", false}, Case{"each other", true}}) {
        swf::MovieWriter w({.version = 8});
        // Sprite 1 places sprite 2 (itself when not mutual); sprite 2 places sprite 1.
        w.defineSprite(1, [&](swf::SpriteWriter& s) { s.place(swf::placement(1, c.mutual ? 2 : 1)).showFrame(); });
        w.defineSprite(2, [](swf::SpriteWriter& s) { s.place(swf::placement(1, 1)).showFrame(); });
        w.place(swf::placement(1, 1)).showFrame();
        Player player(std::filesystem::temp_directory_path());
        ASSERT_TRUE(player.loadMovieBytes(0, w.finish())) << player.lastError();
        player.advanceFrame();
        player.render(QSize(20, 20));
        const display::Sprite& root = *player.stage().level(0);
        EXPECT_EQ(chainBelow(root), limits::kMaxNesting) << c.what;
        EXPECT_EQ(player.stage().objectCount(), std::size_t(limits::kMaxNesting) + 1) << c.what;  // and the root
    }
}

TEST(Nesting, ClipsMadeByScriptsStopAtTheNestingLimit) {
    // c = _root; for (i = 0; i < limit + 10; i++) { d = c.createEmptyMovieClip("a", 1); if (d == undefined) break; c = d; }
    swf::Assembler a;
    a.Push("c", "_root").GetVariable().SetVariable().Push("i", 0).SetVariable();
    a.label("top").Push("d", 1, "a", 2, "c").GetVariable().Push("createEmptyMovieClip").CallMethod().SetVariable();
    a.Push("d").GetVariable().Push(swf::undefined).Equals2().If("done");
    a.Push("c", "d").GetVariable().SetVariable();
    a.Push("i", "i").GetVariable().Increment().SetVariable();
    a.Push("i").GetVariable().Push(limits::kMaxNesting + 10).Less2().If("top");
    a.label("done").Push("i").GetVariable().Trace();
    swf::MovieWriter w({.version = 8});
    w.doAction(a).showFrame();
    w.showFrame();
    Player player(std::filesystem::temp_directory_path());
    std::vector<std::string> lines;
    player.setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_TRUE(player.loadMovieBytes(0, w.finish())) << player.lastError();
    EXPECT_EQ(lines, std::vector<std::string>{std::to_string(limits::kMaxNesting)});
    player.advanceFrame();
    EXPECT_EQ(player.render(QSize(20, 20)).size(), QSize(20, 20));
    EXPECT_EQ(chainBelow(*player.stage().level(0)), limits::kMaxNesting);
}

TEST(Nesting, ClipsKnowTheirRootAndNestingAlsoWhenASubtreeIsAttached) {
    auto movie = std::make_shared<swf::Movie>();
    display::Sprite root(movie, 0, nullptr, 1);
    auto a = std::make_shared<display::Sprite>(movie, 0, nullptr, 1);
    auto b = std::make_shared<display::Sprite>(movie, 0, nullptr, 1);
    auto c = std::make_shared<display::Sprite>(movie, 0, nullptr, 1);
    // b and c hang below a before a joins the root.
    ASSERT_TRUE(b->addChild(c, 1));
    ASSERT_TRUE(a->addChild(b, 1));
    EXPECT_EQ(c->root(), a.get());
    ASSERT_TRUE(root.addChild(a, 1));
    for (const auto& [object, nesting] : {std::pair{a.get(), 1}, {b.get(), 2}, {c.get(), 3}}) {
        EXPECT_EQ(object->root(), &root);
        EXPECT_EQ(object->nesting(), nesting);
    }
    EXPECT_EQ(root.root(), &root);
    EXPECT_EQ(root.nesting(), 0);
}

}  // namespace
}  // namespace tintara::movie
