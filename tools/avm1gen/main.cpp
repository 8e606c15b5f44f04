// avm1gen: writes movies of seeded random ActionScript programs for differential
// testing against a reference player (tools/differential/differential runs both).
//
//   avm1gen --area AREA --seed S --count N [--per-movie K] [--statements M] --out DIR
//       N programs (seeds S to S+N-1), K to a movie (one DoAction each, opening
//       with the trace line "## SEED"); DIR/programs.tsv lists movie, seed, version,
//       statement index and the statement's ActionScript text.
//   avm1gen --area AREA --program SEED --version V [--statements M] --only K --out FILE.swf
//       the one-statement movie of statement K of that program (a minimal case).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "movie/swf/writer.h"
#include "program_generator.h"

namespace {

using namespace tintara;
using tools::avm1gen::ProgramGenerator;

[[noreturn]] void usage(const char* msg) {
    std::fprintf(stderr,
                 "avm1gen: %s\n"
                 "usage: avm1gen --area AREA --seed S --count N [--per-movie K] [--statements M] --out DIR\n"
                 "       avm1gen --area AREA --program SEED --version V --only K [--statements M] --out FILE.swf\n"
                 "areas:",
                 msg);
    for (const auto& a : tools::avm1gen::areas()) std::fprintf(stderr, " %s", a.c_str());
    std::fprintf(stderr, "\n");
    std::exit(2);
}

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) usage(("cannot write " + file.string()).c_str());
}

std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::string area, out;
    long long seed = -1, count = 1, program = -1, only = -1;
    int perMovie = 20, statements = 6, version = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) usage((a + " needs a value").c_str());
            return argv[++i];
        };
        if (a == "--area") area = next();
        else if (a == "--seed") seed = std::stoll(next());
        else if (a == "--count") count = std::stoll(next());
        else if (a == "--per-movie") perMovie = std::max(1, std::stoi(next()));
        else if (a == "--statements") statements = std::max(1, std::stoi(next()));
        else if (a == "--program") program = std::stoll(next());
        else if (a == "--version") version = std::stoi(next());
        else if (a == "--only") only = std::stoll(next());
        else if (a == "--out") out = next();
        else usage(("unknown option " + a).c_str());
    }
    bool known = false;
    for (const auto& k : tools::avm1gen::areas()) known = known || k == area;
    if (!known) usage("unknown or missing --area");
    if (out.empty()) usage("missing --out");

    if (program >= 0) {
        if (only < 0 || only >= statements) usage("--program needs --only K below --statements");
        if (version == 0) version = tools::avm1gen::versionFor(area, std::uint64_t(program));
        ProgramGenerator g(area, std::uint64_t(program), version);
        auto p = g.program(statements);
        movie::swf::Assembler a;
        a.traceString("## " + std::to_string(program));
        p.statements[std::size_t(only)].emit(a);
        movie::swf::MovieWriter w({.version = std::uint8_t(version)});
        w.doAction(a).showFrame();
        writeFile(out, w.finish());
        std::printf("%s\n", p.statements[std::size_t(only)].text.c_str());
        return 0;
    }
    if (seed < 0) usage("missing --seed");
    std::filesystem::create_directories(out);
    std::ofstream list(std::filesystem::path(out) / "programs.tsv", std::ios::app);
    for (long long first = seed; first < seed + count; first += perMovie) {
        int v = version ? version : tools::avm1gen::versionFor(area, std::uint64_t(first));
        std::string name = area + "-" + std::to_string(first) + ".swf";
        movie::swf::MovieWriter w({.version = std::uint8_t(v)});
        for (long long s = first; s < std::min(seed + count, first + perMovie); ++s) {
            ProgramGenerator g(area, std::uint64_t(s), v);
            auto p = g.program(statements);
            movie::swf::Assembler a;
            a.traceString("## " + std::to_string(s));
            for (std::size_t k = 0; k < p.statements.size(); ++k) {
                p.statements[k].emit(a);
                list << name << '\t' << s << '\t' << v << '\t' << k << '\t' << oneLine(p.statements[k].text) << '\n';
            }
            w.doAction(a);
        }
        w.showFrame();
        writeFile(std::filesystem::path(out) / name, w.finish());
    }
    return 0;
}
