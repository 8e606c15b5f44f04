// XML.load through the player: local files beside the movie, delivered at the end of
// the frame that asked, failures reported through onLoad(false).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "movie/player.h"
#include "support/temp_folder.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

// x = new XML(); x.onLoad = function(ok) { trace(ok); trace(this); }; x.load(url); trace("asked")
std::vector<std::uint8_t> loadingMovie(const std::string& url) {
    Assembler a;
    a.Push("x", 0, "XML").NewObject().SetVariable();
    a.Push("x").GetVariable().Push("onLoad");
    // Traces the success flag and then the XML object itself, so a successful load shows the
    // parsed document and a failed one an empty line.
    a.DefineFunction("", {"ok"}, [](Assembler& f) {
        f.Push("ok").GetVariable().Trace();
        f.Push("this").GetVariable().Trace();
    });
    a.SetMember();
    a.Push(url, 1, "x").GetVariable().Push("load").CallMethod().Pop();
    // Traced after load() returns; since "asked" comes first in the results, the handler cannot
    // have run inside the call.
    a.Push("asked").Trace().Stop();
    swf::MovieWriter w;
    w.doAction(a).showFrame();
    return w.finish();
}

TEST(DataLoadTest, XmlLoadReadsBesideTheMovieAtTheEndOfTheFrame) {
    auto folder = testing::processTempFolder("data_load_test");
    // Clears what an earlier run may have left, as a failed ASSERT below returns before the
    // clean-up at the end.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "movie");
    std::ofstream(folder / "movie" / "doc.xml") << "<a>b</a>";
    // One level above the player's folder: the file exists, so the failure expected for
    // "../secret.xml" comes from its place and not from its absence.
    std::ofstream(folder / "secret.xml") << "<s/>";
    struct Case {
        std::string url, expected;
    } cases[] = {
        {"doc.xml", "asked|true|<a>b</a>|"},
        {"missing.xml", "asked|false||"},
        {"../secret.xml", "asked|false||"},
    };
    for (const auto& c : cases) {
        Player p(folder / "movie");
        std::string got;
        p.setTraceHandler([&](std::string_view l) { got += std::string(l) + "|"; });
        ASSERT_TRUE(p.loadMovieBytes(0, loadingMovie(c.url)));
        // No further frame is needed: the load plays the first frame to its end, and the answer is
        // delivered there.
        EXPECT_EQ(got, c.expected) << c.url;
        p.advanceFrame();
        EXPECT_EQ(got, c.expected) << c.url << ": delivered once";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tintara::movie
