// Builds the template browser's catalogue ("Templates..." up to the shown
// browser) for 50, 100 and 500 templates made with the template compiler from
// the Sofa sample (each with its own title and one of ten categories), and
// prints the time per template against loading one of the same templates
// into a player as the program does (unpack, load, delete the working file),
// measured in the same run: the machines are shared and noisy, so only the
// ratio means much. Also printed: the same with the title read in a second
// load (FindName), and a second opening, which reads nothing that is unchanged.
//
//   catalogue_bench [--repeat N]   (N: rounds of measurements at 500 templates, more for fewer; the fastest of each counts; 5)
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/template_container.h"
#include "app/whole_file.h"
#include "app/working_files.h"
#include "browser/browser_host.h"
#include "browser/template_browser.h"
#include "browser/templates_command.h"
#include "movie_builder.h"
#include "platform/player_widget.h"
#include "platform/settings_store.h"
#include "support/platform_doubles.h"
#include "template_source.h"

namespace {

using namespace tintara;
using Clock = std::chrono::steady_clock;

int gRepeat = 5;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class BenchHost : public browser::BrowserHost {
public:
    testing::FakePlatform fakePlatform;
    platform::SettingsStore store{QStringLiteral("catalogue_bench")};
    QWidget window;
    QString folder;
    QStringList files;

    QWidget& mainWindow() override { return window; }
    platform::Platform& platform() override { return fakePlatform; }
    platform::SettingsStore& settings() override { return store; }
    QString workingFolder() override { return app::TempFolder(); }
    QString unpackTemplate(const QString& path) override { return app::UnpackTemplate(path); }
    QStringList templateFiles() override { return files; }
    QString templatePath(const QString& name) override { return folder + QLatin1Char('/') + name; }
    int currentTemplate() override { return files.isEmpty() ? -1 : 0; }
    bool pictureChanged() override { return false; }
    void setPictureChanged(bool) override {}
    bool saveTexture() override { return true; }
    void loadTemplate(const QString&, const QString&) override {}
    bool programEnded() override { return false; }
    void showHeldDialog(QWidget& dialog) override { dialog.show(); }
};

void makeTemplates(BenchHost& host, int count) {
    auto source = kovamake::readTemplateSource(std::filesystem::path(TINTARA_SOURCE_DIR) / "templates" / "Sofa");
    host.files.clear();
    for (int i = 0; i < count; ++i) {
        for (auto& [name, value] : source.variables) {
            if (name == "title") value = "Sofa " + std::to_string(i);
            if (name == "category") value = "Category " + std::to_string(i % 10);
        }
        const auto movie = kovamake::buildTemplateMovie(source);
        const QString file = QStringLiteral("Sofa%1.kova").arg(i, 4, 10, QLatin1Char('0'));
        app::writeWholeFile(host.templatePath(file),
                            app::packMovie(QByteArray(reinterpret_cast<const char*>(movie.data()), qsizetype(movie.size()))));
        host.files << file;
    }
}

// One template loaded as the program loads one: empty the level, unpack, load, delete.
double loadEach(BenchHost& host, platform::PlayerWidget& player) {
    const auto start = Clock::now();
    for (const QString& file : host.files) {
        player.loadMovie(0, QString());
        const QString movie = host.unpackTemplate(host.templatePath(file));
        player.loadMovie(0, movie);
        QFile::remove(movie);
    }
    return seconds(Clock::now() - start) / double(host.files.size());
}

// "Templates..." until the browser shows, then closed again; per template.
double openBrowser(BenchHost& host, browser::TemplatesCommand& command) {
    const auto start = Clock::now();
    command.run();
    const double took = seconds(Clock::now() - start);
    if (!command.browser() || command.browser()->paths().size() != host.files.size()) {
        std::fprintf(stderr, "catalogue_bench: the browser did not open on every template\n");
        std::exit(1);
    }
    command.browser()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return took / double(host.files.size());
}

// The catalogue as two loads a template: AddIt, then FindName for the title.
double twoLoads(BenchHost& host) {
    const auto start = Clock::now();
    browser::Form4 form(host, nullptr);
    for (const QString& file : host.files) {
        const QString path = host.templatePath(file);
        form.AddIt(file.section(QLatin1Char('.'), 0, 0), path);
        form.FindName(file.section(QLatin1Char('.'), 0, 0), path);
    }
    return seconds(Clock::now() - start) / double(host.files.size());
}

struct Figures {
    double load = 1e30, cold = 1e30, two = 1e30, warm = 1e30;
};

// Every measurement once a round, the rounds interleaved so that a slow spell
// of the machine (the working file is synced to disk at every load) falls on
// all of them; the fastest of each counts.
Figures measure(BenchHost& host) {
    Figures f;
    platform::PlayerWidget player;
    player.setBaseFolder(host.workingFolder());
    browser::TemplatesCommand reopened(host);
    openBrowser(host, reopened);  // what it reads is known from here on
    // Small catalogues get more rounds, so that each figure rests on as many loads.
    const int rounds = std::max(gRepeat, gRepeat * 500 / int(host.files.size()));
    for (int round = 0; round < rounds; ++round) {
        f.load = std::min(f.load, loadEach(host, player));
        browser::TemplatesCommand fresh(host);  // nothing known yet
        f.cold = std::min(f.cold, openBrowser(host, fresh));
        f.two = std::min(f.two, twoLoads(host));
        f.warm = std::min(f.warm, openBrowser(host, reopened));
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) gRepeat = std::max(1, std::atoi(argv[++i]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and the working folder of a user of the bench's own.
    QTemporaryDir user;
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) qputenv(var, user.path().toUtf8());
    QApplication application(argc, argv);
    QTemporaryDir folder;
    BenchHost host;
    host.folder = folder.path();

    std::printf("catalogue_bench: opening the template browser on N templates (the Sofa sample), fastest of %d\n",
                gRepeat);
    std::printf("%6s %12s %12s %10s %12s %12s\n", "N", "load (ms)", "open (ms)", "ratio", "2 loads", "reopened");
    struct Point {
        int count;
        Figures f;
    };
    std::vector<Point> points;
    for (int count : {50, 100, 500}) {
        makeTemplates(host, count);
        const Figures f = measure(host);
        points.push_back({count, f});
        std::printf("%6d %12.3f %12.3f %10.2f %12.2f %12.2f\n", count, f.load * 1e3, f.cold * 1e3, f.cold / f.load,
                    f.two / f.load, f.warm / f.load);
    }
    // An opening costs a fixed part (the window, the current template's details and
    // preview) and a part per template; the line through the first and the last
    // point gives both, the per-template part in loads.
    const Point& a = points.front();
    const Point& b = points.back();
    const double load = std::min(a.f.load, b.f.load);
    const double perTemplate = (b.f.cold * b.count - a.f.cold * a.count) / double(b.count - a.count);
    const double fixed = a.f.cold * a.count - perTemplate * a.count;
    std::printf("ratio: time per template of an opening, in loads of one template (target <= 1.2)\n");
    std::printf("per template (slope %d..%d): %.2f loads; fixed part of an opening: %.1f ms (%.0f loads)\n", a.count,
                b.count, perTemplate / load, fixed * 1e3, fixed / load);
    return 0;
}
