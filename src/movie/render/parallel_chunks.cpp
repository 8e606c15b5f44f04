/*
 * Shares a range of items out in chunks among the caller and free pool threads. forEachChunk sizes
 * the chunks and starts the helpers; then they and the caller claim chunk numbers from one atomic
 * counter until it passes the last.
 */
#include "movie/render/parallel_chunks.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace tintara::movie::render {

namespace {

constexpr int kMaxThreads = 8;  // the passes are bound by memory beyond a few threads
constexpr long long kMinChunkBytes = 256 * 1024;

struct Shared {
    int count, chunk, chunks;
    std::function<void(int, int)> work;
    std::atomic<int> next{0};
    QSemaphore done;

    // Takes chunks until none is left.
    void drain() {
        for (int c = next.fetch_add(1); c < chunks; c = next.fetch_add(1))
            work(c * chunk, std::min(count, (c + 1) * chunk));
    }
};

}  // namespace

int itemsPerChunk(long long bytesEach, int atLeast) {
    const long long items = kMinChunkBytes / std::max(1LL, bytesEach);
    return int(std::clamp<long long>(items, std::max(1, atLeast), 1 << 30));
}

void forEachChunk(int count, int minPerChunk, const std::function<void(int, int)>& work) {
    if (count <= 0) return;
    const int threads = std::clamp(QThread::idealThreadCount(), 1, kMaxThreads);
    const int chunks = std::clamp(count / std::max(1, minPerChunk), 1, threads * 4);
    if (chunks == 1 || threads == 1) return work(0, count);
    auto shared = std::make_shared<Shared>();
    shared->count = count;
    shared->chunk = (count + chunks - 1) / chunks;
    // Rounding the size up can leave fewer chunks: 9 items in 8 chunks makes the size 2 and the
    // count 5. With the old count a sixth chunk would begin at 10, past the end.
    shared->chunks = (count + shared->chunk - 1) / shared->chunk;
    shared->work = work;
    int helpers = 0;
    QThreadPool* pool = QThreadPool::globalInstance();
    for (int i = 1; i < std::min(threads, shared->chunks); ++i) {
        // Each helper co-owns the shared state, as its release may still be running when the
        // caller returns.
        if (!pool->tryStart([shared] {
                shared->drain();
                shared->done.release();
            }))
            break;
        ++helpers;
    }
    shared->drain();
    shared->done.acquire(helpers);
}

}  // namespace tintara::movie::render
