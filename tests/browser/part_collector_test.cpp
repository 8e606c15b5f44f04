/*
 * Checks how the list of a template's parts is gathered from the commands its movie sends. Some
 * tests play a whole movie: the player passes each command to the collector, frame 0 speaks during
 * the load, and stepFrames() brings out the later frames. Others call handleCommand() directly,
 * with no movie, to pin down argument parsing and the collecting state.
 */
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
    collector.start();  // before the load, which runs frame 0
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. After a failed load the result is still returned and compared.
    EXPECT_TRUE(player.loadMovieBytes(0, movie)) << player.lastError();
    PartCollector::stepFrames(player);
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

// A movie whose frame k announces "p<k>", and whose frame 2 selects part 0.
std::vector<std::uint8_t> announcingMovie(int frames, bool selectOnFrame2) {
    swf::MovieWriter w({.version = 6});
    for (int k = 0; k < frames; ++k) {
        swf::Assembler a;
        a.Stop();
        a.fscommand("addpart", "p" + std::to_string(k));
        // Sent after this frame's own "addpart", so p2 is still listed. The selection then ends
        // the collecting, and p3 from the next frame is dropped: four frames give three parts.
        if (selectOnFrame2 && k == 2) a.fscommand("selectpart", "0");
        w.doAction(a);
        w.showFrame();
    }
    return w.finish();
}

TEST(PartCollector, FrameZeroIsHeardAndSelectpartEndsTheCollecting) {
    const Collected plain = collect(announcingMovie(4, false));
    EXPECT_EQ(plain.parts, (std::vector<std::string>{"p0", "p1", "p2", "p3"}));
    EXPECT_TRUE(plain.selected.empty());

    const Collected selecting = collect(announcingMovie(4, true));
    EXPECT_EQ(selecting.parts, (std::vector<std::string>{"p0", "p1", "p2"}));
    EXPECT_EQ(selecting.selected, std::vector<int>{0});
}

TEST(PartCollector, SelectpartTakesTheNearestWholeNumberOfAListedPart) {
    // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Three parts are
    // listed, so 2 is the last valid index and "3" is refused. A refused argument leaves the
    // collector collecting, so a later "selectpart" can still count.
    const struct {
        const char* args;
        int selected;  // -1: nothing chosen, still collecting
    } cases[] = {{"1", 1}, {" 2 ", 2}, {"1.5", 2}, {"0.5", 0}, {"2.5", 2}, {"3", -1}, {"-1", -1}, {"x", -1}, {"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        PartCollector collector;
        int selected = -1;
        collector.setSelectHandler([&](int index) { selected = index; });
        collector.start();
        for (const char* part : {"a", "b", "c"}) collector.handleCommand("addpart", part);
        collector.handleCommand("SelectPart", c.args);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(collector.collecting(), c.selected < 0);
    }
}

TEST(PartCollector, IgnoresPartCommandsWhenNotCollecting) {
    PartCollector collector;
    // The result tells whether the command is a part command, not whether it had an effect: both
    // are claimed here though nothing is collected, while "additem" is left to another handler.
    EXPECT_TRUE(collector.handleCommand("AddPart", "x"));
    EXPECT_TRUE(collector.handleCommand("selectpart", "0"));
    EXPECT_FALSE(collector.handleCommand("additem", "a&b&colour"));
    EXPECT_TRUE(collector.parts().empty());
}

}  // namespace
