// The template compiler's source reader: the input is a template.toml (in a folder
// holding a PNG and a JPEG picture it may name); what it accepts is compiled and the
// movie played for a frame.
#include <QCoreApplication>
#include <QImage>

#include "fuzz_support.h"
#include "movie/swf/bit_writer.h"
#include "movie_builder.h"
#include "template_source.h"

namespace {

const std::filesystem::path& sourceFolder() {
    static const std::filesystem::path folder = tintara::fuzz::scratchFolder() / "template";
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);  // image plugins
    std::filesystem::create_directories(sourceFolder());
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(0x336699);
    picture.save(QString::fromStdString((sourceFolder() / "picture.png").string()));
    picture.save(QString::fromStdString((sourceFolder() / "picture.jpg").string()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace kovamake = tintara::kovamake;
    std::ofstream(sourceFolder() / "template.toml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::vector<std::uint8_t> movie;
    try {
        movie = kovamake::buildTemplateMovie(kovamake::readTemplateSource(sourceFolder()));
    } catch (const kovamake::SourceError&) {
        return 0;
    } catch (const tintara::movie::swf::WriterError&) {
        return 0;
    }
    tintara::fuzz::QuietPlayer player;
    if (player.loadMovieBytes(0, movie)) player.playOn(1);
    return 0;
}
