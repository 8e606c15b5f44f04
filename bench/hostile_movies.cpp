// Hostile movies, made with the SWF writer, and how the engine copes with them: for
// each movie of a folder, the worst frame time, the typical frame time after it (the
// movie plays on, its scripts disabled once stopped), whether a script was stopped,
// and the peak memory of the process that played it. A measurement, not a test.
//
//   hostile_movies write DIR             writes the movies (timers, nesting, counts, ...)
//   hostile_movies play DIR [--frames N] plays each for N frames (default 30), one process each
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace {

namespace fs = std::filesystem;
namespace swf = tintara::movie::swf;
using swf::Assembler;

// A two-frame movie: the script runs on frame 1 (each time round), frame 2 shows a shape.
std::vector<std::uint8_t> scriptMovie(const Assembler& script, const std::function<void(swf::MovieWriter&)>& more = {}) {
    swf::MovieWriter w({.version = 8, .stage = {0, 11000, 0, 8000}, .frameRate = 24});
    w.defineShape(1, swf::rectangleShape({0, 2000, 0, 2000}, {200, 40, 40, 255}));
    if (more) more(w);
    w.place(swf::placement(1, 1));
    w.doAction(script).showFrame();
    w.showFrame();
    return w.finish();
}

// for (i = 0; i < n; i++) body;  (i in a register)
Assembler loop(int n, const std::function<void(Assembler&)>& body) {
    Assembler a;
    const std::string top = a.newLabel(), done = a.newLabel();
    a.Push(0).StoreRegister(1).Pop().label(top);
    a.Push(swf::reg(1), n).Less2().Not().If(done);
    body(a);
    a.Push(swf::reg(1)).Increment().StoreRegister(1).Pop().Jump(top).label(done);
    return a;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> hostileMovies() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
    auto add = [&](const std::string& name, std::vector<std::uint8_t> bytes) { out.emplace_back(name + ".swf", std::move(bytes)); };

    Assembler runaway;  // for (;;) x++;
    runaway.label("top").Push("x", "x").GetVariable().Increment().SetVariable().Jump("top");
    add("runaway_loop", scriptMovie(runaway));

    Assembler timers;  // 120,000 setInterval(f, 1), each f counting
    timers.DefineFunction("f", {}, [](Assembler& b) { b.Push("n", "n").GetVariable().Increment().SetVariable(); });
    timers.raw(loop(120000, [](Assembler& a) { a.Push(1, "f").GetVariable().Push(2, "setInterval").CallFunction().Pop(); }).code());
    timers.Stop();
    add("timers", scriptMovie(timers));

    Assembler counts;  // for (;;) o.m(<a count of 1e15>) on a stack of two values
    counts.Push("o", 0, "Object").NewObject().SetVariable().label("top");
    counts.Push("x", "y", 1e15, "o").GetVariable().Push("m").CallMethod().Pop();
    counts.Push("x", "y", 1e15, "nothing").CallFunction().Pop().Jump("top");
    add("argument_counts", scriptMovie(counts));

    Assembler nested;  // 50,000 clips each inside the last, then idle frames
    nested.Push("c", "_root").GetVariable().SetVariable();
    nested.raw(loop(50000, [](Assembler& a) {
        a.Push("c", 1, "a", 2, "c").GetVariable().Push("createEmptyMovieClip").CallMethod().SetVariable();
    }).code());
    nested.Stop();
    add("script_nesting", scriptMovie(nested));

    add("timeline_nesting", [] {
        swf::MovieWriter w({.version = 8});
        w.defineSprite(2, [](swf::SpriteWriter& s) { s.place(swf::placement(1, 2)).showFrame(); });
        w.place(swf::placement(1, 2)).showFrame();
        return w.finish();
    }());

    Assembler protos;  // a chain of 200,000 prototypes, then endless lookups of a missing name
    protos.Push("p", 0, "Object").NewObject().SetVariable();
    protos.raw(loop(200000, [](Assembler& a) {
        a.Push("q", 0, "Object").NewObject().SetVariable();
        a.Push("q").GetVariable().Push("__proto__", "p").GetVariable().SetMember();
        a.Push("p", "q").GetVariable().SetVariable();
    }).code());
    protos.label("top").Push("p").GetVariable().Push("missing").GetMember().Pop().Jump("top");
    add("deep_prototypes", scriptMovie(protos));

    Assembler arrays;  // a.length = 1e9; endless a.join(), sort of a long array
    arrays.Push("a", 0).InitArray().SetVariable().Push("a").GetVariable().Push("length", 1e9).SetMember();
    arrays.Push("b", 0).InitArray().SetVariable();
    arrays.raw(loop(200000, [](Assembler& a) { a.Push(swf::reg(1), 1, "b").GetVariable().Push("push").CallMethod().Pop(); }).code());
    arrays.label("top").Push(0, "b").GetVariable().Push("sort").CallMethod().Pop();
    arrays.Push("", 1, "a").GetVariable().Push("join").CallMethod().Pop().Jump("top");
    add("huge_arrays", scriptMovie(arrays));

    Assembler strings;  // a string of 32 MB, copies kept past the heap cap, split into characters
    strings.Push("t", "x").SetVariable();
    strings.raw(loop(25, [](Assembler& a) { a.Push("t", "t").GetVariable().Push("t").GetVariable().StringAdd().SetVariable(); }).code());
    strings.Push("k", 0).InitArray().SetVariable();
    strings.raw(loop(40, [](Assembler& a) {
        a.Push("t").GetVariable().Push(swf::reg(1)).Add2().Push(1, "k").GetVariable().Push("push").CallMethod().Pop();
    }).code());
    strings.label("top").Push("", 1, "t").GetVariable().Push("split").CallMethod().Pop().Jump("top");
    add("huge_strings", scriptMovie(strings));

    Assembler pixels;  // a 2880 x 2880 BitmapData filled over and over
    pixels.Push(2880, 2880, 2, "flash").GetVariable().Push("display").GetMember().Push("BitmapData").NewMethod();
    pixels.Push("b").StackSwap().SetVariable();
    pixels.label("top").Push(0xFF0000, "b").GetVariable().Push("rectangle").GetMember().Push(2, "b").GetVariable();
    pixels.Push("fillRect").CallMethod().Pop().Jump("top");
    add("bitmap_loops", scriptMovie(pixels));

    add("huge_bitmap", [] {  // an 8000 x 8000 lossless bitmap of a few hundred bytes, shown 1:1
        swf::MovieWriter w({.version = 8, .compressed = true});
        std::vector<std::uint8_t> rgb(std::size_t(8000) * 8000 * 3, 0x55);
        w.defineBitmapRgb(1, 8000, 8000, rgb);
        swf::Shape s;
        s.version = 3;
        s.bounds = {0, 160000, 0, 160000};
        s.fillStyles = {swf::bitmapFill(1, {.a = 20, .d = 20})};
        s.records = swf::rectangleRecords(s.bounds, 1);
        w.defineShape(2, s);
        w.place(swf::placement(1, 2)).showFrame();
        w.showFrame();
        return w.finish();
    }());
    return out;
}

using Clock = std::chrono::steady_clock;

// Plays one movie; prints "worst_ms typical_ms stopped" on standard output.
int playOne(const fs::path& file, int frames) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tintara::movie::Player player(file.parent_path());
    bool stopped = false;
    player.setTraceHandler([](std::string_view) {});
    player.setScriptStoppedHandler([&](std::string_view) { stopped = true; });
    std::vector<double> ms;
    auto timed = [&](const std::function<void()>& step) {
        const auto t0 = Clock::now();
        step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    };
    bool loaded = false;
    timed([&] { loaded = player.loadMovieBytes(0, bytes); });
    if (!loaded) {
        std::printf("load failed: %s\n", player.lastError().c_str());
        return 1;
    }
    for (int f = 1; f < frames; ++f) timed([&] {
            player.advanceFrame();
            player.render(QSize(550, 400));
        });
    std::vector<double> after(ms.begin() + std::ptrdiff_t(std::distance(ms.begin(), std::max_element(ms.begin(), ms.end()))) + 1, ms.end());
    std::sort(after.begin(), after.end());
    const double typical = after.empty() ? 0 : after[after.size() / 2];
    std::printf("%.1f %.1f %s\n", *std::max_element(ms.begin(), ms.end()), typical, stopped ? "yes" : "no");
    return 0;
}

