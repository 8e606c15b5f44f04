// A camera-size photo picked for an image part until the part shows it: the import
// (reading the 6000 x 4000 JPEG, the 24-bit buffer, the working JPEG) and the sample
// sofa's slot loading, scaling and drawing it. Against one decoding of the same photo
// with libjpeg-turbo, called directly. Prints the ratio of their median times.

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "imaging/image_import.h"
#include "imaging/import_host.h"
#include "movie/player.h"
#include "movie_builder.h"
#include "support/platform_doubles.h"
#include "template_source.h"

namespace {

// Two benchmarks read one generated photo. BM_ImportAndShow sends it through ImageImport, whose
// host passes variables on to a player; the loop then advances and renders that player until the
// slot's own variables report the picture in place. BM_LibjpegDecodeOnce decodes the same file
// into memory row by row. main divides the two medians that MedianReporter kept.
constexpr int kWidth = 6000, kHeight = 4000;
const std::string kSlotVariable = "fabricimage";

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// A photo-like picture: smooth colour fields with grain, so that it does not compress to nothing.
const QString& photoPath() {
    // Made once, on the first call. Both benchmarks call this ahead of their timed loops, so
    // drawing and encoding the photo counts in neither time.
    static const QString path = [] {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        std::uint32_t noise = 12345;
        for (int y = 0; y < kHeight; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                noise = noise * 1664525u + 1013904223u;
                // Grain of 0 to 7 from the top three bits. At x = 5999 red can reach 249 + 7 =
                // 256, which wraps to 0; blue stays within 9998 / 40 = 249.
                const int grain = int(noise >> 29);
                row[x] = qRgb((x / 24 + grain) & 0xFF, (y / 16 + grain) & 0xFF, ((x + y) / 40) & 0xFF);
            }
        }
        const QString p = folder().filePath(QStringLiteral("photo.jpg"));
        if (!image.save(p, "JPG", 90)) throw std::runtime_error("cannot write the photo");
        return p;
    }();
    return path;
}

// The main window as the import sees it: variables go to the player.
class PlayerHost : public tintara::imaging::ImportHost {
public:
    explicit PlayerHost(tintara::movie::Player& player) : player_(player) {}
    void setMovieVariable(const QString& name, const QString& value) override {
        player_.setVariable(name.toStdString(), value.toStdString());
    }
    void setPictureChanged() override {}
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    QString newWorkingImagePath() override {
        // Consecutive imports get different files: KovaImport001.jpg, then 002, and after 999
        // comes 000. A new host starts at 001 again and so reuses the names in the shared folder.
        return folder().filePath(QStringLiteral("KovaImport%1.jpg").arg(++count_ % 1000, 3, 10, QChar(u'0')));
    }

private:
    // Not owned: the player has to outlive the host.
    tintara::movie::Player& player_;
    int count_ = 0;
};

void BM_ImportAndShow(benchmark::State& state) {
    const auto source = tintara::kovamake::readTemplateSource(std::filesystem::path(TINTARA_SOURCE_DIR) / "templates/Sofa");
    // Stays 0 without a slot layer; if the first part has several, the last one's width counts.
    double slotWidth = 0;
    for (const auto& layer : source.parts[0].layers)
        if (layer.kind == tintara::kovamake::LayerSource::Kind::Slot) slotWidth = layer.region.width;
    tintara::movie::Player player(folder().path().toStdString());
    if (!player.loadMovieBytes(0, tintara::kovamake::buildTemplateMovie(source))) throw std::runtime_error("no movie");
    tintara::testing::FakePlatform platform;
    PlayerHost host(player);
    tintara::imaging::ImageImport import(platform, nullptr, host);
    const QString path = photoPath();
    bool shown = true;
    for (auto _ : state) {
        import.SendImageFile(path, QString::fromStdString(kSlotVariable));
        // Frames as the window plays them, until the slot holds the photo at its own width.
        int frames = 0;
        // A break leaves frames below 10, which the check after the loop takes as success; ten
        // passes without a match leave it at 10. Rendering is inside the loop, so the time
        // includes drawing every frame the slot needs.
        for (; frames < 10; ++frames) {
            player.advanceFrame();
            benchmark::DoNotOptimize(player.render(player.stageSize()));
            const std::string prefix = "slot_" + kSlotVariable + ".picture";
            // With shown at "1" the width is read from slot_fabricimage.picture1._width. From the
            // second iteration on, an earlier import's picture may already have the slot's width,
            // so the width alone would not prove that the new one arrived; incoming must also read
            // "0". Widths are compared as text, a slot width of 240 as "240".
            const auto shownNo = player.getVariable("slot_" + kSlotVariable + ".shown");
            const auto incoming = player.getVariable("slot_" + kSlotVariable + ".incoming");
            if (shownNo && incoming == "0" && player.getVariable(prefix + *shownNo + "._width") == std::to_string(int(slotWidth)))
                break;
        }
        shown = shown && frames < 10 && platform.messages.empty();
    }
    if (!shown) state.SkipWithError("the photo did not show");
}

void BM_LibjpegDecodeOnce(benchmark::State& state) {
    const std::string path = photoPath().toStdString();
    std::vector<unsigned char> pixels(std::size_t(kWidth) * kHeight * 3);
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr errors;
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        jpeg_stdio_src(&cinfo, file);
        jpeg_read_header(&cinfo, TRUE);
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            // Row 2 starts at byte 2 x 6000 x 3 = 36000. jpeg_read_scanlines advances
            // output_scanline, which moves this pointer on and ends the loop.
            JSAMPROW row = pixels.data() + std::size_t(cinfo.output_scanline) * cinfo.output_width * 3;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        // Has to follow the last row: libjpeg treats finishing early as an error, and its standard
        // handler ends the process.
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// The repetitions are what produce the median rows MedianReporter looks for.
BENCHMARK(BM_LibjpegDecodeOnce)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportAndShow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);


}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is built, so this must be set
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double import = reporter.medians["BM_ImportAndShow"];
    const double decode = reporter.medians["BM_LibjpegDecodeOnce"];
    if (import > 0 && decode > 0)
        std::printf("6000x4000 photo imported and shown / one libjpeg-turbo decode: %.2f\n", import / decode);
    benchmark::Shutdown();
    return 0;
}
