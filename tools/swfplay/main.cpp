// swfplay: the engine's command-line face. Plays a movie headless, prints its
// trace() lines on standard output and nothing else there; optionally writes
// the last frame as a PNG.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "movie/avm1/builtins/clock.h"
#include "movie/display/stage.h"
#include "movie/player.h"

namespace {

struct Options {
    int frames = 1;
    std::string png;
    int width = 0, height = 0;
    // The conformance pictures were recorded at the reference player's LOW quality (aliased)
    // unless a case asks otherwise, so that is the default here; --quality high anti-aliases.
    bool antialias = false;
    std::string movie;
};

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: swfplay [--frames N] [--png OUT.png] [--size WxH] [--quality low|high] movie.swf\n");
    std::exit(2);
}

Options parseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--frames") {
            o.frames = std::atoi(value().c_str());
            if (o.frames < 0) usage();
        } else if (a == "--png") {
            o.png = value();
        } else if (a == "--size") {
            std::string s = value();
            if (std::sscanf(s.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) usage();
        } else if (a == "--quality") {
            std::string q = value();
            if (q != "low" && q != "high") usage();
            o.antialias = q == "high";
        } else if (!a.empty() && a[0] == '-') {
            usage();
        } else {
            if (!o.movie.empty()) usage();
            o.movie = a;
        }
    }
    if (o.movie.empty()) usage();
    return o;
}

// The clock the recorded outputs assume: 2001-02-03 04:05:06 local time, UTC+05:45, no DST.
void installConformanceClock() {
    constexpr double kNowUtcMs = 981152406000.0;
    constexpr double kOffsetMs = (5 * 60 + 45) * 60 * 1000.0;
    tintara::movie::avm1::installClock(std::make_shared<tintara::movie::avm1::FixedClock>(kNowUtcMs, kOffsetMs));
}

}  // namespace

int main(int argc, char** argv) {
    Options opts = parseArgs(argc, argv);
    installConformanceClock();

    std::error_code ec;
    std::filesystem::path moviePath = std::filesystem::absolute(opts.movie, ec);
    // Files the movie loads are read beside it.
    tintara::movie::Player player(moviePath.parent_path());
    player.setDeviceFonts(false);
    player.setAntialias(opts.antialias);
    player.setTraceHandler([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    });
    player.setScriptStoppedHandler([&](std::string_view reason) {
        std::fprintf(stderr, "swfplay: %s: warning: a script was stopped (%.*s)\n", opts.movie.c_str(),
                     static_cast<int>(reason.size()), reason.data());
    });
    bool quit = false;
    player.setCommandHandler([&](const std::string& command, const std::string&) {
        if (command == "quit") quit = true;
    });

    if (!player.loadMovie(0, moviePath.string())) {
        std::fprintf(stderr, "swfplay: %s: %s\n", opts.movie.c_str(), player.lastError().c_str());
        return 1;
    }
    // A movie cut inside a tag plays the frames it has whole, with one warning.
    if (!player.lastWarning().empty())
        std::fprintf(stderr, "swfplay: %s: warning: %s\n", opts.movie.c_str(), player.lastWarning().c_str());
    // Loading ran frame 1.
    for (int f = 1; f < opts.frames && !quit; ++f) player.advanceFrame();
    std::fflush(stdout);

    if (!opts.png.empty()) {
        QSize size = opts.width > 0 ? QSize(opts.width, opts.height) : player.stageSize();
        QImage img = player.render(size);
        if (img.isNull() || !img.save(QString::fromStdString(opts.png), "PNG")) {
            std::fprintf(stderr, "swfplay: cannot write %s\n", opts.png.c_str());
            return 1;
        }
    }
    return 0;
}
