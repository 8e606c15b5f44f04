#pragma once

// Splits independent work (rows or columns of a picture) over the threads of
// Qt's global pool. Each chunk must touch only its own output, so the result
// is the same however the chunks are shared out.

#include <functional>

namespace tintara::movie::render {

// Calls work(begin, end) on disjoint ranges covering 0..count, each at least
// minPerChunk long (but the last), from the calling thread and whichever pool
// threads are free at once; returns when all are done. Never waits for a
// busy pool: without a free thread the caller does it all.
void forEachChunk(int count, int minPerChunk, const std::function<void(int, int)>& work);

// The least number of items a chunk should hold when each costs about `bytesEach` bytes
// of work (and at least `atLeast`): below some hundred kilobytes, handing a chunk to
// another thread costs more than it saves, so small pictures stay on one thread.
int itemsPerChunk(long long bytesEach, int atLeast = 1);

}  // namespace tintara::movie::render
