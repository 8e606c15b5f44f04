#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/part_collector.h"
#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "movie_builder.h"
#include "template_source.h"

namespace swf = tintara::movie::swf;
using tintara::browser::PartCollector;
using tintara::movie::Player;

namespace {

struct Collected {
    std::vector<std::string> parts;
    std::vector<int> selected;
};

// Loads the movie as the browser does and collects its parts.
Collected collect(const std::vector<std::uint8_t>& movie) {
    QTemporaryDir dir;
    Player player(dir.path().toStdString());
    PartCollector collector;
    Collected out;
    collector.setSelectHandler([&](int index) { out.selected.push_back(index); });
    player.setCommandHandler([&](const std::string& c, const std::string& a) { collector.handleCommand(c, a); });
    EXPECT_TRUE(player.loadMovieBytes(0, movie)) << player.lastError();
    collector.collect(player);
    out.parts = collector.parts();
    return out;
}

TEST(PartCollector, ListsEverySampleTemplatesPartsOnceInFrameOrder) {
    for (const char* name : {"Sofa", "Cushion", "Wardrobe", "KitchenWall"}) {
        SCOPED_TRACE(name);
        const auto source =
            tintara::kovamake::readTemplateSource(std::filesystem::path(TINTARA_SOURCE_DIR) / "templates" / name);
        std::vector<std::string> expected;
        for (const auto& part : source.parts) expected.push_back(part.name);
        EXPECT_EQ(collect(tintara::kovamake::buildTemplateMovie(source)).parts, expected);
    }
}

// A movie whose frame k (from 1) announces "p<k>", and whose frame 2 selects part 0.
std::vector<std::uint8_t> announcingMovie(int frames, bool selectOnFrame2) {
    swf::MovieWriter w({.version = 6});
    for (int k = 0; k < frames; ++k) {
        swf::Assembler a;
        a.Stop();
        a.fscommand("addpart", "p" + std::to_string(k));
        if (selectOnFrame2 && k == 2) a.fscommand("selectpart", "0");
        w.doAction(a);
        w.showFrame();
    }
    return w.finish();
}

TEST(PartCollector, FrameZeroIsNotHeardAndSelectpartEndsTheCollecting) {
    const Collected plain = collect(announcingMovie(4, false));
    EXPECT_EQ(plain.parts, (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_TRUE(plain.selected.empty());

    const Collected selecting = collect(announcingMovie(4, true));
    EXPECT_EQ(selecting.parts, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(selecting.selected, std::vector<int>{0});
}

TEST(PartCollector, IgnoresPartCommandsWhenNotCollecting) {
    PartCollector collector;
    EXPECT_TRUE(collector.handleCommand("AddPart", "x"));
    EXPECT_TRUE(collector.handleCommand("selectpart", "0"));
    EXPECT_FALSE(collector.handleCommand("additem", "a&b&colour"));
    EXPECT_TRUE(collector.parts().empty());
}

}  // namespace
