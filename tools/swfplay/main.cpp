// swfplay: the engine's command-line face. Plays a movie headless, prints its
// trace() lines on standard output and nothing else there.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "movie/swf/error.h"
#include "movie/swf/header.h"
#include "movie/swf/limits.h"

namespace {

struct Options {
    int frames = 1;
    std::string png;
    int width = 0, height = 0;
    std::string movie;
};

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: swfplay [--frames N] [--png OUT.png] [--size WxH] movie.swf\n");
    std::exit(2);
}

Options parseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--frames") {
            o.frames = std::atoi(value().c_str());
            if (o.frames < 0) usage();
        } else if (a == "--png") {
            o.png = value();
        } else if (a == "--size") {
            std::string s = value();
            if (std::sscanf(s.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) usage();
        } else if (!a.empty() && a[0] == '-') {
            usage();
        } else {
            if (!o.movie.empty()) usage();
            o.movie = a;
        }
    }
    if (o.movie.empty()) usage();
    return o;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw tintara::movie::swf::SwfError("cannot open " + path);
    auto size = static_cast<std::size_t>(in.tellg());
    if (size > tintara::movie::limits::kMaxMovieBytes) throw tintara::movie::swf::SwfError("movie file too large");
    in.seekg(0);
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    if (!in) throw tintara::movie::swf::SwfError("cannot read " + path);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    Options opts = parseArgs(argc, argv);
    try {
        auto file = readFile(opts.movie);
        auto movie = tintara::movie::swf::inflateMovie(file);
        tintara::movie::swf::readHeader(movie);
    } catch (const tintara::movie::swf::SwfError& e) {
        std::fprintf(stderr, "swfplay: %s: %s\n", opts.movie.c_str(), e.what());
        return 1;
    }
    return 0;
}
