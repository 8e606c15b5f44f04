// Dragging an effects bar: 100 consecutive values of the overall blur, then of
// the brightness, then of the shading blur, each written into the main player
// as the effects dialog writes it, over a 1024 x 1024 template (compiled by the
// template compiler, with a shading clip) under the effects movie. Each sample
// is the time from the write to the finished frame: the write, the frame in
// which the effects movie applies it, and the picture rendered at full size.
// Prints the median per bar, for the first drag of the run and for a second
// one, against one frame-buffer copy in the same run (the machines are shared
// and noisy, so only the ratio means much); the target is a median within 30
// copies, about one display frame here.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "effects/effect_values.h"
#include "effects/effects_movie_bytes.h"
#include "frame_buffer_copy.h"
#include "movie/player.h"
#include "movie_builder.h"
#include "platform/player_widget.h"
#include "template_source.h"

namespace kovamake = tintara::kovamake;
using tintara::effects::Effect;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSize = 1024;
constexpr int kValues = 100;

kovamake::Region rect(double x, double y, double w, double h) {
    kovamake::Region r;
    r.x = x, r.y = y, r.width = w, r.height = h;
    return r;
}

kovamake::LayerSource shape(kovamake::Region region, kovamake::Rgb colour) {
    kovamake::LayerSource l;
    l.region = region;
    l.colour = colour;
    return l;
}

// A photo-like picture for the image layer: smooth gradients and fine detail.
std::filesystem::path writePicture(const QTemporaryDir& dir) {
    QImage picture(768, 512, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x / 3) & 255, (y / 2) & 255, ((x ^ y) * 7) & 255));
    const QString path = dir.filePath("weave.png");
    picture.save(path);
    return path.toStdString();
}

// A template as a designer makes one: a background, colour regions of each
// outline, a picture and a shading overlay over the lower part.
std::vector<std::uint8_t> benchTemplate(const QTemporaryDir& dir) {
    kovamake::TemplateSource source;
    source.descriptionFile = dir.filePath("template.toml").toStdString();
    source.width = source.height = kSize;
    source.variables = {{"templatecodeversion", "2"}, {"title", "Bench"}};
    kovamake::PartSource part;
    part.name = "Front";
    part.size = "1024x1024";
    part.layers.push_back(shape(rect(0, 0, kSize, kSize), {0xED, 0xE7, 0xDC}));
    for (int i = 0; i < 12; ++i) {
        kovamake::LayerSource region = shape(rect(40 + 70 * i, 60 + 40 * i, 300, 220), {0x6B, 0x42, 0x26});
        region.kind = kovamake::LayerSource::Kind::Colour;
        region.variable = "colour" + std::to_string(i);
        region.defaultColour = {std::uint8_t(20 * i), 0x80, std::uint8_t(250 - 20 * i)};
        if (i % 3 == 1) region.region.form = kovamake::Region::Form::Ellipse;
        if (i % 3 == 2) {
            region.region.form = kovamake::Region::Form::Polygon;
            const double x = region.region.x, y = region.region.y;
            region.region.points = {{x, y}, {x + 300, y + 40}, {x + 220, y + 220}, {x + 30, y + 180}};
        }
        part.layers.push_back(region);
    }
    kovamake::LayerSource image = shape(rect(128, 256, 768, 512), {});
    image.kind = kovamake::LayerSource::Kind::Image;
    image.file = writePicture(dir);
    part.layers.push_back(image);
    source.parts.push_back(part);
    kovamake::ShadingSource shading;
    shading.region = rect(0, 640, kSize, 384);
    shading.opacity = 35;
    source.shading = shading;
    return kovamake::buildTemplateMovie(source);
}

QString writeFile(const QTemporaryDir& dir, const char* name, const std::vector<std::uint8_t>& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    std::ofstream(path.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               long(bytes.size()));
    return path;
}

struct Series {
    const char* name;
    Effect effect;
    int first;  // values first .. first + 99, as a drag across the bar gives them
};

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Write, frame, picture: what the user waits for after each movement of the bar.
std::vector<double> drag(tintara::platform::PlayerWidget& widget, const Series& s, QImage& shown) {
    std::vector<double> times;
    for (int i = 0; i < kValues; ++i) {
        const auto t0 = Clock::now();
        if (!tintara::effects::writeEffect(widget, s.effect, s.first + i)) {
            std::fprintf(stderr, "effects_bench: the player refused %s %d\n", s.name, s.first + i);
            std::exit(1);
        }
        widget.player().advanceFrame();
        shown = widget.player().render(QSize(kSize, kSize));
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    tintara::effects::writeEffect(widget, s.effect, tintara::effects::effectRange(s.effect).neutral);
    widget.player().advanceFrame();
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::string saveTo;  // --save PREFIX: the template movie and the last picture, to look at
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--save") saveTo = argv[i + 1];
    QTemporaryDir dir;
    const std::vector<std::uint8_t> movie = benchTemplate(dir);
    const QString templateFile = writeFile(dir, "bench.swf", movie);
    if (!saveTo.empty())
        std::ofstream(saveTo + ".swf", std::ios::binary).write(reinterpret_cast<const char*>(movie.data()),
                                                                long(movie.size()));
    const QString effectsFile = writeFile(dir, "KOVAEffects.swf", tintara::effects::effectsMovieBytes());

    tintara::platform::PlayerWidget widget;
    widget.setBaseFolder(dir.path());
    widget.setScale(tintara::platform::PlayerWidget::Scale::ExactFit);
    widget.setBackground(QStringLiteral("000000"));
    if (!widget.loadMovie(0, templateFile) || !widget.loadMovie(100, effectsFile)) {
        std::fprintf(stderr, "effects_bench: the movies did not load: %s\n", widget.player().lastError().c_str());
        return 1;
    }
    widget.player().advanceFrame();
    QImage shown = widget.player().render(QSize(kSize, kSize));  // warm: bitmaps decoded, shapes compiled

    std::printf("effects_bench: %d values per bar on a %dx%d template with a shading clip, write to finished frame\n",
                kValues, kSize, kSize);
    const Series series[] = {{"blur", Effect::Blur, 1},
                             {"brightness", Effect::Brightness, -50},
                             {"shading blur", Effect::ShadingBlur, 1}};
    for (const Series& s : series) {
        // The first drag of a run also fills the renderer's caches and pools.
        const std::vector<double> first = drag(widget, s, shown);
        const std::vector<double> again = drag(widget, s, shown);
        const double copy = frameBufferCopy(kSize);
        std::printf("%s (one frame-buffer copy %.3f ms):\n", s.name, copy * 1e3);
        for (const auto& [label, times] : {std::pair{"first drag", &first}, std::pair{"drag again", &again}}) {
            const double m = median(*times), worst = *std::max_element(times->begin(), times->end());
            std::printf("  %s: median %.3f ms, slowest %.3f ms; ratio %.1f copies per value (target <= 30)\n", label,
                        m * 1e3, worst * 1e3, m / copy);
        }
    }
    if (!saveTo.empty()) shown.save(QString::fromStdString(saveTo + ".png"));
    return 0;
}
