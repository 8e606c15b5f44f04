// Templates run scripts every frame for hours: what a frame allocates must be
// freed again, on the script heap and on the display list alike.
#include "movie/avm1/vm.h"
#include "movie/display/script_bridge.h"

#include <gtest/gtest.h>

#include <string>

#include "movie/player.h"
#include "support/churning_movie.h"

namespace tintara::movie {
namespace {

struct Snapshot {
    std::size_t liveObjects = 0;
    std::size_t displayObjects = 0;
};

// Collects and counts what is left.
Snapshot snapshot(Player& player) {
    auto* bridge = dynamic_cast<display::ScriptBridge*>(player.stage().scripting());
    if (!bridge) return {};
    bridge->vm().collectGarbage();
    return {bridge->vm().heap().liveObjects(), player.stage().objectCount()};
}

void playTo(Player& player, int& frame, int target) {
    for (; frame < target; ++frame) player.advanceFrame();
}

int intVariable(Player& player, const std::string& name) { return std::stoi(player.getVariable(name).value_or("-1")); }

TEST(LongPlayMemory, LiveObjectsStayFlatFromFrameTenThousandToOneHundredThousand) {
    Player player(std::filesystem::temp_directory_path());
    std::vector<std::string> traces;
    player.setTraceHandler([&](std::string_view line) {
        if (traces.size() < 10) traces.emplace_back(line);
    });
    ASSERT_TRUE(player.loadMovieBytes(0, testing::churningMovie())) << player.lastError();
    int frame = 0;
    playTo(player, frame, 10'000);
    const Snapshot early = snapshot(player);
    playTo(player, frame, 100'000);
    const Snapshot late = snapshot(player);

    // The movie did its work every frame: each interval fired once and was cleared.
    const int entered = intVariable(player, "n");
    EXPECT_GE(entered, 100'000 - 1);
    EXPECT_EQ(intVariable(player, "ticks"), entered);
    EXPECT_EQ(intVariable(player, "fired"), entered);
    EXPECT_EQ(intVariable(player, "timeouts"), entered);
    EXPECT_TRUE(traces.empty()) << traces.front();  // no removed clip's handler, no warning

    EXPECT_GT(early.liveObjects, 0u);
    EXPECT_LE(late.liveObjects, early.liveObjects);
    EXPECT_LE(late.displayObjects, early.displayObjects);
}

}  // namespace
}  // namespace tintara::movie
