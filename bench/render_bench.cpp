// Renders 100 frames of a 1024 x 1024 movie (200 shapes, 4 bitmaps, a blur)
// through the engine: a movie made with the SWF writer, played by Player and
// drawn by Player::render. Prints the time per frame against one plain copy of
// the frame buffer measured in the same run (the machines are shared and
// noisy, so only the ratio means much), and the same movie's time per frame in
// the reference player when ../shared/peer is set up.
//
// Two scenes: "effects" is the case the target is for, a still picture under
// an effect that changes every frame (the blur amount and a multiply strip's
// colour, as while the user drags an effects bar); "moving" also moves every
// shape every frame, so nothing drawn can be kept between frames.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <QGuiApplication>

#include "frame_buffer_copy.h"
#include "peer_bench.h"
#include "movie/player.h"
#include "movie/swf/writer.h"

namespace swf = tintara::movie::swf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kMovieFrames = 100;
int kFrames = kMovieFrames;  // frames measured; --frames N for a shorter run under a profiler
constexpr int kSize = 1024, kShapes = 200, kBitmaps = 4, kBlurred = 20;
constexpr std::uint16_t kFirstShape = 10, kStrip = 250, kBlurSprite = 300;
constexpr std::uint16_t kStripDepth = 1000, kBlurDepth = 999;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::vector<std::uint8_t> bitmapPixels(int i) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            rgba.insert(rgba.end(), {std::uint8_t((x * (i + 1)) & 255), std::uint8_t((y * 3) & 255),
                                     std::uint8_t((x ^ y) & 255), 255});
    return rgba;
}

swf::Shape randomShape(std::mt19937& rng, int index) {
    auto r = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };
    swf::Shape s;
    s.version = 3;
    swf::FillStyle fill;
    const int kind = index < kBitmaps ? 3 : r(0, 2);
    if (kind == 0) {
        fill = swf::solidFill({std::uint8_t(r(0, 255)), std::uint8_t(r(0, 255)), std::uint8_t(r(0, 255)),
                               std::uint8_t(r(128, 255))});
    } else if (kind == 1) {
        fill.type = r(0, 1) ? swf::FillType::LinearGradient : swf::FillType::RadialGradient;
        fill.gradient.records = {{0, {255, 0, 0, 255}}, {128, {0, 255, 0, 200}}, {255, {0, 0, 255, 255}}};
        fill.matrix.a = fill.matrix.d = 2000.0 / 32768;
    } else if (kind == 2) {
        fill = swf::solidFill({0, 0, 0, 255});
    } else {
        fill = swf::bitmapFill(std::uint16_t(index + 1), swf::Matrix{20, 0, 0, 20, -2560, -2560},
                               swf::FillType::ClippedBitmap);
    }
    s.fillStyles = {fill};
    swf::LineStyle line;
    line.width = std::uint16_t(r(0, 60));
    line.color = {20, 20, 20, 255};
    s.lineStyles = {line};
    // A rounded blob: eight curves around the origin, radius 40..120 pixels.
    const int radius = (index < kBitmaps ? 128 : r(40, 120)) * 20;
    s.bounds = swf::Rect{-2 * radius, 2 * radius, -2 * radius, 2 * radius};
    swf::StyleChange start;
    start.moveTo = std::pair{radius, 0};
    start.fill1 = 1;
    start.line = kind == 2 ? 1u : 0u;
    s.records.push_back(start);
    double px = radius, py = 0;
    for (int k = 1; k <= 8; ++k) {
        const double a0 = (k - 0.5) * M_PI / 4, a1 = k * M_PI / 4;
        const double cr = radius / std::cos(M_PI / 8) * (index < kBitmaps ? 1 : 0.8 + 0.4 * (rng() % 100) / 100.0);
        const double cx = cr * std::cos(a0), cy = cr * std::sin(a0);
        const double ax = radius * std::cos(a1), ay = radius * std::sin(a1);
        s.records.push_back(swf::CurvedEdge{int(std::lround(cx - px)), int(std::lround(cy - py)),
                                            int(std::lround(ax - cx)), int(std::lround(ay - cy))});
        px = std::lround(ax);
        py = std::lround(ay);
    }
    return s;
}

struct Pose {
    double x, y, angle, speed;  // pixels, radians, radians per frame
};

swf::Matrix poseMatrix(const Pose& p, int frame, double scale = 1) {
    const double a = p.angle + p.speed * frame;
    swf::Matrix m;
    m.a = std::cos(a) * scale;
    m.b = std::sin(a) * scale;
    m.c = -std::sin(a) * scale;
    m.d = std::cos(a) * scale;
    m.tx = std::int32_t(std::lround(p.x * 20));
    m.ty = std::int32_t(std::lround(p.y * 20));
    return m;
}

swf::PlaceObject blurPlacement(int frame, bool first) {
    swf::PlaceObject p;
    p.version = 3;
    p.depth = kBlurDepth;
    if (first) {
        p.characterId = kBlurSprite;
        p.matrix = swf::Matrix{.tx = 256 * 20, .ty = 256 * 20};
    } else {
        p.move = true;
    }
    swf::BlurFilter blur;
    blur.blurX = blur.blurY = 4 + frame % 8;
    blur.passes = 2;
    p.filters = std::vector<swf::Filter>{blur};
    return p;
}

swf::PlaceObject stripPlacement(int frame, bool first) {
    swf::PlaceObject p;
    p.version = 3;
    p.depth = kStripDepth;
    if (first) {
        p.characterId = kStrip;
        p.blendMode = swf::BlendMode::Multiply;
    } else {
        p.move = true;
    }
    swf::ColorTransform cx;
    cx.rMul = cx.gMul = cx.bMul = std::int16_t(128 + frame);
    p.colorTransform = cx;
    return p;
}