int playFolder(const fs::path& self, const fs::path& dir, int frames) {
    std::vector<fs::path> movies;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".swf") movies.push_back(e.path());
    std::sort(movies.begin(), movies.end());
    std::printf("%-20s %12s %12s %8s %10s\n", "movie", "worst ms", "after ms", "stopped", "peak MB");
    for (const auto& movie : movies) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return 1;
        const pid_t child = fork();
        if (child == 0) {
            dup2(pipeFds[1], 1);
            close(pipeFds[0]);
            const std::string n = std::to_string(frames);
            execl(self.c_str(), self.c_str(), "one", movie.c_str(), n.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        std::string line;
        char buf[256];
        for (ssize_t r; (r = read(pipeFds[0], buf, sizeof buf)) > 0;) line.append(buf, std::size_t(r));
        close(pipeFds[0]);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        double worst = 0, after = 0;
        char stopped[8] = "?";
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                        std::sscanf(line.c_str(), "%lf %lf %7s", &worst, &after, stopped) == 3;
        if (!ok) {
            std::printf("%-20s failed (status %d): %s\n", movie.stem().c_str(), status, line.c_str());
            continue;
        }
        std::printf("%-20s %12.1f %12.1f %8s %10.1f\n", movie.stem().c_str(), worst, after, stopped,
                    double(usage.ru_maxrss) / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: hostile_movies write DIR | hostile_movies play DIR [--frames N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    const fs::path dir = argv[2];
    if (command == "write") {
        fs::create_directories(dir);
        for (const auto& [name, bytes] : hostileMovies())
            std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return 0;
    }
    if (command == "one" && argc == 4) return playOne(dir, std::atoi(argv[3]));
    if (command == "play") {
        int frames = 30;
        if (argc == 5 && std::strcmp(argv[3], "--frames") == 0) frames = std::atoi(argv[4]);
        else if (argc != 3) return usage();
        return playFolder(fs::canonical("/proc/self/exe"), dir, frames);
    }
    return usage();
}
