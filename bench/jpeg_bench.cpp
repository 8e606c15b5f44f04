// The JPEG writer against libjpeg-turbo's own compressor, called directly for the
// same pixels and settings: both encode a 2048 x 2048 buffer at quality 90 into a
// file. Prints the ratio of their median times (the writer should stay within 1.3).

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "imaging/dib_section.h"
#include "imaging/jpeg_writer.h"

namespace {

using tintara::imaging::cDIBSection;

// Two benchmarks share one pixel buffer, filled on first use, and write separate files in one
// temporary folder. BM_SaveJpegFile goes through SaveJpegFile, while BM_LibjpegDirect sets up the
// compressor by hand on the same memory. MedianReporter collects the medians during the run and
// main divides them afterwards, so a ratio needs both benchmarks to have run.
constexpr int kSide = 2048;
constexpr int kQuality = 90;

// Smooth colour fields with fine detail, like a texture.
QImage texture() {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kSide; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top four bits give a grain of 0 to 15. At x = 800 red is 100 to 115; near the
            // right edge 255 + 3 wraps to 2 through the mask.
            int grain = int(noise >> 28);
            row[x] = qRgb((x / 8 + grain) & 0xFF, (y / 8 + grain) & 0xFF, ((x ^ y) / 16) & 0xFF);
        }
    }
    return image;
}

const cDIBSection& buffer() {
    static cDIBSection dib = [] {
        cDIBSection d;
        d.CreateFromPicture(texture());
        return d;
    }();
    return dib;
}

QString folder() {
    static QTemporaryDir dir;
    return dir.path();
}

void BM_SaveJpegFile(benchmark::State& state) {
    const QString path = folder() + QStringLiteral("/writer.jpg");
    for (auto _ : state) tintara::imaging::SaveJpegFile(buffer(), path, kQuality);
}

void BM_LibjpegDirect(benchmark::State& state) {
    const std::string path = (folder() + QStringLiteral("/direct.jpg")).toStdString();
    const cDIBSection& dib = buffer();
    // The buffer holds the bottom row first, the compressor wants the top one first: rows[0]
    // points at buffer row 2047, rows[2047] at row 0.
    std::vector<JSAMPROW> rows(kSide);
    for (int y = 0; y < kSide; ++y)
        rows[std::size_t(y)] =
            const_cast<JSAMPROW>(dib.DIBSectionBitsPtr() + std::size_t(kSide - 1 - y) * std::size_t(dib.BytesPerScanLine()));
    for (auto _ : state) {
        jpeg_compress_struct cinfo;
        jpeg_error_mgr errors;
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        FILE* file = std::fopen(path.c_str(), "wb");
        jpeg_stdio_dest(&cinfo, file);
        cinfo.image_width = kSide;
        cinfo.image_height = kSide;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_EXT_BGR;
        // The defaults depend on in_color_space, so that is set before this call; they also
        // include a quality, so kQuality has to come after.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, kQuality, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        jpeg_write_scanlines(&cinfo, rows.data(), kSide);
        // Writes out what is still buffered, so the file must stay open until this returns.
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(file);
    }
}

// Registered first: it fills buffer() ahead of its timed loop, and BM_SaveJpegFile, which calls
// buffer() inside its own loop, then finds it ready.
BENCHMARK(BM_LibjpegDirect)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveJpegFile)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);


}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a filter reads as 0 here, and then no ratio is printed.
    const double writer = reporter.medians["BM_SaveJpegFile"];
    const double direct = reporter.medians["BM_LibjpegDirect"];
    if (writer > 0 && direct > 0)
        std::printf("jpeg writer / libjpeg-turbo direct: %.3f (target <= 1.3)\n", writer / direct);
    benchmark::Shutdown();
    return 0;
}
