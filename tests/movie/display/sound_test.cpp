// Sound objects without audio output: what their owner clip keeps, how the owner
// is found again by path, and what an attached library sound reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "movie/player.h"
#include "support/movie_builders.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

// Collects what the movie's first frame traces: no frame is advanced, so the lines arrive during
// loadMovieBytes and the handler has to be set before it. EXPECT_TRUE is used because ASSERT_TRUE
// cannot stand in a function that returns a value.
std::vector<std::string> tracesOf(swf::MovieWriter& w) {
    Player p(std::filesystem::temp_directory_path());
    std::vector<std::string> lines;
    p.setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_TRUE(p.loadMovieBytes(0, w.finish())) << p.lastError();
    return lines;
}

std::vector<std::string> tracesOf(const Assembler& script) {
    swf::MovieWriter w;
    w.doAction(script);
    w.showFrame();
    return tracesOf(w);
}

// trace(<var>.<method>())
void traceCall(Assembler& a, const char* var, const char* method) {
    a.Push(0, var).GetVariable().Push(method).CallMethod().Trace();
}

// Arguments go on the stack first, then their count, the object and the method name, since
// CallMethod pops them in the reverse order. The final Pop drops the result, keeping the stack
// level between calls.
void callWith(Assembler& a, const char* var, const char* method, swf::PushValue arg) {
    a.Push(arg, 1, var).GetVariable().Push(method).CallMethod().Pop();
}

TEST(SoundTest, AttachedLibrarySoundHasItsLengthAndStaysAtTheStart) {
    swf::MovieWriter w;
    // DefineSound 7: MP3, 11 kHz, 16-bit mono, 16008 samples (1452 ms).
    const std::vector<std::uint8_t> body{7, 0, 0x26, 0x88, 0x3E, 0, 0, 0, 0};
    w.rawTag(14, body);
    w.exportAssets({{7, "beep"}});
    Assembler a;
    a.Push("s", 0, "Sound").NewObject().DefineLocal();
    a.Push("s").GetVariable().Push("duration").GetMember().Trace();
    // No export has this name, so the duration stays undefined.
    callWith(a, "s", "attachSound", "nothing");
    traceCall(a, "s", "getDuration");
    callWith(a, "s", "attachSound", "beep");
    // 16008 samples at 11025 Hz last 1451.97 ms, which is reported rounded as 1452.
    traceCall(a, "s", "getDuration");
    a.Push(0, "s").GetVariable().Push("start").CallMethod().Pop();
    a.Push("s").GetVariable().Push("position").GetMember().Trace();
    w.doAction(a);
    w.showFrame();
    EXPECT_EQ(tracesOf(w), (std::vector<std::string>{"undefined", "undefined", "1452", "0"}));
}

TEST(SoundTest, OwnerIsFoundByPathEachTime) {
    Assembler a;
    a.Push("s", "c", 1, "Sound").NewObject().DefineLocal();  // before the clip exists
    traceCall(a, "s", "getVolume");
    a.Push("m", 1, "c", 2, "createEmptyMovieClip").CallFunction().DefineLocal();
    callWith(a, "s", "setVolume", 40);
    // A second Sound on the same clip reads the 40 set through s, so the volume belongs to the
    // clip, not to the Sound object.
    a.Push("t", "c").GetVariable().Push(1, "Sound").NewObject().DefineLocal();
    traceCall(a, "t", "getVolume");
    a.Push("m").GetVariable().Push("_name", "d").SetMember();  // renamed: the path leads nowhere
    traceCall(a, "t", "getVolume");
    a.Push("m").GetVariable().Push("_name", "c").SetMember();
    traceCall(a, "t", "getVolume");
    a.Push(0, "m").GetVariable().Push("removeMovieClip").CallMethod().Pop();
    // Same name and depth as the removed clip: t now reports 100 instead of 40, having reached the
    // new clip by its path.
    a.Push(1, "c", 2, "createEmptyMovieClip").CallFunction().Pop();  // a new clip, fresh volume
    traceCall(a, "t", "getVolume");
    EXPECT_EQ(tracesOf(a), (std::vector<std::string>{"undefined", "40", "undefined", "40", "100"}));
}

TEST(SoundTest, PanAndVolumeSaturateAndPanFollowsTheMix) {
    struct Case {
        const char* method;
        swf::PushValue arg;
        const char* volume;
        const char* pan;
    };
    // The rows run in order on one Sound, so the volume from the second row persists through the
    // pan rows. A value beyond the int range becomes -2147483648 whatever its sign. A negative pan
    // p puts the right channel at 100 + p, and the pan read back is that channel's magnitude less
    // 100: -200 gives |-100| - 100 = 0, and -2147483648 gives 2147483548 - 100 = 2147483448.
    const Case cases[] = {
        {"setVolume", 50.5, "50", "0"},
        {"setVolume", 3e9, "-2147483648", "0"},
        {"setPan", 50, "-2147483648", "50"},
        {"setPan", -200.2, "-2147483648", "0"},       // right channel at -100
        {"setPan", -3e9, "-2147483648", "2147483448"},  // saturated, then mixed
    };
    Assembler a;
    a.Push("s", 0, "Sound").NewObject().DefineLocal();
    std::vector<std::string> want;
    for (const Case& c : cases) {
        callWith(a, "s", c.method, c.arg);
        traceCall(a, "s", "getVolume");
        traceCall(a, "s", "getPan");
        // Volume before pan, matching the order of the two traces above.
        want.insert(want.end(), {c.volume, c.pan});
    }
    EXPECT_EQ(tracesOf(a), want);
}

}  // namespace
}  // namespace tintara::movie
