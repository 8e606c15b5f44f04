#pragma once

// The trace() lines of a movie loaded in a Player (which runs its first frame) and
// played on for more frames.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "movie/player.h"

namespace tintara::testing {

inline std::vector<std::string> tracesOfPlaying(const std::vector<std::uint8_t>& movie, int frames) {
    movie::Player player(std::filesystem::temp_directory_path());
    std::vector<std::string> lines;
    player.setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_TRUE(player.loadMovieBytes(0, movie)) << player.lastError();
    for (int f = 1; f < frames; ++f) player.advanceFrame();
    return lines;
}

}  // namespace tintara::testing
