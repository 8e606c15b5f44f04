#pragma once

// Runs drawing work on a thread of Qt's global pool and waits for it.
//
// Qt's raster engine shares out the spans of a large fill over the global
// pool's threads and waits for them, unless it already runs on one of them;
// for a frame of many shapes those hand-offs cost more than the fills. Drawn
// from a pool thread the fills run inline, and the engine's own parallel
// passes (forEachChunk) still use the other free threads.

#include <functional>

namespace tintara::movie::render {

void runOnPoolThread(const std::function<void()>& work);

}  // namespace tintara::movie::render
