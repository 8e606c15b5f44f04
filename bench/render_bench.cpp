// Renders 100 frames of a 1024 x 1024 scene (200 shapes, 4 bitmaps, a blur)
// with the renderer's API and prints the time per frame against one plain copy
// of the frame buffer measured in the same run (the machines are shared and
// noisy, so only the ratio means much). Until the display list can play a
// movie, the scene is built here directly.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "movie/render/bitmap_cache.h"
#include "movie/render/compiled_shape.h"
#include "movie/render/filters.h"
#include "movie/render/layer.h"
#include "movie/render/shape_painter.h"
#include "movie/swf/writer.h"

namespace render = tintara::movie::render;
namespace swf = tintara::movie::swf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSize = 1024, kFrames = 100, kShapes = 200, kBitmaps = 4;

// A few bitmaps for the fills, held as a source by id.
class Bitmaps : public render::BitmapSource {
public:
    Bitmaps() {
        for (int i = 0; i < kBitmaps; ++i) {
            QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgb((x * (i + 1)) & 255, (y * 3) & 255, (x ^ y) & 255);
            images_.push_back(image);
        }
    }
    const QImage* bitmap(std::uint16_t id) override {
        return id >= 1 && id <= images_.size() ? &images_[id - 1] : nullptr;
    }

private:
    std::vector<QImage> images_;
};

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

struct Placed {
    render::CompiledShape shape;
    double x, y, angle, speed;
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
    std::mt19937 rng(1234);
    std::vector<Placed> scene;
    for (int i = 0; i < kShapes; ++i)
        scene.push_back(Placed{render::compileShape(randomShape(rng, i)), double(rng() % kSize), double(rng() % kSize),
                               (rng() % 360) * M_PI / 180, ((rng() % 21) - 10) * 0.01});
    Bitmaps bitmaps;
    QImage frame(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    swf::BlurFilter blur;
    blur.blurX = blur.blurY = 8;
    blur.passes = 2;

    double shapeTime = 0, blurTime = 0;
    auto renderFrame = [&](int n) {
        const auto t0 = Clock::now();
        frame.fill(Qt::white);
        QPainter painter(&frame);
        render::DrawContext ctx;
        ctx.bitmaps = &bitmaps;
        // The first shapes (the bitmaps among them) go into a layer that is blurred.
        render::Layer layer = render::makeLayer(QRect(256, 256, 512, 512));
        QPainter layerPainter;
        render::beginLayerPainter(layerPainter, layer);
        for (std::size_t i = 0; i < scene.size(); ++i) {
            const Placed& p = scene[i];
            ctx.matrix = QTransform().translate(p.x, p.y).rotateRadians(p.angle + p.speed * n).scale(0.05, 0.05);
            if (i < 20) {
                ctx.matrix = QTransform().translate(256 + (p.x / 2), 256 + (p.y / 2)).rotateRadians(p.angle + p.speed * n).scale(0.05, 0.05);
                layerPainter.setWorldTransform(QTransform().translate(-layer.origin.x(), -layer.origin.y()));
                render::DrawContext lctx = ctx;
                lctx.matrix = ctx.matrix * QTransform::fromTranslate(-layer.origin.x(), -layer.origin.y());
                render::drawShape(layerPainter, p.shape, lctx);
            } else {
                render::drawShape(painter, p.shape, ctx);
            }
        }
        layerPainter.end();
        painter.end();
        const auto t1 = Clock::now();
        const render::Layer blurred = render::applyFilter(layer, blur);
        render::compositeLayer(frame, QPoint(0, 0), blurred, swf::BlendMode::Normal);
        shapeTime += seconds(t1 - t0);
        blurTime += seconds(Clock::now() - t1);
    };

    renderFrame(0);  // warm the caches (compiled paths, clipped bitmap regions)
    shapeTime = blurTime = 0;
    const auto start = Clock::now();
    for (int n = 1; n <= kFrames; ++n) renderFrame(n);
    const double perFrame = seconds(Clock::now() - start) / kFrames;

    // One plain copy of the frame buffer: the best of many, to keep the noise out.
    std::vector<std::uint8_t> src(std::size_t(kSize) * kSize * 4, 1), dst(src.size());
    double copy = 1e9;
    for (int i = 0; i < 200; ++i) {
        const auto t0 = Clock::now();
        std::memcpy(dst.data(), src.data(), src.size());
        copy = std::min(copy, seconds(Clock::now() - t0));
        src[std::size_t(i)] = dst[std::size_t(i) + 1];  // keep the copies from being folded away
    }
    frame.save(QStringLiteral("render_bench_last_frame.png"));
    std::printf("render_bench: %d frames of %dx%d, %d shapes, %d bitmaps, one blur\n", kFrames, kSize, kSize, kShapes,
                kBitmaps);
    std::printf("time per frame: %.3f ms\n", perFrame * 1e3);
    std::printf("  of which shapes %.3f ms, blur and composite %.3f ms\n", shapeTime / kFrames * 1e3,
                blurTime / kFrames * 1e3);
    std::printf("one frame-buffer copy: %.3f ms\n", copy * 1e3);
    std::printf("ratio: %.1f copies per frame (target <= 30)\n", perFrame / copy);
    return 0;
}
