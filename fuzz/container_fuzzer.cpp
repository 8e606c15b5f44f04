// The container unpacking, as the program opens a template file: unpacked into the
// working folder, played, and its version variable read.
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdlib>

#include "app/file_error.h"
#include "app/template_container.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The working folder lies in the cache folder: one of this process's own.
    setenv("XDG_CACHE_HOME", (tintara::fuzz::scratchFolder() / "cache").c_str(), 1);
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = tintara::fuzz::writeScratchFile("template.kova", data, size);
    QString movie;
    try {
        movie = tintara::app::UnpackTemplate(QString::fromStdString(path.string()));
    } catch (const tintara::app::FileError&) {
        return 0;
    }
    if (movie.isEmpty()) return 0;
    QFile file(movie);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.remove();
    tintara::fuzz::QuietPlayer player;
    if (player.loadMovieBytes(0, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), std::size_t(bytes.size())))) {
        player.getVariable("templatecodeversion");
        player.playOn(1);
    }
    return 0;
}