// The movie: shapes 0..19 (the four bitmap fills among them) inside a blurred
// sprite, the other 180 on the root, a multiply strip over all of it.
std::vector<std::uint8_t> benchMovie(bool moving) {
    std::mt19937 rng(1234);
    swf::MovieWriter w(swf::MovieOptions{.stage = {0, kSize * 20, 0, kSize * 20}, .compressed = true});
    for (int i = 0; i < kBitmaps; ++i) {
        const auto pixels = bitmapPixels(i);
        w.defineBitmapRgba(std::uint16_t(i + 1), 256, 256, pixels);
    }
    std::vector<Pose> poses;
    for (int i = 0; i < kShapes; ++i) {
        w.defineShape(std::uint16_t(kFirstShape + i), randomShape(rng, i));
        poses.push_back(Pose{double(rng() % kSize), double(rng() % kSize), (rng() % 360) * M_PI / 180,
                             ((rng() % 21) - 10) * 0.01});
    }
    w.defineShape(kStrip, swf::rectangleShape(swf::Rect{0, kSize * 20, 400 * 20, 600 * 20}, {200, 200, 200, 255}));
    w.defineSprite(kBlurSprite, [&](swf::SpriteWriter& s) {
        for (int i = 0; i < kBlurred; ++i) {
            swf::PlaceObject p = swf::placement(std::uint16_t(i + 1), std::uint16_t(kFirstShape + i));
            Pose half = poses[std::size_t(i)];
            half.x /= 2;
            half.y /= 2;
            p.matrix = poseMatrix(half, 0);
            s.place(p);
        }
        s.showFrame();
    });
    for (int frame = 0; frame < kMovieFrames; ++frame) {
        for (int i = kBlurred; i < kShapes; ++i) {
            if (frame > 0 && !moving) break;
            swf::PlaceObject p = swf::placement(std::uint16_t(i + 1), std::uint16_t(kFirstShape + i));
            if (frame > 0) {
                p.characterId.reset();
                p.move = true;
            }
            p.matrix = poseMatrix(poses[std::size_t(i)], frame);
            w.place(p);
        }
        w.place(blurPlacement(frame, frame == 0));
        w.place(stripPlacement(frame, frame == 0));
        w.showFrame();
    }
    return w.finish();
}

struct Timing {
    double perFrame = 0, advance = 0, render = 0;
};

Timing playInEngine(const std::vector<std::uint8_t>& movie, QImage* last) {
    tintara::movie::Player player(std::filesystem::temp_directory_path());
    if (!player.loadMovieBytes(0, movie)) {
        std::fprintf(stderr, "render_bench: the movie did not load: %s\n", player.lastError().c_str());
        std::exit(1);
    }
    player.render(QSize(kSize, kSize));  // warm: bitmaps decoded, shapes compiled
    Timing t;
    const auto start = Clock::now();
    for (int n = 0; n < kFrames; ++n) {
        const auto t0 = Clock::now();
        player.advanceFrame();
        const auto t1 = Clock::now();
        *last = player.render(QSize(kSize, kSize));
        t.advance += seconds(t1 - t0);
        t.render += seconds(Clock::now() - t1);
    }
    t.perFrame = seconds(Clock::now() - start) / kFrames;
    t.advance /= kFrames;
    t.render /= kFrames;
    return t;
}

// Runs the movie in the reference player and prints its time per frame next to ours.
void playInPeer(const std::vector<std::uint8_t>& movie, const char* name, double oursMs) {
    const PeerTiming peer = peerBench(movie, std::string("render_bench_") + name, kFrames);
    if (peer.perFrameMs < 0) {
        std::printf("  reference player: skipped, %s\n", peer.problem.c_str());
        return;
    }
    std::printf("  reference player: %.3f ms per frame, %.3f ms with the picture synced (%s)\n", peer.perFrameMs,
                peer.syncedMs, peer.renderer.c_str());
    std::printf("  ours / reference: %.2f (synced %.2f)\n", oursMs / peer.perFrameMs,
                peer.syncedMs > 0 ? oursMs / peer.syncedMs : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // text layout needs one; the scenes have none, the engine may still ask
    bool withPeer = true;
    std::string saveTo;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-peer") == 0) withPeer = false;
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) kFrames = std::max(1, std::atoi(argv[++i]));
        if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) saveTo = argv[++i];  // the movies, to look at
    }
    std::printf("render_bench: %d frames of %dx%d, %d shapes, %d bitmaps, a blur, through Player::render\n", kFrames,
                kSize, kSize, kShapes, kBitmaps);
    for (const bool moving : {false, true}) {
        const char* name = moving ? "moving" : "effects";
        const auto movie = benchMovie(moving);
        if (!saveTo.empty())
            std::ofstream(saveTo + "_" + name + ".swf", std::ios::binary)
                .write(reinterpret_cast<const char*>(movie.data()), long(movie.size()));
        QImage last;
        const Timing t = playInEngine(movie, &last);
        const double copy = frameBufferCopy(kSize);
        last.save(QStringLiteral("render_bench_%1.png").arg(QLatin1String(name)));
        std::printf("%s scene:\n", name);
        std::printf("  time per frame: %.3f ms (advance %.3f ms, render %.3f ms)\n", t.perFrame * 1e3,
                    t.advance * 1e3, t.render * 1e3);
        std::printf("  one frame-buffer copy: %.3f ms\n", copy * 1e3);
        std::printf("  ratio: %.1f copies per frame%s\n", t.perFrame / copy, moving ? "" : " (target <= 30)");
        if (withPeer) playInPeer(movie, name, t.perFrame * 1e3);
    }
    return 0;
}
