// MovieClipLoader and loadMovie into clips: loads complete after the frame, the loader
// hears its events in order through broadcastMessage, and the clip keeps its script
// object while its old variables go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "movie/player.h"
#include "support/movie_builders.h"
#include "support/temp_folder.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> childMovie() {
    Assembler a;
    a.Push("child runs").Trace();
    return testing::scriptMovie(a);
}

// Traces `event target` (and the rest of the arguments) for every loader event; `holder`
// keeps a variable that the load must clear.
std::vector<std::uint8_t> loaderMovie(const std::string& url) {
    Assembler a;
    a.Push("loader", 0, "MovieClipLoader").NewObject().DefineLocal();
    a.Push("loader").GetVariable().Push("broadcastMessage");
    a.DefineFunction("", {"e", "t", "x", "y"}, [](Assembler& f) {
        f.Push("e").GetVariable().Push(" ").Add2().Push("t").GetVariable().Add2();
        f.Push(" ").Add2().Push("x").GetVariable().Add2().Trace();
    });
    a.SetMember();
    a.Push("holder", 1, "holder", 2, "_root").GetVariable().Push("createEmptyMovieClip").CallMethod().DefineLocal();
    a.Push("holder").GetVariable().Push("kept", "old").SetMember();
    a.Push("holder").GetVariable().Push(url, 2, "loader").GetVariable().Push("loadClip").CallMethod().Trace();
    return testing::scriptMovie(a);
}

struct LoaderRun {
    std::filesystem::path dir = testing::processTempFolder("tintara_movie_clip_loader");
    Player player{dir};
    std::vector<std::string> traces;
    std::size_t childBytes = 0;

    explicit LoaderRun(const std::string& url) {
        std::filesystem::create_directories(dir);
        auto child = childMovie();
        childBytes = child.size();
        writeFile(dir / "child.swf", child);
        player.setTraceHandler([this](std::string_view l) { traces.emplace_back(l); });
        EXPECT_TRUE(player.loadMovieBytes(0, loaderMovie(url))) << player.lastError();
    }
};

TEST(MovieClipLoaderTest, EventsInOrderAfterTheFrameWithTheClipKept) {
    // The first frame's loads arrive when it has run, before the movie's load returns.
    LoaderRun r("child.swf");
    const std::string size = std::to_string(r.childBytes);
    EXPECT_EQ(r.traces, (std::vector<std::string>{"true", "onLoadStart _level0.holder undefined",
                                                  "onLoadProgress _level0.holder " + size,
                                                  "onLoadComplete _level0.holder 0", "child runs",
                                                  "onLoadInit _level0.holder undefined"}));
    EXPECT_EQ(r.player.getVariable("holder.kept"), std::nullopt) << "the old timeline's variables are gone";
    EXPECT_EQ(r.player.getVariable("holder._name"), "holder");
}

// A file that is not there (or outside the movie's folder) leaves the clip empty: no
// frames, no variables.
TEST(MovieClipLoaderTest, MissingAndOutsideFilesGiveAnErrorAndAnEmptyClip) {
    for (const char* url : {"absent.swf", "../child.swf"}) {
        LoaderRun r(url);
        r.player.advanceFrame();
        EXPECT_EQ(r.traces, (std::vector<std::string>{"true", "onLoadError _level0.holder URLNotFound"})) << url;
        EXPECT_EQ(r.player.getVariable("holder.kept"), std::nullopt) << url;
        EXPECT_EQ(r.player.getVariable("holder._totalframes"), "0") << url;
    }
}

// loadMovie into "_root" loads the level; the new movie's first frame runs at the end of the
// next frame (not inside the host's load of the first).
TEST(MovieClipLoaderTest, LoadIntoRootReplacesTheLevel) {
    std::filesystem::path dir = testing::processTempFolder("tintara_movie_clip_loader");
    std::filesystem::create_directories(dir);
    writeFile(dir / "child.swf", childMovie());
    Assembler a;
    a.Push("child.swf", "_root").GetURL2(swf::UrlMethod::None, true);
    Player player{dir};
    std::vector<std::string> traces;
    player.setTraceHandler([&](std::string_view l) { traces.emplace_back(l); });
    ASSERT_TRUE(player.loadMovieBytes(0, testing::scriptMovie(a)));
    EXPECT_TRUE(traces.empty()) << "the load returns with the movie it was given";
    player.advanceFrame();
    EXPECT_EQ(traces, std::vector<std::string>{"child runs"});
}

// loadVariables fills any display object, a text field too; a version 5 movie reads the
// file in its code page.
TEST(MovieClipLoaderTest, LoadVariablesIntoATextFieldAndInTheCodePageBeforeVersion6) {
    std::filesystem::path dir = testing::processTempFolder("tintara_movie_clip_loader");
    std::filesystem::create_directories(dir);
    const std::string bytes = "v=caf\xE9%21&w=\x80";
    std::ofstream(dir / "vars.txt", std::ios::binary) << bytes;
    for (int version : {5, 6}) {
        Assembler a;
        a.Push(10, 10, 0, 0, 1, "t", 6, "_root").GetVariable().Push("createTextField").CallMethod().Pop();
        a.Push("vars.txt", "_root.t").GetURL2(swf::UrlMethod::None, true, true);
        swf::MovieOptions o;
        o.version = version;
        Player player{dir};
        ASSERT_TRUE(player.loadMovieBytes(0, testing::scriptMovie(a, o)));
        player.advanceFrame();
        EXPECT_EQ(player.getVariable("t.v"), version == 5 ? "caf\xC3\xA9!" : "caf\xE9!") << version;
        if (version == 5) {
            EXPECT_EQ(player.getVariable("t.w"), "\xE2\x82\xAC");
        }
    }
}

}  // namespace
}  // namespace tintara::movie
