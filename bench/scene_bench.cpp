// Three 1024 x 1024 movies made with the SWF writer, every object moving every
// frame so that nothing drawn can be kept: many shapes (640 curved solid and
// outlined shapes), many bitmaps (200 rotating bitmap-filled squares over 8
// bitmaps) and gradients with filters (160 gradient shapes, 12 sprites under a
// drop shadow, a glow or a blur). Each is timed through Player::advanceFrame
// and Player::render, beside the reference player's time on the same movie
// with its canvas and its wgpu-webgl renderers when ../shared/peer is set up,
// with the ratio. Then how our time grows: with the picture's pixels (256² to
// 4096²) and with the number of shapes, each as a power-law exponent (1 is
// linear); and the time on one core against all of them.
//
//   scene_bench [--no-peer] [--frames N] [--profile SIZE]
// --profile times only the many-shapes movie at SIZE², for a profiler.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QThreadPool>

#include "movie/player.h"
#include "movie/swf/writer.h"
#include "peer_bench.h"

namespace swf = tintara::movie::swf;
using Clock = std::chrono::steady_clock;

namespace {

// The warm-up and the largest count --frames allows, 10 + 100, fit within the 120 frames of the
// movie. Raising either means raising kMovieFrames with it. Only the small sizes in scalingCurves
// ask for more, up to 400 frames, and so run past the last one.
constexpr int kStage = 1024, kMovieFrames = 120, kWarmup = 10;
int gFrames = 100;

enum class Scene { Shapes, Bitmaps, GradientsFilters };
const char* sceneName(Scene s) {
    switch (s) {
    case Scene::Shapes: return "many shapes";
    case Scene::Bitmaps: return "many bitmaps";
    default: return "gradients and filters";
    }
}

// Both ends are included: rnd(rng, 20, 60) takes the remainder by 41 and gives 20 to 60. hi must
// not be below lo, as hi = lo - 1 would divide by zero. The raw output of mt19937 is fixed by the
// standard, while the library's distributions are not, so the same seed gives the same numbers
// with every library.
int rnd(std::mt19937& rng, int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); }

// A closed blob of eight curves around the origin, radius in pixels.
swf::Shape blob(std::mt19937& rng, int radius, const swf::FillStyle& fill, bool outlined) {
    swf::Shape s;
    s.version = 3;
    s.fillStyles = {fill};
    swf::LineStyle line;
    // Drawn even when the shape gets no outline, so that the flag does not shift the random
    // numbers that follow. The width is in twips, 20 to a pixel, so lines are 1 to 3 pixels wide.
    line.width = std::uint16_t(rnd(rng, 20, 60));
    line.color = {20, 20, 20, 255};
    if (outlined) s.lineStyles = {line};
    // From pixels to twips. The furthest control point lies at r / cos(22.5°) * 1.2, about 1.3 r,
    // so bounds of 2 r hold the whole outline and its line.
    const int r = radius * 20;
    s.bounds = swf::Rect{-2 * r, 2 * r, -2 * r, 2 * r};
    swf::StyleChange start;
    start.moveTo = std::pair{r, 0};
    // Style indexes count from 1, and 0 stands for no style, which is how a blob without an
    // outline leaves its line out.
    start.fill1 = 1;
    start.line = outlined ? 1u : 0u;
    s.records.push_back(start);
    double px = r, py = 0;
    for (int k = 1; k <= 8; ++k) {
        // Each curve covers 45 degrees: a0 is the middle of its slice, where the control point
        // lies, and a1 its end. For k = 1 these are 22.5 and 45 degrees; k = 8 ends at 360, back
        // at the start.
        const double a0 = (k - 0.5) * M_PI / 4, a1 = k * M_PI / 4;
        // At r / cos(22.5°) the tangents of both end points meet, which gives nearly a circle. The
        // random factor of 0.8 to 1.2 dents or swells the curve: for r = 300 the control point
        // lies between about 260 and 390 twips from the centre.
        const double cr = r / std::cos(M_PI / 8) * (0.8 + 0.4 * rnd(rng, 0, 100) / 100.0);
        const double cx = cr * std::cos(a0), cy = cr * std::sin(a0);
        const double ax = r * std::cos(a1), ay = r * std::sin(a1);
        // Edges hold offsets, not positions: first from the pen to the control point, then from
        // the control point to the end of the curve.
        s.records.push_back(swf::CurvedEdge{int(std::lround(cx - px)), int(std::lround(cy - py)),
                                            int(std::lround(ax - cx)), int(std::lround(ay - cy))});
        px = std::lround(ax);
        py = std::lround(ay);
    }
    return s;
}

