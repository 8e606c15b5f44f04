// Text fields made by createTextField: the properties scripts set and read,
// the variable binding both ways, and the field drawn on the stage.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "movie/player.h"
#include "support/movie_builders.h"

namespace tintara::movie {
namespace {

using swf::Assembler;
using swf::PushValue;

// _root.createTextField("t", 1, 10, 10, 100, 20)
void makeField(Assembler& a) {
    // Arguments go on the stack last first, then their count, the object and the method name, so
    // height 20 is pushed first and the name "t" just before the count 6. Pop drops the call's
    // result, so the stack is left as it was found.
    a.Push(20, 100, 10, 10, 1, "t", 6, "_root").GetVariable().Push("createTextField").CallMethod().Pop();
}
// SetMember takes object, name and value from the stack and leaves nothing. The field is looked up
// by its name "t", so it must exist on the timeline by the time this runs.
void set(Assembler& a, const char* name, PushValue v) { a.Push("t").GetVariable().Push(name).pushValues({v}).SetMember(); }
void trace(Assembler& a, const char* name) { a.Push("t").GetVariable().Push(name).GetMember().Trace(); }

// Plays a script as a one-off movie: the constructor loads it, which runs the first frame, so
// traces is complete once construction ends. The trace handler holds this object's address, so a
// Played must not be copied and then played on.
struct Played {
    Player player{std::filesystem::temp_directory_path()};
    std::vector<std::string> traces;
    explicit Played(const Assembler& script) {
        // Set before the load, because the script already runs inside loadMovieBytes and its
        // traces would otherwise be lost.
        player.setTraceHandler([this](std::string_view l) { traces.emplace_back(l); });
        swf::MovieOptions o;
        // Left, right, top, bottom in twips, 20 to the pixel: a stage of 200 x 100 pixels.
        o.stage = {0, 200 * 20, 0, 100 * 20};
        // A constructor cannot hold a fatal ASSERT, so a failed load is recorded here and then
        // shows up again as missing traces.
        EXPECT_TRUE(player.loadMovieBytes(0, testing::scriptMovie(script, o))) << player.lastError();
    }
};

TEST(TextFieldTest, PropertiesReadBackAsTheReferencePlayerGivesThem) {
    struct Case {
        const char* name;
        PushValue value;
        const char* expect;
    };
    // The cases run in this order on one field, so a value carries over to the next case:
    // "neither" reads back "input" only because the case before it set that. Colours read back as
    // decimal numbers, 0xff0000 being 255 * 65536 = 16711680.
    const Case cases[] = {
        {"text", "hello", "hello"},
        {"textColor", 0xff0000, "16711680"},
        {"autoSize", true, "left"},
        {"autoSize", "center", "center"},
        {"autoSize", "RIght", "right"},  // a side's name in any case
        {"autoSize", false, "none"},
        {"wordWrap", 1, "true"},
        {"border", true, "true"},
        {"background", 0, "false"},
        {"selectable", false, "false"},
        {"type", "input", "input"},
        {"type", "neither", "input"},
        {"maxChars", 5, "5"},
        {"maxChars", 0, "null"},
        {"_width", 50, "50"},
        {"_xscale", 100, "100"},  // a field's _width changes its box, not its scale
        {"sharpness", -539, "-539"},  // kept out of range
        {"thickness", 300, "300"},
        {"sharpness", "not a number", "NaN"},
    };
    Assembler a;
    makeField(a);
    std::vector<std::string> want;
    // One set and one trace per case keep the traces in step with want, so a mismatch at index i
    // points at cases[i].
    for (const Case& c : cases) {
        set(a, c.name, c.value);
        trace(a, c.name);
        want.emplace_back(c.expect);
    }
    EXPECT_EQ(Played(a).traces, want);
}

TEST(TextFieldTest, HtmlTextAndPlainTextViews) {
    Assembler a;
    makeField(a);
    set(a, "html", true);
    set(a, "htmlText", "<b>bold</b> &amp; plain");
    // The tags are gone and the entity is decoded, and length counts what is left: "bold" 4, " & "
    // 3 and "plain" 5 make 12.
    trace(a, "text");
    trace(a, "length");
    set(a, "text", "a<b");  // plain text on an HTML field is escaped
    // The markup is built from the field's text and format, not kept from what was assigned, so
    // the earlier bold tag does not come back and the "<" appears as an entity.
    trace(a, "htmlText");
    EXPECT_EQ(Played(a).traces,
              (std::vector<std::string>{"bold & plain", "12",
                                        "<P ALIGN=\"LEFT\"><FONT FACE=\"Times New Roman\" SIZE=\"12\" COLOR=\"#000000\" "
                                        "LETTERSPACING=\"0\" KERNING=\"0\">a&lt;b</FONT></P>"}));
}

TEST(TextFieldTest, VariableBindingWorksBothWays) {
    Assembler a;
    makeField(a);
    set(a, "variable", "v");
    // The variable does not exist yet when the field is bound to it; the first assignment
    // afterwards must still reach the text.
    a.Push("v", "from the variable").SetVariable();
    trace(a, "text");
    set(a, "text", "from the field");
    // Read as a plain timeline variable, so this shows that setting the text wrote through the
    // binding.
    a.Push("v").GetVariable().Trace();
    EXPECT_EQ(Played(a).traces, (std::vector<std::string>{"from the variable", "from the field"}));
}

// t.getTextFormat(args...).attr, traced.
void traceFormat(Assembler& a, std::vector<PushValue> args, const char* attr) {
    // Reversed so that the first argument ends up on top, under the count: {1, 3} is pushed as 3,
    // 1, 2.
    std::vector<PushValue> pushed(args.rbegin(), args.rend());
    pushed.emplace_back(int(args.size()));
    a.pushValues(pushed).Push("t").GetVariable().Push("getTextFormat").CallMethod().Push(attr).GetMember().Trace();
}

TEST(TextFieldTest, TextFormatsOfRangesAndTheNewTextFormat) {
    Assembler a;
    makeField(a);
    set(a, "text", "hello");
    // The name "tf" waits on the stack below the new object until SetVariable takes both.
    a.Push("tf").Push(0, "TextFormat").NewObject().SetVariable();
    a.Push("tf").GetVariable().Push("bold", true).SetMember();
    // Calls t.setTextFormat(1, 3, tf). The format is the last argument, so it is pushed first,
    // followed by the end 3, the begin 1 and the count 3. The end is exclusive: only "el" of
    // "hello" turns bold.
    a.Push("tf").GetVariable().Push(3, 1, 3, "t").GetVariable().Push("setTextFormat").CallMethod().Pop();
    traceFormat(a, {1, 3}, "bold");
    traceFormat(a, {0, 5}, "bold");  // mixed: null
    traceFormat(a, {0, 5}, "font");  // shared by all
    // A single index asks for one character, here the "o", which lies outside the bold range.
    traceFormat(a, {4}, "bold");
    // The format for text added later stays as it was, since setTextFormat was given a range.
    a.Push(0, "t").GetVariable().Push("getNewTextFormat").CallMethod().Push("bold").GetMember().Trace();
    // Font names are cut to 64 characters; an unknown alignment is ignored.
    a.Push("tf").Push(std::string(70, 'f'), 1, "TextFormat").NewObject().SetVariable();
    a.Push("tf").GetVariable().Push("font").GetMember().Push("length").GetMember().Trace();
    // Taken in any case and read back in lower case. It gives the next assignment a known value to
    // leave alone: after "middle" the alignment is still "center".
    a.Push("tf").GetVariable().Push("align", "Center").SetMember();
    a.Push("tf").GetVariable().Push("align", "middle").SetMember();
    a.Push("tf").GetVariable().Push("align").GetMember().Trace();
    EXPECT_EQ(Played(a).traces,
              (std::vector<std::string>{"true", "null", "Times New Roman", "false", "false", "64", "center"}));
}

// Selection: the focused field and its selection; the focus leaves with the field.
TEST(TextFieldTest, FocusMovesWithHandlersAndLeavesWithTheField) {
    Assembler a;
    makeField(a);
    set(a, "type", "input");
    set(a, "text", "hello");
    // t.onSetFocus = function(old) { trace("set " + old); }
    a.Push("t").GetVariable().Push("onSetFocus");
    // An empty name makes this a function expression: it is left on the stack above the object and
    // "onSetFocus", where SetMember picks up all three.
    a.DefineFunction("", {"old"}, Assembler().Push("set ", "old").GetVariable().Add2().Trace());
    a.SetMember();
    // The handler runs inside setFocus, so "set null" is traced before the call's own result
    // "true". Its argument is null because nothing had the focus before.
    a.Push("t").GetVariable().Push(1, "Selection").GetVariable().Push("setFocus").CallMethod().Trace();
    a.Push(0, "Selection").GetVariable().Push("getFocus").CallMethod().Trace();
    // Once focused, the selection ends at 5, the length of "hello".
    a.Push(0, "Selection").GetVariable().Push("getEndIndex").CallMethod().Trace();
    // Removing the focused field must clear the focus too, so getFocus then gives null and
    // getCaretIndex gives -1 instead of answering for a field that is gone.
    a.Push(0, "t").GetVariable().Push("removeTextField").CallMethod().Pop();
    a.Push(0, "Selection").GetVariable().Push("getFocus").CallMethod().Trace();
    a.Push(0, "Selection").GetVariable().Push("getCaretIndex").CallMethod().Trace();
    EXPECT_EQ(Played(a).traces, (std::vector<std::string>{"set null", "true", "_level0.t", "5", "null", "-1"}));
}

TEST(TextFieldTest, AutoSizedFieldGrowsWithItsText) {
    Assembler a;
    makeField(a);
    set(a, "autoSize", "left");
    set(a, "text", "a rather long line of text, far wider than a hundred pixels");
    // Greater compares the value pushed first with the one pushed second, so the box width goes
    // before the text width.
    a.Push("t").GetVariable().Push("_width").GetMember().Push("t").GetVariable().Push("textWidth").GetMember();
    a.Greater().Trace();  // _width > textWidth: the box holds its text
    // Compared with the width the field was created with, to show that the box has really grown;
    // _x stays at 10 because "left" pins the left edge.
    a.Push("t").GetVariable().Push("_width").GetMember().Push(100).Greater().Trace();
    a.Push("t").GetVariable().Push("_x").GetMember().Trace();
    EXPECT_EQ(Played(a).traces, (std::vector<std::string>{"true", "true", "10"}));
}

TEST(TextFieldTest, AutoSizeAnchorMovesTheFieldAndEmptyTextLeavesTheGutters) {
    struct Case {
        const char* autoSize;
        std::vector<std::string> xWidthHeight;
    };
    // The empty field shrinks from 100 pixels to its two 2-pixel gutters, 4 in all, which frees
    // 96. "left" keeps x at 10, "center" moves it by half of that to 10 + 48 = 58, and "right" by
    // all of it to 106.
    const Case cases[] = {
        {"left", {"10", "4", "4"}},
        {"center", {"58", "4", "4"}},
        {"right", {"106", "4", "4"}},
    };
    // A new movie for each case, since the field is only 4 pixels wide after the first setting and
    // the next anchor would have nothing left to move.
    for (const Case& c : cases) {
        Assembler a;
        makeField(a);
        set(a, "autoSize", c.autoSize);
        for (const char* p : {"_x", "_width", "_height"}) trace(a, p);
        EXPECT_EQ(Played(a).traces, c.xWidthHeight) << c.autoSize;
    }
}

TEST(TextFieldTest, CreateTextFieldTakesTheMagnitudeOfANegativeSize) {
    Assembler a;
    // Width -10 and height -3 become 10 and 3. The position stays at (5, 5); the box is not
    // flipped to the other side of it.
    a.Push(-3, -10, 5, 5, 1, "t", 6, "_root").GetVariable().Push("createTextField").CallMethod().Pop();
    for (const char* p : {"_x", "_y", "_width", "_height"}) trace(a, p);
    EXPECT_EQ(Played(a).traces, (std::vector<std::string>{"5", "5", "10", "3"}));
}

TEST(TextFieldTest, ScrollIsClampedAfterCountingFromZeroIn32Bits) {
    Assembler a;
    makeField(a);
    set(a, "multiline", true);
    set(a, "text", "1\r2\r3\r4\r5\r6\r7\r8");
    trace(a, "maxscroll");
    // The value is taken as a 32-bit integer, lowered by one and then clamped. 2147483648 becomes
    // -2147483648, and subtracting one wraps it to 2147483647, hence the maximum. -2147483647
    // becomes the lowest integer without wrapping, hence 1. -4294967295 is 1 modulo 2^32, also
    // giving 1.
    for (PushValue v : {PushValue(3), PushValue(2147483648.0), PushValue(-2147483647.0), PushValue(-4294967295.0),
                        PushValue("2"), PushValue(100)}) {
        set(a, "scroll", v);
        trace(a, "scroll");
    }
    const std::vector<std::string> traces = Played(a).traces;
    // Fatal, because traces[0] is read next.
    ASSERT_EQ(traces.size(), 7u);
    const std::string& max = traces[0];
    // The maximum depends on the font's line height, so it is read from the field; it must exceed
    // 3 for the in-range values 3 and 2 to differ from a clamped one.
    EXPECT_GT(std::stoi(max), 3);
    EXPECT_EQ(traces, (std::vector<std::string>{max, "3", max, "1", "1", "2", max}));
}

// A field at (10, 10), 100 x 20 pixels, in a font whose only glyph ('W') is a full
// EM square, 12 pixels high; the script colours it and sets its text.
std::vector<std::uint8_t> squareFontMovie(const Assembler& script,
                                          const std::function<void(swf::EditTextCharacter&)>& tweak = {}) {
    swf::MovieOptions o;
    o.stage = {0, 200 * 20, 0, 100 * 20};
    swf::MovieWriter w(o);
    swf::FontCharacter font;
    font.id = 1;
    font.version = 2;
    font.name = "Square";
    font.hasLayout = true;
    font.ascent = 1024;
    swf::Glyph square;
    square.shape.version = 1;
    // Font units with y pointing down: the square stands on the baseline at 0 and reaches up one
    // EM of 1024. With an advance of 1024 as well, neighbouring glyphs touch without a gap.
    square.shape.bounds = {0, 1024, -1024, 0};
    square.shape.records = swf::rectangleRecords(square.shape.bounds, 1);  // glyphs fill with style 1
    square.code = 'W';
    square.advance = 1024;
    font.glyphs.push_back(square);
    w.defineFont(font);
    swf::EditTextCharacter field;
    field.id = 2;
    field.bounds = {0, 100 * 20, 0, 20 * 20};
    field.fontId = 1;
    field.fontHeight = 12 * 20;
    field.useOutlines = true;
    // Runs after the defaults are filled in and before the field is written, so a test can
    // override any of them.
    if (tweak) tweak(field);
    w.defineEditText(field);
    swf::PlaceObject po = swf::placement(1, 2);
    po.name = "t";
    po.matrix = swf::Matrix{.tx = 10 * 20, .ty = 10 * 20};
    w.place(po);
    w.doAction(script);
    w.doAction(Assembler().Stop());
    w.showFrame();
    return w.finish();
}

TEST(TextFieldTest, RenderingSettingsOfTheDefinitionReadBack) {
    Assembler a;
    for (const char* p : {"antiAliasType", "gridFitType", "sharpness", "thickness"}) trace(a, p);
    auto play = [&](const std::function<void(swf::EditTextCharacter&)>& tweak) {
        Player player{std::filesystem::temp_directory_path()};
        std::vector<std::string> traces;
        player.setTraceHandler([&](std::string_view l) { traces.emplace_back(l); });
        EXPECT_TRUE(player.loadMovieBytes(0, squareFontMovie(a, tweak))) << player.lastError();
        return traces;
    };
    EXPECT_EQ(play({}), (std::vector<std::string>{"normal", "pixel", "0", "0"}));
    // Grid fit 2 reads back as "subpixel", and the fraction in -7.5 survives the trip through the
    // file.
    EXPECT_EQ(play([](swf::EditTextCharacter& f) {
                  f.advancedAntiAlias = true;
                  f.gridFit = 2;
                  f.sharpness = 500;
                  f.thickness = -7.5;
              }),
              (std::vector<std::string>{"advanced", "subpixel", "500", "-7.5"}));
}

TEST(TextFieldTest, BackgroundBorderAndTextAreDrawn) {
    Assembler a;
    set(a, "background", true);
    set(a, "backgroundColor", 0x00ff00);
    set(a, "border", true);
    set(a, "borderColor", 0x0000ff);
    set(a, "textColor", 0xff0000);
    set(a, "text", "WW");
    Player p(std::filesystem::temp_directory_path());
    ASSERT_TRUE(p.loadMovieBytes(0, squareFontMovie(a))) << p.lastError();
    // Rendered at the stage's own size, so picture pixels are stage pixels and the coordinates
    // below can be read off the layout.
    const QImage f = p.render(p.stageSize());
    // The squares start after the 2-pixel gutter: x 12..36, y 12..24.
    EXPECT_EQ(f.pixelColor(20, 18), QColor(255, 0, 0)) << "the first glyph in the text colour";
    EXPECT_EQ(f.pixelColor(32, 18), QColor(255, 0, 0)) << "the second glyph";
    EXPECT_EQ(f.pixelColor(60, 18), QColor(0, 255, 0)) << "background right of the text";
    EXPECT_EQ(f.pixelColor(5, 5), QColor(255, 255, 255)) << "nothing outside the field";
    // Limits instead of an exact colour leave room for a blended edge, yet still exclude both
    // neighbours: the white stage has too much red, the green background too little blue.
    const QColor top = f.pixelColor(60, 10);
    EXPECT_TRUE(top.blue() > 100 && top.red() < 140) << "the border along the top: " << top.name().toStdString();
}

TEST(TextFieldTest, DepthsOfFieldsAndOfShapes) {
    Assembler a;
    a.Push(0, "t").GetVariable().Push("getDepth").CallMethod().Trace();
    // Scripts see timeline depths lowered by 16384, so the field placed at depth 1 is found at
    // -16383.
    a.Push(-16383, 1, "_root").GetVariable().Push("getInstanceAtDepth").CallMethod().Trace();
    Player p(std::filesystem::temp_directory_path());
    std::vector<std::string> traces;
    p.setTraceHandler([&](std::string_view l) { traces.emplace_back(l); });
    ASSERT_TRUE(p.loadMovieBytes(0, squareFontMovie(a))) << p.lastError();

    // A shape has no script object: the reference player answers the clip holding it.
    Assembler b;
    b.Push(-16383, 1, "_root").GetVariable().Push("getInstanceAtDepth").CallMethod().Trace();
    b.Push(-16000, 1, "_root").GetVariable().Push("getInstanceAtDepth").CallMethod().Trace();
    swf::MovieWriter w;
    w.defineShape(1, swf::rectangleShape({0, 200, 0, 200}, {255, 0, 0, 255}));
    w.place(swf::placement(1, 1));
    w.doAction(b).showFrame();
    // Loaded into level 0 of the same player, with the same trace handler, so the answers of both
    // movies end up in one list.
    ASSERT_TRUE(p.loadMovieBytes(0, w.finish())) << p.lastError();
    EXPECT_EQ(traces, (std::vector<std::string>{"-16383", "_level0.t", "_level0", "undefined"}));
}

}  // namespace
}  // namespace tintara::movie
