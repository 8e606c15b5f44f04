// What a clip reports of its frames and bytes when a script made it empty, took its
// content away or loaded a file that is not there, as the reference player answers.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "support/temp_folder.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

// The character id of the sprite, not its number of frames.
constexpr std::uint16_t kThreeFrames = 2;

// One line: _currentframe _totalframes _framesloaded getBytesLoaded() getBytesTotal() of c.
Assembler traceState() {
    Assembler a;
    // Starts with a number; the first Add2 with " " turns the sum into a string, so what follows
    // is appended and not added up.
    a.Push("c").GetVariable().Push("_currentframe").GetMember();
    for (const char* p : {"_totalframes", "_framesloaded"}) a.Push(" ").Add2().Push("c").GetVariable().Push(p).GetMember().Add2();
    for (const char* m : {"getBytesLoaded", "getBytesTotal"})
        a.Push(" ").Add2().Push(0, "c").GetVariable().Push(m).CallMethod().Add2();
    return a.Trace();
}

// Looks up "c" when the call runs, so the clip may be a child of the root or a variable that
// refers to one deeper down. Arguments are pushed last first, and a number has to be given as a
// string.
void callOnC(Assembler& a, const char* method, const std::vector<std::string>& args = {}) {
    for (auto it = args.rbegin(); it != args.rend(); ++it) a.Push(*it);
    a.Push(int(args.size()), "c").GetVariable().Push(method).CallMethod().Pop();
}

struct Case {
    const char* what;
    std::function<void(Assembler&)> makeC;  // frame 1, before the first trace
    std::vector<std::string> expected;      // frame 1, then frame 2 and 3
};

// Plays three root frames and returns one state line for each. Every run writes pic.png to the
// folder the player loads from, whether or not the case uses it.
std::vector<std::string> play(const Case& k) {
    swf::MovieWriter w({.version = 8});
    w.defineSprite(kThreeFrames, [](swf::SpriteWriter& s) {
        for (int i = 0; i < 3; ++i) s.showFrame();
    });
    // attachMovie finds a sprite by its export name, so without this attachThree would have
    // nothing to attach.
    w.exportAssets({{kThreeFrames, "three"}});
    Assembler first;
    k.makeC(first);
    // The setup and the first trace share one script, so the first line shows the clip before the
    // frame has ended. That is what tells an immediate change from one that waits for the end of
    // the frame.
    w.doAction(first.raw(traceState().code())).showFrame();
    w.doAction(traceState()).showFrame();
    // Stops the root here, so that it does not go back to frame 1 and run the setup again.
    w.doAction(traceState().Stop()).showFrame();
    auto dir = testing::processTempFolder("tintara_clip_content_state");
    std::filesystem::create_directories(dir);
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_TRUE(picture.save(QString::fromStdString((dir / "pic.png").string()), "PNG"));
    Player player{dir};
    std::vector<std::string> lines;
    player.setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
    // Loading already plays frame 1; the two calls below play frames 2 and 3.
    EXPECT_TRUE(player.loadMovieBytes(0, w.finish())) << player.lastError();
    player.advanceFrame();
    player.advanceFrame();
    return lines;
}

// Calls _root.createEmptyMovieClip("c", 1): the depth is pushed first, then the name and the
// count.
void createEmpty(Assembler& a) { a.Push(1, "c", 2, "_root").GetVariable().Push("createEmptyMovieClip").CallMethod().Pop(); }
void attachThree(Assembler& a) { a.Push(1, "c", "three", 3, "_root").GetVariable().Push("attachMovie").CallMethod().Pop(); }

TEST(ClipContentStateTest, FramesAndBytesOfEmptyUnloadedAndFailedClips) {
    const std::vector<Case> cases = {
        {"a clip made empty stays before its first frame", createEmpty, {"0 1 1 0 0", "0 1 1 0 0", "0 1 1 0 0"}},
        {"until a script moves it",
         [](Assembler& a) {
             createEmpty(a);
             // The jump takes _currentframe from 0 to 1, although the clip has nothing but its one
             // empty frame.
             callOnC(a, "gotoAndStop", {"1"});
         },
         {"1 1 1 0 0", "1 1 1 0 0", "1 1 1 0 0"}},
        {"an empty clip inside an empty clip",
         [](Assembler& a) {
             a.Push(1, "outer", 2, "_root").GetVariable().Push("createEmptyMovieClip").CallMethod().Pop();
             // The leading "c" names a root variable and waits below the call; SetVariable then
             // stores the returned inner clip in it, so traceState finds the clip although it is a
             // child of outer.
             a.Push("c").Push(1, "c", 2, "outer").GetVariable().Push("createEmptyMovieClip").CallMethod().SetVariable();
         },
         {"0 1 1 0 0", "0 1 1 0 0", "0 1 1 0 0"}},
        {"an attached clip plays its frames", attachThree, {"1 3 3 8 8", "2 3 3 8 8", "3 3 3 8 8"}},
        {"unloadMovie takes the content at once",
         [](Assembler& a) {
             attachThree(a);
             // The trace that follows in the same script already reads zeros.
             callOnC(a, "unloadMovie");
         },
         {"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"}},
        {"a missing file empties the clip when the frame ends",
         [](Assembler& a) {
             attachThree(a);
             // Here the first trace still sees the attached content. From the next frame on,
             // _framesloaded and getBytesTotal() are -1, which sets a failed load apart from an
             // unloaded clip with its zeros.
             callOnC(a, "loadMovie", {"no such file.swf"});
         },
         {"1 3 3 8 8", "0 0 -1 0 -1", "0 0 -1 0 -1"}},
    };
    // The sprite's timeline is 8 bytes: three ShowFrame tags and its End.
    for (const Case& k : cases) EXPECT_EQ(play(k), k.expected) << k.what;
}

// The one-frame movie that shows a loaded picture counts the picture file's bytes.
TEST(ClipContentStateTest, ALoadedPictureCountsItsFilesBytes) {
    // Only makeC is used by play; the expected lines stay empty because the picture's size is not
    // known until play has saved it.
    std::vector<std::string> lines = play({"", [](Assembler& a) {
                                               createEmpty(a);
                                               callOnC(a, "loadMovie", {"pic.png"});
                                           }, {}});
    const auto size = std::to_string(
        std::filesystem::file_size(testing::processTempFolder("tintara_clip_content_state") / "pic.png"));
    const std::string loaded = "1 1 1 " + size + " " + size;
    // The first line is still that of the empty clip, as the picture arrives after frame 1's
    // script; from then on the clip is on frame 1 of 1.
    EXPECT_EQ(lines, (std::vector<std::string>{"0 1 1 0 0", loaded, loaded}));
}

}  // namespace
}  // namespace tintara::movie