swf::FillStyle randomGradient(std::mt19937& rng) {
    swf::FillStyle fill;
    fill.type = rnd(rng, 0, 1) ? swf::FillType::LinearGradient : swf::FillType::RadialGradient;
    auto c = [&] { return std::uint8_t(rnd(rng, 0, 255)); };
    // The middle stop is slightly transparent, so these shapes have to be blended with what lies
    // beneath them.
    fill.gradient.records = {{0, {c(), c(), c(), 255}}, {128, {c(), c(), c(), 220}}, {255, {c(), c(), c(), 255}}};
    // A gradient is defined on a square 32768 units wide around the origin. This scale makes it
    // 3000 twips, or 150 pixels, wide, enough for the largest gradient blob with its radius of 70.
    fill.matrix.a = fill.matrix.d = 3000.0 / 32768;
    return fill;
}

// Returns 128 * 128 * 4 = 65536 bytes, row by row and fully opaque. The index changes the pattern:
// red climbs by i + 1 a pixel, so for i = 7 it wraps every 32 pixels, and green starts 40 higher
// for each bitmap.
std::vector<std::uint8_t> bitmapPixels(int i) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            rgba.insert(rgba.end(), {std::uint8_t((x * (i + 1)) & 255), std::uint8_t((y * 3 + i * 40) & 255),
                                     std::uint8_t((x ^ y) & 255), 255});
    return rgba;
}

// Positions are in stage pixels and angles in radians; spin, dx and dy are the change per frame.
struct Pose {
    double x, y, angle, spin, dx, dy;
};

// Works out the placement from the frame number alone, not from the previous frame, so no rounding
// error builds up over the movie.
swf::Matrix poseAt(const Pose& p, int frame, double scale = 1) {
    const double a = p.angle + p.spin * frame;
    swf::Matrix m;
    m.a = m.d = std::cos(a) * scale;
    m.b = std::sin(a) * scale;
    m.c = -m.b;
    // fmod keeps the sign of its argument, so four stage widths are added first to keep it
    // positive. The furthest an object goes left is 3 * 119 = 357 pixels. With x = 10, dx = -3 and
    // frame 10, fmod(4076, 1024) gives 1004: the object has come back in on the right.
    const double x = std::fmod(p.x + p.dx * frame + 4 * kStage, kStage), y = std::fmod(p.y + p.dy * frame + 4 * kStage, kStage);
    m.tx = std::int32_t(std::lround(x * 20));
    m.ty = std::int32_t(std::lround(y * 20));
    return m;
}

// The values in braces are evaluated from left to right, which fixes which random number goes to
// which field. As arguments of an ordinary call their order would be left to the compiler.
Pose randomPose(std::mt19937& rng) {
    return Pose{double(rnd(rng, 0, kStage)), double(rnd(rng, 0, kStage)), rnd(rng, 0, 359) * M_PI / 180,
                rnd(rng, -10, 10) * 0.01, rnd(rng, -3, 3) * 1.0, rnd(rng, -3, 3) * 1.0};
}

