#include "job_runner.h"

#include <QDir>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <mutex>

#include "render_job.h"
#include "render_options.h"

namespace tintara::kovarender {

namespace {

JobResult runOne(const JobRow& row, const QString& baseFolder, const QString& workRoot) {
    const QString prefix = QStringLiteral("row %1: ").arg(row.number);
    try {
        const RenderOptions options = parseRenderOptions(row.arguments, baseFolder);
        const QString work = QDir(workRoot).filePath(QStringLiteral("job-%1").arg(row.number));
        if (!QDir().mkpath(work)) throw BadInput(QStringLiteral("no working folder %1").arg(work));
        const QSize size = renderJob(options, work);
        QDir(work).removeRecursively();
        return {row.number, true,
                prefix + QStringLiteral("wrote %1 (%2 x %3)").arg(options.output).arg(size.width()).arg(size.height())};
    } catch (const BadInput& e) {
        return {row.number, false, prefix + e.message()};
    } catch (const std::exception& e) {
        return {row.number, false, prefix + QString::fromLocal8Bit(e.what())};
    }
}

}  // namespace

bool runJobs(const std::vector<JobRow>& rows, const QString& baseFolder, const QString& workRoot, int workers,
             const std::function<void(const JobResult&)>& finished) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> allOk{true};
    std::mutex reporting;
    auto work = [&] {
        for (std::size_t i = next++; i < rows.size(); i = next++) {
            const JobResult result = runOne(rows[i], baseFolder, workRoot);
            if (!result.ok) allOk = false;
            std::lock_guard lock(reporting);
            finished(result);
        }
    };
    // The workers are threads of Qt's global pool, where the engine's renderer
    // and Qt's picture conversions hand work to helpers: on a pool thread they
    // do it themselves when the pool is busy, instead of queueing behind other
    // jobs and waiting, so the jobs do not hold each other up.
    const int threads = std::max(1, std::min(workers, int(rows.size())));
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->maxThreadCount() < threads) pool->setMaxThreadCount(threads);
    QSemaphore done;
    for (int t = 0; t < threads; ++t) {
        pool->start([&] {
            work();
            done.release();
        });
    }
    done.acquire(threads);
    return allOk;
}

}  // namespace tintara::kovarender
