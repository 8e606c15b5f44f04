#include "movie/render/pool_thread.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace tintara::movie::render {

void runOnPoolThread(const std::function<void()>& work) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) return work();
    QSemaphore done;
    // A reserved thread starts at once even when the pool is busy or full.
    pool->reserveThread();
    pool->startOnReservedThread([&] {
        work();
        done.release();
    });
    done.acquire();
}

}  // namespace tintara::movie::render