// A drop shadow, a glow or a double blur, by turns; the blur grows and shrinks from frame to frame.
std::vector<swf::Filter> filtersFor(int i, int frame) {
    // Runs from 4 to 9 and then starts again at 4. The index shifts the cycle, so neighbouring
    // sprites have different blurs in the same frame.
    const double blur = 4 + (i + frame) % 6;
    std::vector<swf::Filter> out;
    if (i % 3 == 0) {
        swf::DropShadowFilter f;
        f.color = {0, 0, 0, 160};
        f.blurX = f.blurY = blur;
        f.distance = 6;
        out.emplace_back(f);
    } else if (i % 3 == 1) {
        swf::GlowFilter f;
        f.color = {255, 220, 0, 255};
        f.blurX = f.blurY = blur;
        out.emplace_back(f);
    } else {
        swf::BlurFilter f;
        f.blurX = f.blurY = blur;
        f.passes = 2;
        out.emplace_back(f);
    }
    return out;
}

// Every object is placed on frame 1 and moved on each later frame.
std::vector<std::uint8_t> sceneMovie(Scene scene, int count) {
    // The fixed seed makes every run time the same movie. Shapes draw their numbers one after
    // another, so the 160-shape movie of scalingCurves holds the same objects as the first 160 of
    // the larger ones.
    std::mt19937 rng(4321);
    swf::MovieWriter w(swf::MovieOptions{.stage = {0, kStage * 20, 0, kStage * 20}, .compressed = true});
    std::vector<Pose> poses;
    std::vector<std::uint16_t> ids;
    std::vector<int> filtered;  // indexes of the objects under a filter
    // Ids below 20 are left to the bitmaps, which take 1 to 8. Shapes count up from here, and the
    // sprites follow the last shape.
    constexpr std::uint16_t kFirst = 20;
    if (scene == Scene::Bitmaps) {
        for (int b = 0; b < 8; ++b) w.defineBitmapRgba(std::uint16_t(b + 1), 128, 128, bitmapPixels(b));
        for (int i = 0; i < count; ++i) {
            const int side = rnd(rng, 40, 120);
            const double s = side / 128.0;
            swf::Shape sh = swf::rectangleShape(swf::Rect{0, side * 20, 0, side * 20}, {0, 0, 0, 255});
            // The matrix takes bitmap pixels to twips so that one copy just covers the square: for
            // side = 64, s is 0.5, a bitmap pixel is 10 twips and 128 of them make 1280 = 64 * 20.
            sh.fillStyles = {swf::bitmapFill(std::uint16_t(i % 8 + 1), swf::Matrix{20 * s, 0, 0, 20 * s, 0, 0},
                                             i % 2 ? swf::FillType::ClippedBitmap : swf::FillType::RepeatingBitmap)};
            w.defineShape(std::uint16_t(kFirst + i), sh);
            ids.push_back(std::uint16_t(kFirst + i));
            poses.push_back(randomPose(rng));
        }
    } else {
        for (int i = 0; i < count; ++i) {
            const bool gradient = scene == Scene::GradientsFilters;
            const swf::FillStyle fill =
                gradient ? randomGradient(rng)
                         : swf::solidFill({std::uint8_t(rnd(rng, 0, 255)), std::uint8_t(rnd(rng, 0, 255)),
                                           std::uint8_t(rnd(rng, 0, 255)), std::uint8_t(rnd(rng, 128, 255))});
            const std::uint16_t id = std::uint16_t(kFirst + i);
            w.defineShape(id, blob(rng, rnd(rng, 15, gradient ? 70 : 40), fill, !gradient && i % 4 == 0));
            ids.push_back(id);
            poses.push_back(randomPose(rng));
        }
        if (scene == Scene::GradientsFilters) {
            // Twelve sprites of four shapes each, under filters.
            for (int k = 0; k < 12; ++k) {
                const std::uint16_t sprite = std::uint16_t(kFirst + count + k);
                w.defineSprite(sprite, [&](swf::SpriteWriter& s) {
                    for (int j = 0; j < 4; ++j) {
                        // The remainder keeps the index below count, so a sprite holds only plain
                        // shapes and never another sprite or itself.
                        swf::PlaceObject p = swf::placement(std::uint16_t(j + 1), ids[std::size_t((k * 4 + j) % count)]);
                        p.matrix = swf::Matrix{.tx = (j % 2) * 1200, .ty = (j / 2) * 1200};
                        s.place(p);
                    }
                    s.showFrame();
                });
                // Must come before the push below: the size of ids is then the index the sprite is
                // about to get, 160 for the first one at the default count.
                filtered.push_back(int(ids.size()));
                ids.push_back(sprite);
                poses.push_back(randomPose(rng));
            }
        }
    }
    for (int frame = 0; frame < kMovieFrames; ++frame) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            swf::PlaceObject p = swf::placement(std::uint16_t(i + 1), ids[i]);
            // Filters can only be carried by the third version of the tag.
            p.version = 3;
            if (frame > 0) {
                // A move without a character id changes the object already at that depth instead
                // of placing a new one.
                p.characterId.reset();
                p.move = true;
            }
            p.matrix = poseAt(poses[i], frame);
            const auto f = std::find(filtered.begin(), filtered.end(), int(i));
            // Counts by place among the filtered objects and not by i, so the twelve sprites share
            // the three filters evenly, four each.
            if (f != filtered.end()) p.filters = filtersFor(int(f - filtered.begin()), frame);
            w.place(p);
        }
        w.showFrame();
    }
    return w.finish();
}

