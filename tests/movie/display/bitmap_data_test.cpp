// flash.display.BitmapData as scripts see it: sizes the reference player refuses,
// translucent colours read back through the premultiplied store, and the codes
// methods answer for bad arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "movie/player.h"
#include "support/movie_builders.h"
#include "support/player_traces.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

using testing::tracesOf;

// b = new flash.display.BitmapData(args...), args pushed last first.
void makeBitmap(Assembler& a, std::vector<swf::PushValue> args) {
    // The name goes in first and waits at the bottom of the stack until DefineLocal takes it
    // together with the new object, so a second call in one script rebinds b.
    a.Push("b");
    for (auto it = args.rbegin(); it != args.rend(); ++it) a.Push(*it);
    // NewMethod takes the name, the object, the argument count and then that many values, so the
    // count has to match what the loop pushed.
    a.Push(int(args.size()), "flash").GetVariable().Push("display").GetMember().Push("BitmapData").NewMethod();
    a.DefineLocal();
}

// Each case plays a movie of its own at the given version; a refused size shows as a width of
// undefined, there being no object to read it from.
TEST(BitmapDataTest, RefusedSizesGiveNoObject) {
    struct Case {
        std::vector<swf::PushValue> args;
        std::uint8_t version;
        const char* expect;
    };
    // In the last case each side stays below the refused 8192, but 8191 x 8191 makes 67,092,481
    // pixels.
    const Case cases[] = {
        {{5, 6}, 8, "5"},
        {{5}, 8, "undefined"},
        {{0, 6}, 8, "undefined"},
        {{2880, 1}, 8, "2880"},
        {{2881, 1}, 8, "undefined"},      // the limit of movies before version 10
        {{4000, 1}, 10, "4000"},
        {{8192, 1}, 10, "undefined"},
        {{8191, 8191}, 10, "undefined"},  // over the pixel count
    };
    for (const Case& c : cases) {
        Assembler a;
        makeBitmap(a, c.args);
        a.Push("b").GetVariable().Push("width").GetMember().Trace();
        EXPECT_EQ(tracesOf(a, c.version), std::vector<std::string>{c.expect}) << c.expect;
    }
}

// Colours lose precision because channels are stored multiplied by alpha. Blue 0xDD (221) at alpha
// 0xAA (170) becomes 221 * 170 / 255 = 147.3, kept as 147, and 147 * 255 / 170 = 220.5 reads back
// as 0xDC. At alpha 0x12 (18) the loss grows: blue 0x78 (120) is kept as 8 and returns as 113,
// 0x71.
TEST(BitmapDataTest, TranslucentColoursComeBackAsTheReferencePlayerStoresThem) {
    Assembler a;
    makeBitmap(a, {3, 3, true, 0xAABBCCDDu});
    a.Push(0, 0, 2, "b").GetVariable().Push("getPixel32").CallMethod().Trace();
    a.Push(0x12345678, 1, 1, 3, "b").GetVariable().Push("setPixel32").CallMethod().Trace();
    a.Push(1, 1, 2, "b").GetVariable().Push("getPixel32").CallMethod().Trace();
    // Too few arguments and a disposed bitmap answer -1.
    a.Push(1, 1, 2, "b").GetVariable().Push("setPixel32").CallMethod().Trace();
    a.Push(0, "b").GetVariable().Push("dispose").CallMethod().Pop();
    a.Push(0, 0, 2, "b").GetVariable().Push("getPixel32").CallMethod().Trace();
    a.Push("b").GetVariable().Push("width").GetMember().Trace();
    // getPixel32 answers a signed 32-bit number, so a colour with alpha 0x80 or more prints as
    // negative and needs the cast; 0x12395571 fits as it is.
    EXPECT_EQ(tracesOf(a), (std::vector<std::string>{std::to_string(std::int32_t(0xAABBCCDCu)), "0",
                                                     std::to_string(0x12395571), "-1", "-1", "-1"}));
}

// trace(<var>.getPixel(x, 0).toString(16))
void tracePixel(Assembler& a, const char* var, int x) {
    // The 16 and the 1 stay under the getPixel call and become the argument and count of toString,
    // whose object is the pixel just returned. The hex text has no leading zeros: pure blue prints
    // as "ff".
    a.Push(16, 1, 0, x, 2, var).GetVariable().Push("getPixel").CallMethod().Push("toString").CallMethod().Trace();
}

// <var>.<method>(source, source.rectangle, new flash.geom.Point(0, 0), extra...)
void callWithSource(Assembler& a, const char* var, const char* method, const char* source,
                    std::vector<swf::PushValue> extra) {
    // Arguments go on in reverse: the extras, then the point, the rectangle and last the source,
    // which ends up on top as the first argument.
    for (auto it = extra.rbegin(); it != extra.rend(); ++it) a.Push(*it);
    a.Push(0, 0, 2, "flash").GetVariable().Push("geom").GetMember().Push("Point").NewMethod();
    a.Push(source).GetVariable().Push("rectangle").GetMember();
    a.Push(source).GetVariable();
    // The 3 counts the source, rectangle and point, which come before the extras.
    a.Push(int(extra.size()) + 3, var).GetVariable().Push(method).CallMethod().Pop();
}

