// The batch renderer's throughput and the time of one render. Renders 64 jobs
// of the Sofa sample (compiled in the run, each job its own frame colour) at
// 2048 x 2048 as JPEGs with one worker and with one a core, and prints the
// throughput ratio against the goal of 0.7 x the cores. Then one render at the
// declared size (load, part, settle, render, JPEG) against the window's Save
// As of the same picture from a player that holds the template already (the
// same render and JPEG writer), measured in the same run: the machines are
// shared and noisy, so only the ratios mean much.
//
//   kovarender_bench [--jobs N] [--repeat R]   (64 jobs; the fastest of R rounds counts, 3)
#include <sys/resource.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/template_container.h"
#include "app/whole_file.h"
#include "imaging/save_texture_as.h"
#include "imaging/texture_source.h"
#include "job_runner.h"
#include "movie_builder.h"
#include "render_job.h"
#include "render_options.h"
#include "support/platform_doubles.h"
#include "template_session.h"
#include "template_source.h"

namespace {

using namespace tintara;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The process's processor time so far, every thread's: a ratio short of the
// cores with the same time a job in both runs says the machine was busy, not
// that the workers waited on each other.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

template <typename F>
double fastest(int repeat, F&& f) {
    double best = 1e300;
    for (int i = 0; i < repeat; ++i) {
        const auto start = Clock::now();
        f();
        best = std::min(best, seconds(Clock::now() - start));
    }
    return best;
}

// The window's Save As source: the movie rendered from the player, at the
// declared size, which is what the window shows when it fits the screen.
class PlayerTexture : public imaging::TextureSource {
public:
    PlayerTexture(kovarender::TemplateSession& session) : session_(session) {}
    QImage displayedPicture() override { return session_.render(session_.declaredSize()); }
    QImage renderedPicture(QSize size) override { return session_.render(size); }
    QSize declaredSize() const override { return session_.declaredSize(); }
    void clearPictureChanged() override {}

private:
    kovarender::TemplateSession& session_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int jobs = 64, repeat = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--jobs")) jobs = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--repeat")) repeat = std::max(1, std::atoi(argv[i + 1]));
    }
    QTemporaryDir folder;
    const QString work = folder.filePath(QStringLiteral("work"));
    QDir().mkpath(work);
    const auto source = kovamake::readTemplateSource(std::filesystem::path(TINTARA_SOURCE_DIR) / "templates" / "Sofa");
    const auto movie = kovamake::buildTemplateMovie(source);
    const QString sofa = folder.filePath(QStringLiteral("Sofa.kova"));
    app::writeWholeFile(sofa, app::packMovie(QByteArray(reinterpret_cast<const char*>(movie.data()), qsizetype(movie.size()))));

    std::vector<kovarender::JobRow> rows;
    for (int i = 0; i < jobs; ++i)
        rows.push_back({i + 1,
                        {sofa, QStringLiteral("-o"), folder.filePath(QStringLiteral("job%1.jpg").arg(i)),
                         QStringLiteral("--size"), QStringLiteral("2048x2048"), QStringLiteral("--colour"),
                         QStringLiteral("Frame=#%1").arg((i * 0x050301) & 0xFFFFFF, 6, 16, QLatin1Char('0'))}});
    bool ok = true;
    auto runAll = [&](int workers) {
        ok &= kovarender::runJobs(rows, folder.path(), work, workers, [](const kovarender::JobResult& r) {
            if (!r.ok) std::fprintf(stderr, "%s\n", r.line.toLocal8Bit().constData());
        });
    };
    const int cores = QThread::idealThreadCount();
    double cpuStart = cpuSeconds();
    const double one = fastest(repeat, [&] { runAll(1); });
    const double cpuOne = (cpuSeconds() - cpuStart) / (repeat * jobs);
    cpuStart = cpuSeconds();
    const double all = fastest(repeat, [&] { runAll(cores); });
    const double cpuAll = (cpuSeconds() - cpuStart) / (repeat * jobs);
    if (!ok) return 1;
    const double ratio = one / all;
    std::printf("%d jobs at 2048 x 2048: one worker %.2f s (%.1f jobs/s), %d workers %.2f s (%.1f jobs/s)\n", jobs, one,
                jobs / one, cores, all, jobs / all);
    std::printf("throughput ratio all/one: %.2f (goal %.1f = 0.7 x %d cores): %s\n", ratio, 0.7 * cores, cores,
                ratio >= 0.7 * cores ? "met" : "not met");
    std::printf("processor time a job: one worker %.1f ms, %d workers %.1f ms\n", cpuOne * 1e3, cores, cpuAll * 1e3);

    // One render at the declared size, against the window's Save As of it.
    kovarender::RenderOptions options =
        kovarender::parseRenderOptions({sofa, QStringLiteral("-o"), folder.filePath(QStringLiteral("one.jpg"))}, {});
    const double render = fastest(repeat * 5, [&] { kovarender::renderJob(options, work); });
    kovarender::TemplateSession session(sofa, work);
    session.goToPart(1);
    PlayerTexture texture(session);
    testing::FakePlatform platform;
    platform.saveAnswer = folder.filePath(QStringLiteral("saved.jpg"));
    const double saveAs = fastest(repeat * 5, [&] {
        if (QFile::exists(*platform.saveAnswer)) QFile::remove(*platform.saveAnswer);
        ok &= imaging::SaveTextureAs(platform, nullptr, texture);
    });
    if (!ok) return 1;
    const QSize size = session.declaredSize();
    std::printf("one render at %d x %d: kovarender %.1f ms (load, part, settle, render, JPEG), window Save As %.1f ms "
                "(render, JPEG): ratio %.2f\n",
                size.width(), size.height(), render * 1e3, saveAs * 1e3, render / saveAs);
    return 0;
}
