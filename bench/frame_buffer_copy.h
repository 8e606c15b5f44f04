#pragma once

// The baseline the picture benchmarks divide by: one plain copy of a square
// ARGB frame buffer into a destination that is not in the cache. The copies
// cycle through buffers together far larger than the cache, each touched once
// before, so page faults stay out. The median of many, in seconds.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

inline double frameBufferCopy(int side) {
    using Clock = std::chrono::steady_clock;
    const std::size_t bytes = std::size_t(side) * std::size_t(side) * 4;
    constexpr int kBuffers = 24;  // 96 MiB at 1024 x 1024
    std::vector<std::vector<std::uint8_t>> dst(kBuffers, std::vector<std::uint8_t>(bytes, 0));
    std::vector<std::uint8_t> src(bytes, 1);
    std::vector<double> times;
    for (int i = 0; i < 4 * kBuffers; ++i) {
        auto& d = dst[std::size_t(i % kBuffers)];
        const auto t0 = Clock::now();
        std::memcpy(d.data(), src.data(), bytes);
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        src[std::size_t(i)] = d[std::size_t(i) + 1];  // keep the copies from being folded away
    }
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}
