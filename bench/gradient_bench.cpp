// The gradient renderer: one Draw of 256 x 256 at the axis and diagonal angles,
// as a ratio against filling the same picture with one colour in the same run;
// and the gradient dialog's whole handling of a new direction (both drawings,
// the commit and the settings write), which has to stay under 2 ms at the
// median so that dragging the direction bar keeps up with the mouse.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gradient/gradient_dialog.h"
#include "gradient/gradient_renderer.h"
#include "gradient/picture_box.h"
#include "gradient/random_source.h"
#include "platform/qt_platform.h"
#include "platform/settings_store.h"

namespace {

using namespace tintara;

constexpr int kSide = 256;

platform::QtPlatform& thePlatform() {
    static platform::QtPlatform p;
    return p;
}

void BM_Fill(benchmark::State& state) {
    gradient::PictureBox box(false);
    box.resize(kSide, kSide);
    QImage& image = box.image();
    int colour = 0;
    for (auto _ : state) {
        image.fill(QColor::fromRgb(QRgb(colour++ & 0xFFFFFF)));
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Draw(benchmark::State& state) {
    gradient::clsGradient gradient(thePlatform());
    gradient.setColor1(0x0000FF);
    gradient.setColor2(0xFF0000);
    gradient.setAngle(float(state.range(0)));
    gradient::PictureBox box(false);
    box.resize(kSide, kSide);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gradient.Draw(box));
        benchmark::DoNotOptimize(box.image().constBits());
    }
}

void BM_PositionChanged(benchmark::State& state) {
    platform::SettingsStore settings(QStringLiteral("gradient_bench"));
    gradient::GradientDialog dialog({.platform = thePlatform(),
                                     .settings = settings,
                                     .chooseColour = {},
                                     .applyTo = {},
                                     .random = std::make_unique<gradient::ClockRandomSource>()},
                                    nullptr);
    QScrollBar* bar = dialog.directionBar();
    // Positions one apart, as a drag of the thumb gives them; the diagonals cost most.
    int position = 40;
    for (auto _ : state) {
        position = position == 50 ? 40 : position + 1;
        bar->setValue(position);
    }
}

// A drag of the thumb: every move redraws the preview and the hidden picture;
// the commit and the settings write wait for the end of the drag.
void BM_DragMove(benchmark::State& state) {
    platform::SettingsStore settings(QStringLiteral("gradient_bench"));
    gradient::GradientDialog dialog({.platform = thePlatform(),
                                     .settings = settings,
                                     .chooseColour = {},
                                     .applyTo = {},
                                     .random = std::make_unique<gradient::ClockRandomSource>()},
                                    nullptr);
    QScrollBar* bar = dialog.directionBar();
    bar->setSliderDown(true);
    int position = 40;
    for (auto _ : state) {
        position = position == 50 ? 40 : position + 1;
        bar->setSliderPosition(position);
    }
    bar->setSliderDown(false);
}

BENCHMARK(BM_Fill)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Draw)->Arg(0)->Arg(90)->Arg(45)->Arg(315)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PositionChanged)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);


}  // namespace

int main(int argc, char** argv) {
    // No window is shown; the settings go to a folder of this run only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double fill = reporter.medians["BM_Fill"];
    if (fill > 0) {
        for (int angle : {0, 90, 45, 315}) {
            const double draw = reporter.medians["BM_Draw/" + std::to_string(angle)];
            if (draw > 0) std::printf("Draw 256 x 256 at %3d / one-colour fill: %.1f\n", angle, draw / fill);
        }
    }
    // The settings store flushes its file at every write; the flush's wait for
    // the disk is in the wall time, not in the time on the core.
    for (const char* name : {"BM_PositionChanged", "BM_DragMove"}) {
        const double wall = reporter.medians[name], cpu = reporter.cpuMedians[name];
        if (wall > 0)
            std::printf("%s: %.3f ms on the core, %.3f ms wall, at the median (target < 2 ms)\n",
                        std::strcmp(name, "BM_DragMove") == 0 ? "one move of a drag" : "position-changed handling",
                        cpu / 1000.0, wall / 1000.0);
    }
    benchmark::Shutdown();
    return 0;
}
