#pragma once

// The trace() lines of a script's one-frame movie, loaded in a Player (which runs
// its first frame).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "movie/player.h"
#include "support/movie_builders.h"

namespace tintara::testing {

inline std::vector<std::string> tracesOf(const swf::Assembler& script, std::uint8_t version = 8) {
    movie::Player p(std::filesystem::temp_directory_path());
    std::vector<std::string> lines;
    p.setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
    swf::MovieOptions o;
    o.version = version;
    EXPECT_TRUE(p.loadMovieBytes(0, scriptMovie(script, o))) << p.lastError();
    return lines;
}

}  // namespace tintara::testing
