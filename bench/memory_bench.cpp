// Plays a movie that allocates every frame (objects, arrays, strings, closures,
// cycles, a clip made and removed, intervals, listeners: see
// tests/support/churning_movie.h) to frame 10,000 and on to frame 100,000,
// without rendering, and prints at both frames the resident memory (VmRSS)
// and the script heap's live objects after a collection, and their ratios.
// A flat engine prints ratios near 1.
//
//   memory_bench [--frames N]   (N: the last frame, 100000 by default; the first
//                                measurement is at a tenth of it)
#include "movie/avm1/vm.h"
#include "movie/display/script_bridge.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "movie/player.h"
#include "support/churning_movie.h"

namespace {

using namespace tintara::movie;

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct Sample {
    int frame = 0;
    long rssKb = 0;
    std::size_t liveObjects = 0;
    double secondsPerFrame = 0;
};

Sample measure(Player& player, int frame, double secondsPerFrame) {
    auto* bridge = dynamic_cast<display::ScriptBridge*>(player.stage().scripting());
    std::size_t live = 0;
    if (bridge) {
        bridge->vm().collectGarbage();
        live = bridge->vm().heap().liveObjects();
    }
    return {frame, residentKb(), live, secondsPerFrame};
}

void print(const Sample& s) {
    std::printf("frame %7d: VmRSS %8ld kB, live objects %7zu, %.1f us per frame\n", s.frame, s.rssKb, s.liveObjects,
                s.secondsPerFrame * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    int last = 100'000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) last = std::max(10, std::atoi(argv[i + 1]));
    const int first = last / 10;

    Player player(std::filesystem::temp_directory_path());
    player.setTraceHandler([](std::string_view) {});
    if (!player.loadMovieBytes(0, tintara::testing::churningMovie())) {
        std::fprintf(stderr, "memory_bench: %s\n", player.lastError().c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto play = [&](int from, int to) {
        const auto start = Clock::now();
        for (int f = from; f < to; ++f) player.advanceFrame();
        return std::chrono::duration<double>(Clock::now() - start).count() / (to - from);
    };
    const Sample early = measure(player, first, play(0, first));
    print(early);
    const Sample late = measure(player, last, play(first, last));
    print(late);
    std::printf("ratio frame %d / frame %d: VmRSS %.3f, live objects %.3f\n", last, first,
                double(late.rssKb) / double(early.rssKb), double(late.liveObjects) / double(early.liveObjects));
    return 0;
}
