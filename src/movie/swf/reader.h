#pragma once

// The movie reader's caps, and readMovie with caps other than the defaults
// (tests use small ones to reach each refusal with a small movie).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "movie/swf/error.h"
#include "movie/swf/limits.h"
#include "movie/swf/movie.h"

namespace tintara::movie::swf {

struct ReadLimits {
    std::uint32_t maxBitmapSide = limits::kMaxBitmapSide;
    std::uint64_t maxBitmapPixels = limits::kMaxBitmapPixels;
    std::size_t maxModelBytes = limits::kMaxModelBytes;
    std::uint32_t maxFramesPerTimeline = limits::kMaxFramesPerTimeline;
};

std::shared_ptr<const Movie> readMovie(std::span<const std::uint8_t> file, const ReadLimits& limits);

}  // namespace tintara::movie::swf
