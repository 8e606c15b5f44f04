// swfplay refuses bad movies with one line on standard error, nothing on
// standard output and exit status 1: a broken header, an impossible size, or a
// file cut before its first frame is whole. One cut inside a later tag plays its
// whole frames, with one warning line, and exits 0.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "support/temp_folder.h"

namespace swf = tintara::movie::swf;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Outcome swfplay(const Bytes& movie, const std::string& name) {
    // A folder of this process: other checkouts may run these tests at the same time.
    const std::filesystem::path folder = tintara::testing::processTempFolder("swfplay-errors");
    std::filesystem::create_directories(folder);
    const std::string dir = folder.string() + "/";
    const std::string path = dir + name + ".swf";
    // The temporary stream closes at the end of the statement, so the movie is complete on disk
    // before the player starts.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(movie.data()), std::streamsize(movie.size()));
    const std::string out = dir + name + ".out", err = dir + name + ".err";
    // The single quotes let the paths contain spaces; a name must not contain a single quote
    // itself.
    const std::string cmd = "'" TINTARA_BINARY_DIR "/bin/swfplay' --frames 1 '" + path + "' >'" + out + "' 2>'" + err + "'";
    const int rc = std::system(cmd.c_str());
    Outcome r;
    // system() returns a wait status, not the exit code: on Linux an exit with 1 comes back as
    // 256, and WEXITSTATUS turns it into 1 again.
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

Bytes goodMovie(bool compressed) {
    swf::MovieWriter w({.compressed = compressed});
    w.defineShape(1, swf::rectangleShape({0, 2000, 0, 2000}, {255, 0, 0, 255}));
    w.place(swf::placement(1, 1));
    // The long text makes this action over 200 bytes when uncompressed, so a cut 120 bytes from
    // the end falls inside it, before the frame is shown. Compressed, the repeated letter shrinks
    // to little, which is why that case cuts at half the size instead.
    w.doAction(swf::Assembler().traceString(std::string(200, 'x')));
    w.showFrame();
    return w.finish();
}

// Expects keep to be no larger than the movie; a larger value would pad it with zero bytes.
Bytes cut(Bytes b, std::size_t keep) {
    b.resize(keep);
    return b;
}

struct BadMovie {
    const char* name;
    Bytes bytes;
    // Lets GoogleTest print a failing parameter by its name instead of dumping its bytes.
    friend void PrintTo(const BadMovie& m, std::ostream* os) { *os << m.name; }
};

}  // namespace

class SwfplayRefuses : public testing::TestWithParam<BadMovie> {};

TEST_P(SwfplayRefuses, WithOneLineOnStandardError) {
    const Outcome r = swfplay(GetParam().bytes, GetParam().name);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // Needed before the next check: for an empty string, find() gives npos and size() - 1 wraps
    // round to the same value, so they would match.
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // exactly one line
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores. They name the movie's files too.
INSTANTIATE_TEST_SUITE_P(
    BadMovies, SwfplayRefuses,
    testing::Values(
        BadMovie{"text", Bytes{'h', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}},
        BadMovie{"empty", Bytes{}},
        BadMovie{"header_only", cut(goodMovie(false), 6)},
        BadMovie{"cut_inside_its_first_frame", cut(goodMovie(false), goodMovie(false).size() - 120)},
        BadMovie{"compressed_cut_inside_its_first_frame", cut(goodMovie(true), goodMovie(true).size() / 2)},
        BadMovie{"declared_too_large", [] {
                     swf::MovieWriter w({.fileLength = 0x7FFFFFFF});
                     return w.finish();
                 }()},
        BadMovie{"inverted_stage", [] {
                     swf::MovieWriter w({.stage = {0, 2000, 0, -20}});
                     return w.finish();
                 }()},
        BadMovie{"stage_too_large", [] {
                     // Sizes are in twips, 20 to a pixel, so this stage is 100000 pixels wide and
                     // 100 high.
                     swf::MovieWriter w({.stage = {0, 20 * 100000, 0, 20 * 100}});
                     return w.finish();
                 }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Swfplay, PlaysTheWholeFramesOfAMovieCutInALaterTagWithOneWarning) {
    swf::MovieWriter w;
    w.doAction(swf::Assembler().traceString("frame 1"));
    w.showFrame();
    w.doAction(swf::Assembler().traceString(std::string(200, 'y')));
    w.showFrame();
    const Bytes whole = w.finish();
    // The second text alone is 200 bytes, so taking off 100 cuts inside frame 2's action and
    // leaves frame 1 whole.
    const Outcome r = swfplay(cut(whole, whole.size() - 100), "cut_in_frame_2");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "frame 1\n");
    EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // exactly one line
}

TEST(Swfplay, PlaysAGoodMovieQuietly) {
    for (bool compressed : {false, true}) {
        const Outcome r = swfplay(goodMovie(compressed), compressed ? "good_cws" : "good_fws");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
}