int defaultCount(Scene s) { return s == Scene::Shapes ? 640 : s == Scene::Bitmaps ? 200 : 160; }

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Milliseconds per frame (advance and render) of `frames` frames after a warm-up, at size² pixels.
double timeInEngine(const std::vector<std::uint8_t>& movie, int size, int frames) {
    // A new player for each timing, so nothing cached by one run speeds up the next.
    tintara::movie::Player player(std::filesystem::temp_directory_path());
    if (!player.loadMovieBytes(0, movie)) {
        std::fprintf(stderr, "scene_bench: the movie did not load: %s\n", player.lastError().c_str());
        std::exit(1);
    }
    for (int n = 0; n < kWarmup; ++n) {
        player.advanceFrame();
        player.render(QSize(size, size));
    }
    // Loading and the warm-up lie outside the clock, so work done only once is not spread over the
    // frames.
    const auto start = Clock::now();
    for (int n = 0; n < frames; ++n) {
        player.advanceFrame();
        player.render(QSize(size, size));
    }
    return seconds(Clock::now() - start) / frames * 1e3;
}

// The exponent k of time = c * x^k that fits the points best (least squares on the logarithms).
double growthExponent(const std::vector<double>& x, const std::vector<double>& t) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = double(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double lx = std::log(x[i]), ly = std::log(t[i]);
        sx += lx;
        sy += ly;
        sxx += lx * lx;
        sxy += lx * ly;
    }
    // The slope of the fitted line. It needs at least two different x and positive values
    // throughout. Times of 3 and 12 at x = 1 and 2 give log 4 / log 2 = 2.
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void sideBySide(bool withPeer) {
    std::printf("side by side at %dx%d, %d frames (ms per frame; ratio = reference / ours, above 1 is faster):\n",
                kStage, kStage, gFrames);
    for (Scene s : {Scene::Shapes, Scene::Bitmaps, Scene::GradientsFilters}) {
        const auto movie = sceneMovie(s, defaultCount(s));
        const double ours = timeInEngine(movie, kStage, gFrames);
        std::printf("  %-22s ours %8.3f", sceneName(s), ours);
        if (withPeer) {
            for (const char* renderer : {"canvas", "wgpu-webgl"}) {
                const PeerTiming p = peerBench(movie, "scene", gFrames, renderer);
                // A negative time means there was no measurement; the reason is printed in its
                // place.
                if (p.perFrameMs < 0)
                    std::printf("  %s: %s", renderer, p.problem.c_str());
                else
                    std::printf("  | %s %8.3f  ratio %.2f", renderer, p.perFrameMs, p.perFrameMs / ours);
            }
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

void scalingCurves() {
    const auto movie = sceneMovie(Scene::Shapes, defaultCount(Scene::Shapes));
    std::printf("many shapes, time against pixels:\n");
    std::vector<double> pixels, times;
    for (int size : {256, 512, 1024, 2048, 4096}) {
        // Frames go down as pixels go up, to keep the runs of similar length: with gFrames at 100,
        // 2048² gets 25 and 4096² the minimum of 8. The cap of four times gFrames below holds 256²
        // to 400 instead of 1600, and wins over the minimum when gFrames is 1.
        const int frames = std::max(8, int(gFrames * 1024.0 * 1024.0 / (double(size) * size)));
        const double ms = timeInEngine(movie, size, std::min(frames, gFrames * 4));
        pixels.push_back(double(size) * size);
        times.push_back(ms);
        std::printf("  %4d x %-4d %9.3f ms  %6.2f ns a pixel\n", size, size, ms, ms * 1e6 / (double(size) * size));
        std::fflush(stdout);
    }
    std::printf("  exponent of time in pixels: %.2f (1 = linear)\n", growthExponent(pixels, times));
    std::printf("many shapes, time against shapes at %dx%d:\n", kStage, kStage);
    std::vector<double> counts, ctimes;
    for (int count : {160, 320, 640, 1280}) {
        const double ms = timeInEngine(sceneMovie(Scene::Shapes, count), kStage, gFrames);
        counts.push_back(count);
        ctimes.push_back(ms);
        std::printf("  %5d shapes %9.3f ms  %6.3f ms a hundred\n", count, ms, ms * 100 / count);
        std::fflush(stdout);
    }
    std::printf("  exponent of time in shapes: %.2f (1 = linear)\n", growthExponent(counts, ctimes));
}

// Every thread of the process (the engine's render thread of Qt's pool among them) onto `cpus`.
void holdProcessTo(const cpu_set_t& cpus) {
    // Linux keeps affinity per thread, and a new thread inherits it from the one that starts it,
    // so this also covers threads started later by those listed here.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        sched_setaffinity(pid_t(std::atoi(task.path().filename().c_str())), sizeof cpus, &cpus);
}

// The same scenes with the process held to one core, then on all of them.
void coreScaling() {
    cpu_set_t all;
    CPU_ZERO(&all);
    // Takes the cores this thread may use at the start, so a limit set from outside is respected
    // and put back after each single-core run.
    if (sched_getaffinity(0, sizeof all, &all) != 0) return;
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &all)) ++first;
    std::printf("one core against all %d (ms per frame at %dx%d):\n", CPU_COUNT(&all), kStage, kStage);
    for (Scene s : {Scene::Shapes, Scene::Bitmaps, Scene::GradientsFilters}) {
        const auto movie = sceneMovie(s, defaultCount(s));
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        holdProcessTo(one);
        // Kept so that the run on all cores gets the pool's own limit back. Without a limit of 1
        // for the single run, several pool threads would take turns on the one core.
        const int threads = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        const double single = timeInEngine(movie, kStage, gFrames);
        holdProcessTo(all);
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        const double many = timeInEngine(movie, kStage, gFrames);
        std::printf("  %-22s one core %8.3f  all %8.3f  speed-up %.2f\n", sceneName(s), single, many, single / many);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is built, which is when Qt picks its platform. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bool withPeer = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-peer") == 0) withPeer = false;
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) gFrames = std::clamp(std::atoi(argv[++i]), 1, 100);
        // Runs as soon as it is read, so --frames counts only when it comes first: --frames 20
        // --profile 512 times 20 frames, the other order 100.
        if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc) {
            const int size = std::clamp(std::atoi(argv[++i]), 16, 8192);
            const auto movie = sceneMovie(Scene::Shapes, defaultCount(Scene::Shapes));
            std::printf("many shapes at %dx%d: %.3f ms per frame\n", size, size, timeInEngine(movie, size, gFrames));
            return 0;
        }
    }
    sideBySide(withPeer);
    scalingCurves();
    coreScaling();
    return 0;
}
