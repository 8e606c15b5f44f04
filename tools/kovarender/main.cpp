// kovarender: renders textures from templates on the command line with the
// window's own code (template loading, part actions, image import, gradients,
// effects, rendering, the JPEG writer), at any size, many at once. It never
// opens a window.
#include <unistd.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include "job_runner.h"
#include "jobs_file.h"
#include "render_job.h"
#include "render_options.h"
#include "template_listing.h"

namespace kr = tintara::kovarender;

namespace {

const char kUsage[] =
    "usage: kovarender TEMPLATE.kova -o OUT.jpg|.png|.bmp [options]\n"
    "       kovarender --list TEMPLATE.kova\n"
    "       kovarender --jobs FILE.csv|FILE.json [--workers N]\n"
    "options:\n"
    "  --part N                       the part to render, from 1 (default 1)\n"
    "  --set NAME=VALUE               a root variable of the movie\n"
    "  --colour ITEM=#RRGGBB          a colour item, by its caption in the part menu\n"
    "  --image ITEM=FILE              an image item: a JPEG, bitmap or GIF file\n"
    "  --gradient ITEM=#RRGGBB,#RRGGBB,ANGLE\n"
    "  --plain ITEM=#RRGGBB           an image item in one colour\n"
    "  --goto ITEM                    a frame or clip jump item\n"
    "  --effect brightness=V,invert=V,blur=V,darkness=V,shadingblur=V\n"
    "  --size WxH | --scale K         rendered as vectors at that size (at most 8192 a side)\n"
    "  --quality Q                    JPEG quality, 1 to 100 (default 90)\n"
    "  --frames N                     frames to play before the picture (default: until it settles)\n";

// Returns the exit status, so that main() can report and leave in one statement.
int fail(const QString& message) {
    std::fprintf(stderr, "kovarender: %s\n", message.toLocal8Bit().constData());
    return 1;
}

// Draws the bar over itself: 3 of 12 gives 3 * 30 / 12 = 7 marks and 23 spaces. With no rows at
// all the bar is full at once, which also avoids dividing by zero.
void progress(int done, int total) {
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(std::size_t(filled), '#').c_str(),
                 std::string(std::size_t(kWidth - filled), ' ').c_str(), done, total);
    // Until the last row the cursor stays on the bar's line, so that the next "\r" can overwrite
    // it.
    if (done == total) std::fputs("\n", stderr);
    std::fflush(stderr);
}

// Reads the --jobs command line, runs the rows and prints one line for each. Bad options and an
// unreadable file are thrown to main() before any row is rendered.
int runJobsFile(const QStringList& arguments, const QString& workRoot) {
    QString file;
    int workers = QThread::idealThreadCount();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--jobs") && i + 1 < arguments.size()) {
            file = arguments[++i];
        } else if (arguments[i] == QLatin1String("--workers") && i + 1 < arguments.size()) {
            bool ok = false;
            workers = arguments[++i].toInt(&ok);
            if (!ok || workers < 1 || workers > 1024)
                throw kr::BadInput(QStringLiteral("--workers: \"%1\" is not a number from 1 to 1024").arg(arguments[i]));
        } else {
            throw kr::BadInput(QStringLiteral("%1: not an option of --jobs").arg(arguments[i]));
        }
    }
    if (file.isEmpty()) throw kr::BadInput(QStringLiteral("--jobs: no jobs file given"));
    const std::vector<kr::JobRow> rows = kr::readJobsFile(file);
    // The bar relies on terminal control codes, so it is left out when standard error goes to a
    // file or a pipe.
    const bool bar = isatty(STDERR_FILENO);
    int done = 0;
    if (bar) progress(0, int(rows.size()));
    // Relative paths in the rows start from the jobs file's folder, not the current one. The
    // callback runs on the worker threads, but runJobs() calls it under its lock and waits for all
    // workers before returning, so "done" needs no lock and the captured locals outlive every
    // call.
    const bool ok = kr::runJobs(rows, QFileInfo(file).absolutePath(), workRoot, workers, [&](const kr::JobResult& r) {
        // Both streams may share one terminal: the bar is wiped first so the result does not land
        // on its line, and standard output is flushed before the bar is drawn again.
        if (bar) std::fputs("\r\033[K", stderr);
        std::fprintf(stdout, "%s\n", r.line.toLocal8Bit().constData());
        std::fflush(stdout);
        if (bar) progress(++done, int(rows.size()));
    });
    // One failed row makes the exit status 1, though the other rows are still rendered.
    return ok ? 0 : 1;
}

}  // namespace

// The platform's start-up notes (a missing runtime folder and the like) are
// no business of a command-line user, whose standard error carries our messages.
void quietStart(QtMsgType, const QMessageLogContext&, const QString&) {}

// The first argument picks the mode: --list, --jobs, or otherwise a single render. The exit status
// is 0 on success and 1 on any failure.
int main(int argc, char** argv) {
    // Fonts and pictures need a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the application's constructor runs under the quiet handler; Qt's later messages go to
    // the previous one again.
    const QtMessageHandler previous = qInstallMessageHandler(quietStart);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(previous);
    const QStringList arguments = app.arguments().mid(1);
    // Asked for, the usage text is output with status 0; shown because nothing was given, it is an
    // error with status 1.
    if (arguments.isEmpty() || arguments.contains(QLatin1String("--help"))) {
        std::fputs(kUsage, arguments.isEmpty() ? stderr : stdout);
        return arguments.isEmpty() ? 1 : 0;
    }
    // The folder and whatever is left in it, such as the pictures of a failed row, are deleted
    // when this object goes out of scope. It is declared before the try block so that it lasts
    // through every mode.
    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("kovarender-XXXXXX")));
    if (!work.isValid()) return fail(QStringLiteral("no working folder: %1").arg(work.errorString()));
    try {
        if (arguments.first() == QLatin1String("--list")) {
            if (arguments.size() != 2) throw kr::BadInput(QStringLiteral("--list: give one template"));
            const QByteArray json = kr::templateListing(QDir::current().absoluteFilePath(arguments[1]), work.path());
            std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
            return 0;
        }
        // Here the rows' working folders are made inside the temporary folder; a single render
        // below uses that folder directly.
        if (arguments.first() == QLatin1String("--jobs")) return runJobsFile(arguments, work.path());
        const kr::RenderOptions options = kr::parseRenderOptions(arguments, QDir::currentPath());
        kr::renderJob(options, work.path());
        return 0;
    } catch (const kr::BadInput& e) {
        // BadInput carries its text as a QString; what() of other exceptions is bytes, decoded as
        // local 8-bit text.
        return fail(e.message());
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
}
