// Times the drop shadow and the glow of a 1024 x 1024 layer (an opaque disc,
// quality 1 and 3), the work of a full redraw of a shadowed object, against one
// plain copy of the layer's pixels measured in the same run (the machines are
// shared and noisy, so only the ratio means much).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QGuiApplication>
#include <QPainter>

#include "movie/render/filters.h"
#include "movie/render/layer.h"

namespace render = tintara::movie::render;
namespace swf = tintara::movie::swf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSize = 1024, kRounds = 15;

render::Layer disc() {
    render::Layer layer = render::makeLayer(QRect(0, 0, kSize, kSize));
    QPainter p(&layer.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 80, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(64, 64, kSize - 128, kSize - 128));
    return layer;
}

template <typename Work>
double medianMs(Work work) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const render::Layer input = disc();
    std::vector<std::uint8_t> copy(std::size_t(input.image.sizeInBytes()));
    const double copyMs = medianMs([&] { std::memcpy(copy.data(), input.image.constBits(), copy.size()); });
    std::printf("filter_bench: %dx%d layer, median of %d\n  one copy of its pixels: %.3f ms\n", kSize, kSize, kRounds,
                copyMs);
    for (int passes : {1, 3}) {
        swf::DropShadowFilter shadow;
        shadow.color = {0, 0, 0, 200};
        shadow.blurX = shadow.blurY = 8;
        shadow.distance = 6;
        shadow.passes = passes;
        swf::GlowFilter glow;
        glow.color = {255, 255, 0, 255};
        glow.passes = passes;
        const double shadowMs = medianMs([&] { render::applyFilter(input, swf::Filter{shadow}, 1.0); });
        const double glowMs = medianMs([&] { render::applyFilter(input, swf::Filter{glow}, 1.0); });
        std::printf("  drop shadow, quality %d: %.3f ms, %.1f copies\n", passes, shadowMs, shadowMs / copyMs);
        std::printf("  glow, quality %d: %.3f ms, %.1f copies\n", passes, glowMs, glowMs / copyMs);
    }
    return 0;
}
