#pragma once

#include <cstddef>
#include <cstdint>

namespace tintara::movie::limits {

// Caps for untrusted movies. Each one is hit by a test with a movie the writer makes.
inline constexpr std::size_t kMaxMovieBytes = 256u << 20;           // uncompressed movie
inline constexpr std::size_t kMaxContainerBytes = 256u << 20;       // .kova file before it is read
inline constexpr std::uint32_t kMaxBitmapSide = 16384;              // pixels
inline constexpr std::uint64_t kMaxBitmapPixels = 64ull * 1000 * 1000;
inline constexpr std::uint32_t kMaxSavedPictureSide = 8192;         // picture to save
inline constexpr int kMaxCallDepth = 256;                           // AVM1, as the reference player
// AVM1 scripts: the scripts of one frame (frame scripts, clip events, timers) are stopped
// after the movie's ScriptLimits timeout, else this (the original player's); action and
// run counts are backstops far above what a movie finishing in that time needs.
inline constexpr int kDefaultScriptTimeoutMs = 15'000;
inline constexpr std::uint64_t kMaxActionsPerFrame = 500'000'000;
inline constexpr std::uint32_t kMaxScriptRunsPerFrame = 10'000'000;  // a goto that re-queues its own frame
inline constexpr std::size_t kMaxHeapBytes = 512u << 20;            // AVM1 heap
inline constexpr std::size_t kMaxStringBytes = 64u << 20;           // one AVM1 string
inline constexpr std::size_t kMaxDisplayObjects = 100'000;          // per movie
inline constexpr std::size_t kMaxLiveTimers = 10'000;              // setInterval and setTimeout, per movie
// Levels of clips inside clips, however they were made (a sprite that places itself, a
// script's chain of clips): drawing and the display list's other walks recurse, and must
// stay well inside the stack of a render thread.
inline constexpr int kMaxNesting = 256;
// Reading: what one movie's parsed model may hold, so that a small (compressed)
// file cannot make the reader allocate without bound.
inline constexpr std::size_t kMaxModelBytes = 512u << 20;           // records, styles, glyphs, tags
inline constexpr std::uint32_t kMaxFramesPerTimeline = 65535;       // the frame count field's range

}  // namespace tintara::movie::limits
