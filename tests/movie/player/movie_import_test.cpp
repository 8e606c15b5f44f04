// ImportAssets: movies that use characters of a library movie beside them.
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

// Each call builds a fresh script, so one test can hand the result to an init action and another
// to a frame without the two sharing actions.
Assembler traceText(const std::string& s) {
    Assembler a;
    a.Push(s).Trace();
    return a;
}

// Every test writes its movies into a folder of its own and loads the main one by path, so that
// import URLs such as "lib.swf" name files beside it. The traced lines then show what resolved and
// in which order the scripts ran.
class MovieImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = tintara::testing::processTempFolder(
            "movie_import_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A library left by a run that ended before TearDown could make an import resolve that
        // should not.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "inside");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Plays `movie` (already written into the folder) for `frames` frames; the trace lines.
    std::vector<std::string> play(const std::string& movie, int frames = 1, const std::string& folder = {}) {
        // `folder` narrows only the player's folder, while `movie` stays relative to folder_: with
        // "inside" and "inside/main.swf" the player is confined to the subfolder and loads the
        // movie in it.
        Player p(folder.empty() ? folder_ : folder_ / folder);
        std::vector<std::string> lines;
        p.setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
        // form; after a failed load the lines gathered so far are still returned.
        EXPECT_TRUE(p.loadMovie(0, (folder_ / movie).string())) << p.lastError();
        // Counts from 1 because loading already runs the first frame; with the default of 1
        // nothing is advanced.
        for (int i = 1; i < frames; ++i) p.advanceFrame();
        return lines;
    }

    // A library (version 5) exporting sprite 1 as "lib": its frame traces the version of its
    // code through a case-folded name (only code of version 6 and below sees "Lib" as "lib");
    // its init action traces "init".
    static std::vector<std::uint8_t> library() {
        swf::MovieWriter w({.version = 5});
        w.defineSprite(1, [](swf::SpriteWriter& s) {
            Assembler a;
            // Run by the importer's version 8 rules, "Lib" would be a different name from "lib"
            // and the trace would not read "v5 code".
            a.Push("lib", "v5 code").SetVariable().Push("Lib").GetVariable().Trace().Stop();
            s.doAction(a).showFrame();
        });
        w.doInitAction(1, traceText("init"));
        w.exportAssets({{1, "lib"}});
        w.showFrame();
        return w.finish();
    }

    // An importer (version 8) taking "lib" as its id 7, placed as "shared".
    static std::vector<std::uint8_t> importer(const std::string& url, const std::string& name = "lib") {
        swf::MovieWriter w;
        w.importAssets({url, {{7, name}}}, 2);
        auto po = swf::placement(1, 7);
        po.name = "shared";
        w.place(po);
        Assembler a;
        // Traces "frame movieclip" when the import filled the placed name and "frame undefined"
        // when it stayed empty, so the one line tells both outcomes apart.
        a.Push("frame ").Push("shared").GetVariable().TypeOf().Add2().Trace().Stop();
        w.doAction(a).showFrame();
        return w.finish();
    }

    std::filesystem::path folder_;
};

TEST_F(MovieImportTest, ImportedSpritePlaysWithItsLibrarysCodeAndInitAction) {
    write("lib.swf", library());
    write("main.swf", importer("lib.swf"));
    // The order matters: the library's init action runs before the importer's frame script, and
    // the placed sprite's own frame script comes after it.
    std::vector<std::string> want = {"init", "frame movieclip", "v5 code"};
    EXPECT_EQ(play("main.swf"), want);
}

TEST_F(MovieImportTest, ImportedSymbolAttachesByItsImportName) {
    write("lib.swf", library());
    swf::MovieWriter w;
    w.importAssets({"lib.swf", {{3, "lib"}}});
    Assembler a;
    // Arguments are pushed last first: depth 5, new name "copy", symbol "lib", then the count 3.
    // Id 3 is never placed, so only the import name can find the symbol.
    a.Push(5, "copy", "lib", 3).Push("_root").GetVariable().Push("attachMovie").CallMethod().Pop();
    a.Push("copy").GetVariable().TypeOf().Trace().Stop();
    w.doAction(a).showFrame();
    write("main.swf", w.finish());
    std::vector<std::string> want = {"init", "movieclip", "v5 code"};
    EXPECT_EQ(play("main.swf"), want);
}

TEST_F(MovieImportTest, UnresolvedImportsLeaveThePlaceEmpty) {
    write("lib.swf", library());
    // For the outside case lib.swf does exist one level above "inside", so it is the player's
    // folder that keeps it out and not a missing file.
    struct Case {
        const char* label;
        std::string url, name, folder;
    } cases[] = {
        {"missing file", "nothere.swf", "lib", ""},
        {"name not exported", "lib.swf", "other", ""},
        {"outside the folder", "../lib.swf", "lib", "inside"},
        {"not a movie", "main.swf.txt", "lib", ""},
    };
    std::ofstream(folder_ / "main.swf.txt") << "plain text";
    for (const auto& c : cases) {
        write("main.swf", importer(c.url, c.name));
        // The copy is made for every case, so from the second one on it must overwrite the one
        // before.
        std::filesystem::copy_file(folder_ / "main.swf", folder_ / "inside" / "main.swf",
                                   std::filesystem::copy_options::overwrite_existing);
        std::string movie = c.folder.empty() ? "main.swf" : c.folder + "/main.swf";
        // The load itself still succeeds and the importer's frame script runs; neither "init" nor
        // "v5 code" appears.
        std::vector<std::string> want = {"frame undefined"};
        EXPECT_EQ(play(movie, 1, c.folder), want) << c.label;
    }
}

TEST_F(MovieImportTest, LibrariesImportingEachOtherEnd) {
    // a.swf imports "x" from b.swf, which imports it back from a.swf: nothing resolves,
    // and loading ends.
    swf::MovieWriter a;
    // Both movies export the very id they import, so neither holds a definition that could end the
    // search. The single "a runs" also shows that being named as b.swf's library does not run
    // a.swf's frame a second time.
    a.importAssets({"b.swf", {{7, "x"}}});
    a.exportAssets({{7, "x"}});
    a.doAction(traceText("a runs")).showFrame();
    write("a.swf", a.finish());
    swf::MovieWriter b;
    b.importAssets({"a.swf", {{9, "x"}}});
    b.exportAssets({{9, "x"}});
    b.showFrame();
    write("b.swf", b.finish());
    std::vector<std::string> want = {"a runs"};
    EXPECT_EQ(play("a.swf"), want);
}

TEST_F(MovieImportTest, ChainedLibraryResolvesToTheDefiningMovie) {
    write("lib.swf", library());
    swf::MovieWriter mid;
    // Id and name change at each step: the sprite is 1 "lib" in lib.swf, 4 "again" in mid.swf and
    // 7 in main.swf. The expected lines equal those of a direct import, with "init" traced once.
    mid.importAssets({"lib.swf", {{4, "lib"}}});
    mid.exportAssets({{4, "again"}});
    mid.showFrame();
    write("mid.swf", mid.finish());
    write("main.swf", importer("mid.swf", "again"));
    std::vector<std::string> want = {"init", "frame movieclip", "v5 code"};
    EXPECT_EQ(play("main.swf"), want);
}

}  // namespace
}  // namespace tintara::movie