// The fill starts at x = 0 and turns x = 0 and 1 green. The red pixel at x = 2 stops it, so x = 3
// stays blue although it had the colour being replaced.
TEST(BitmapDataTest, FloodFillStopsAtOtherColoursMergeAndPaletteMapWorkPerChannel) {
    Assembler a;
    makeBitmap(a, {4, 1, false, 0xFF0000FFu});
    a.Push(0xFF0000, 0, 2, 3, "b").GetVariable().Push("setPixel").CallMethod().Pop();  // a wall at x = 2
    a.Push(0x00FF00, 0, 0, 3, "b").GetVariable().Push("floodFill").CallMethod().Pop();
    for (int x = 0; x < 4; ++x) tracePixel(a, "b", x);
    a.Push("s");
    a.Push(0xFFFFFF, false, 1, 1, 4, "flash").GetVariable().Push("display").GetMember().Push("BitmapData").NewMethod();
    a.DefineLocal();
    makeBitmap(a, {1, 1, false, 0});
    // The multipliers are out of 256 and the target is black, so white gives red 255 * 128 / 256 =
    // 127 (7f), green 255 * 64 / 256 = 63 (3f) and blue 0.
    callWithSource(a, "b", "merge", "s", {128, 64, 0, 256});
    tracePixel(a, "b", 0);
    // An empty blue table sends every blue to 0; the other channels keep theirs.
    a.Push(0, "Array").NewObject().StoreRegister(1).Pop();
    // Here s is both source and target; null in the red and green places leaves those channels
    // unmapped.
    callWithSource(a, "s", "paletteMap", "s", {swf::null, swf::null, swf::reg(1)});
    tracePixel(a, "s", 0);
    EXPECT_EQ(tracesOf(a), (std::vector<std::string>{"ff00", "ff00", "ff0000", "ff", "7f3f00", "ffff00"}));
}

// new flash.geom.<cls>(args...) left on the stack.
void pushGeom(Assembler& a, const char* cls, std::vector<swf::PushValue> args) {
    for (auto it = args.rbegin(); it != args.rend(); ++it) a.Push(*it);
    a.Push(int(args.size()), "flash").GetVariable().Push("geom").GetMember().Push(cls).NewMethod();
}

// The bitmap is clear except for an opaque pixel at (2, 2). With its corner placed at (10, 10),
// that pixel lies at (12, 12) in the space of the tested shapes.
TEST(BitmapDataTest, HitTestFindsOpaqueEnoughPixelsAtAPointOrInARectangle) {
    Assembler a;
    makeBitmap(a, {4, 4, true, 0});
    a.Push(0xFF000000u, 2, 2, 3, "b").GetVariable().Push("setPixel32").CallMethod().Pop();
    struct Case {
        const char* cls;
        std::vector<swf::PushValue> args;
    };
    // The first rectangle covers 11 to 12 on both axes and reaches the pixel; the second ends
    // before 12, as its right and bottom edges are exclusive.
    const Case cases[] = {{"Point", {12, 12}}, {"Point", {11, 11}}, {"Rectangle", {11, 11, 2, 2}}, {"Rectangle", {0, 0, 12, 12}}};
    for (const Case& c : cases) {
        pushGeom(a, c.cls, c.args);
        // The alpha threshold sits between the two objects: hitTest takes the bitmap's corner
        // first, then the threshold, then the shape.
        a.Push(255);
        pushGeom(a, "Point", {10, 10});
        a.Push(3, "b").GetVariable().Push("hitTest").CallMethod().Trace();
    }
    EXPECT_EQ(tracesOf(a), (std::vector<std::string>{"true", "false", "true", "false"}));
}

TEST(BitmapDataTest, LoadBitmapCopiesALibraryBitmap) {
    swf::MovieWriter w;
    const std::vector<std::uint8_t> rgba{0x11, 0x22, 0x33, 0xFF, 0x44, 0x55, 0x66, 0xFF};
    w.defineBitmapRgba(5, 2, 1, rgba);
    w.exportAssets({{5, "pic"}});
    Assembler a;
    // loadBitmap is called on the class itself, so BitmapData is fetched with GetMember instead of
    // being constructed.
    a.Push("b", "pic", 1, "flash").GetVariable().Push("display").GetMember().Push("BitmapData").GetMember();
    a.Push("loadBitmap").CallMethod().DefineLocal();
    a.Push("b").GetVariable().Push("width").GetMember().Trace();
    tracePixel(a, "b", 1);
    a.Push("b", "nothing", 1, "flash").GetVariable().Push("display").GetMember().Push("BitmapData").GetMember();
    a.Push("loadBitmap").CallMethod().DefineLocal();
    a.Push("b").GetVariable().Trace();
    w.doAction(a);
    w.showFrame();
    Player p(std::filesystem::temp_directory_path());
    std::vector<std::string> lines;
    // The handler has to be set before loading, because the lines are compared right after
    // loadMovieBytes with no further step of the player.
    p.setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_TRUE(p.loadMovieBytes(0, w.finish())) << p.lastError();
    EXPECT_EQ(lines, (std::vector<std::string>{"2", "445566", "undefined"}));
}

}  // namespace
}  // namespace tintara::movie
