// kovamake: compiles a template source folder (template.toml and its images)
// into a template file.
//
//   kovamake SOURCE_FOLDER OUT.kova [--swf OUT.swf]
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <string>

#include "app/file_error.h"
#include "app/template_container.h"
#include "app/whole_file.h"
#include "movie/swf/bit_writer.h"
#include "movie_builder.h"
#include "template_source.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: kovamake SOURCE_FOLDER OUT.kova [--swf OUT.swf]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // image plugins (JPEG sizes)
    std::string source, out, swfOut;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--swf" && i + 1 < argc)
            swfOut = argv[++i];
        else if (!a.empty() && a[0] == '-')
            return usage();
        else if (source.empty())
            source = a;
        else if (out.empty())
            out = a;
        else
            return usage();
    }
    if (source.empty() || out.empty()) return usage();

    try {
        const auto description = tintara::kovamake::readTemplateSource(source);
        const auto movie = tintara::kovamake::buildTemplateMovie(description);
        const QByteArray bytes(reinterpret_cast<const char*>(movie.data()), qsizetype(movie.size()));
        // Both outputs are complete in memory before either is written.
        const QByteArray container = tintara::app::packMovie(bytes);
        if (!swfOut.empty()) tintara::app::writeWholeFile(QString::fromStdString(swfOut), bytes);
        tintara::app::writeWholeFile(QString::fromStdString(out), container);
    } catch (const tintara::kovamake::SourceError& e) {
        std::fprintf(stderr, "kovamake: %s\n", e.what());
        return 1;
    } catch (const tintara::movie::swf::WriterError& e) {
        std::fprintf(stderr, "kovamake: %s: %s\n", source.c_str(), e.what());
        return 1;
    } catch (const tintara::app::FileError& e) {
        std::fprintf(stderr, "kovamake: %s\n", e.what());
        return 1;
    }
    return 0;
}
