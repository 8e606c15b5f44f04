// gotoAndStop, gotoAndPlay and their GotoFrame2 action on a clip, with every kind of
// frame argument, as the reference player moves the clip (outputs written from our probe
// movies played in it): what names no frame leaves the clip and its play state alone, a
// frame past the end shows the last one without its scripts, numbers wrap at 32 bits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "support/played_movie.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

// A clip "c" of five frames (frame 4 labelled "lbl") stopped at frame 3; the root's second
// frame runs `jump` and traces c's frame, its third frame traces it again.
std::vector<std::uint8_t> clipJumpMovie(const std::function<void(Assembler&)>& jump) {
    swf::MovieWriter w({.version = 8, .stage = {0, 2000, 0, 2000}, .frameRate = 12});
    w.defineShape(1, swf::rectangleShape({0, 200, 0, 200}, {255, 0, 0, 255}));
    w.defineSprite(2, [](swf::SpriteWriter& s) {
        for (int f = 1; f <= 5; ++f) {
            if (f == 4) s.frameLabel("lbl");
            if (f == 1) s.place(swf::placement(1, 1));
            s.showFrame();
        }
    });
    swf::PlaceObject c = swf::placement(1, 2);
    c.name = "c";
    w.place(c);
    w.doAction(Assembler().Push(3, 1, "c").GetVariable().Push("gotoAndStop").CallMethod().Pop()).showFrame();
    Assembler second;
    jump(second);
    w.doAction(second.Push("c").GetVariable().Push("_currentframe").GetMember().Trace()).showFrame();
    w.doAction(Assembler().Push("c").GetVariable().Push("_currentframe").GetMember().Trace().Stop()).showFrame();
    return w.finish();
}

TEST(ScriptGoto, FrameArgumentsOfEveryKind) {
    struct Case {
        const char* what;
        std::function<void(Assembler&)> push;
        const char* stopped;  // c's frame after gotoAndStop, then a frame later
        const char* played;   // the same after gotoAndPlay
    };
    const Case cases[] = {
        {"1", [](Assembler& a) { a.Push(1); }, "1 1", "1 2"},
        {"the text of a number", [](Assembler& a) { a.Push("2"); }, "2 2", "2 3"},
        {"a label, in any case", [](Assembler& a) { a.Push("LBL"); }, "4 4", "4 5"},
        {"past the end", [](Assembler& a) { a.Push(9); }, "5 5", "5 1"},
        {"2^32 + 2 wraps to 2", [](Assembler& a) { a.Push(4294967298.0); }, "2 2", "2 3"},
        {"the lowest int wraps past the end", [](Assembler& a) { a.Push(-2147483648.0); }, "5 5", "5 1"},
        {"text with an exponent", [](Assembler& a) { a.Push("1e10"); }, "5 5", "5 1"},
        {"0", [](Assembler& a) { a.Push(0); }, "3 3", "3 3"},
        {"-1", [](Assembler& a) { a.Push(-1); }, "3 3", "3 3"},
        {"the text 0", [](Assembler& a) { a.Push("0"); }, "3 3", "3 3"},
        {"a fraction", [](Assembler& a) { a.Push(2.5); }, "3 3", "3 3"},
        {"NaN", [](Assembler& a) { a.Push(0).Push(0).Divide(); }, "3 3", "3 3"},
        {"undefined", [](Assembler& a) { a.Push(swf::undefined); }, "3 3", "3 3"},
        {"true", [](Assembler& a) { a.Push(true); }, "3 3", "3 3"},
        {"a missing label", [](Assembler& a) { a.Push("nolabel"); }, "3 3", "3 3"},
        {"text with a point", [](Assembler& a) { a.Push("2.0"); }, "3 3", "3 3"},
        {"text with a blank", [](Assembler& a) { a.Push(" 2"); }, "3 3", "3 3"},
        {"hexadecimal text", [](Assembler& a) { a.Push("0x2"); }, "3 3", "3 3"},
    };
    for (const Case& c : cases) {
        for (bool play : {false, true}) {
            const std::string expected = play ? c.played : c.stopped;
            const std::vector<std::string> lines{expected.substr(0, 1), expected.substr(2)};
            SCOPED_TRACE(std::string(c.what) + (play ? ", gotoAndPlay" : ", gotoAndStop"));
            const auto byMethod = clipJumpMovie([&](Assembler& a) {
                c.push(a);
                a.Push(1, "c").GetVariable().Push(play ? "gotoAndPlay" : "gotoAndStop").CallMethod().Pop();
            });
            EXPECT_EQ(testing::tracesOfPlaying(byMethod, 3), lines) << "method";
            const auto byAction = clipJumpMovie([&](Assembler& a) {
                a.SetTarget("c");
                c.push(a);
                a.GotoFrame2(play).SetTarget("");
            });
            EXPECT_EQ(testing::tracesOfPlaying(byAction, 3), lines) << "GotoFrame2";
        }
    }
}

TEST(ScriptGoto, StepsAtTheEndsDoNothingAndAJumpPastTheEndRunsNoScript) {
    // prevFrame on a playing clip at its first frame leaves it playing.
    EXPECT_EQ(testing::tracesOfPlaying(clipJumpMovie([](Assembler& a) {
                  a.Push(1, 1, "c").GetVariable().Push("gotoAndPlay").CallMethod().Pop();
                  a.Push(0, "c").GetVariable().Push("prevFrame").CallMethod().Pop();
              }), 3),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(testing::tracesOfPlaying(clipJumpMovie([](Assembler& a) {
                  a.SetTarget("c").GotoFrame(4).NextFrame().SetTarget("");
              }), 3),
              (std::vector<std::string>{"5", "5"}));

    // The root jumps from frame 2 to frame 20 of 4: frame 4 shows, its script does not run.
    for (const auto& jump : std::vector<std::function<void(Assembler&)>>{
             [](Assembler& a) { a.GotoFrame(19); },
             [](Assembler& a) { a.Push(20, 1, "_root").GetVariable().Push("gotoAndStop").CallMethod().Pop(); }}) {
        swf::MovieWriter w({.version = 6, .stage = {0, 2000, 0, 2000}, .frameRate = 12});
        w.doAction(Assembler().traceString("f1")).showFrame();
        Assembler second;
        second.traceString("f2");
        jump(second);
        w.doAction(second.Push("_currentframe").GetVariable().Trace()).showFrame();
        w.doAction(Assembler().traceString("f3")).showFrame();
        w.doAction(Assembler().traceString("f4")).showFrame();
        EXPECT_EQ(testing::tracesOfPlaying(w.finish(), 4), (std::vector<std::string>{"f1", "f2", "4"}));
    }
}

}  // namespace
}  // namespace tintara::movie
