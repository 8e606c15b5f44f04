// filters and blendMode on clips as scripts see them: what reads back after an
// assignment, and that movies before version 8 do not see them.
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

// _root.createEmptyMovieClip("c", 1)
void makeClip(Assembler& a) { a.Push(1, "c", 2, "_root").GetVariable().Push("createEmptyMovieClip").CallMethod().Pop(); }

// c.filters = [new flash.filters.BlurFilter(8, 2, 3)]
void setBlur(Assembler& a) {
    // The clip and the property name wait below the array until SetMember takes all three.
    a.Push("c").GetVariable().Push("filters");
    a.Push(3, 2, 8, 3, "flash").GetVariable().Push("filters").GetMember().Push("BlurFilter").NewMethod();
    a.Push(1).InitArray().SetMember();
}

// trace(c.filters[0].<field>)
void traceFirst(Assembler& a, const char* field) {
    // The getter runs anew on each call, so this shows what the clip holds now and not an array
    // some earlier read returned.
    a.Push("c").GetVariable().Push("filters").GetMember().Push(0).GetMember().Push(field).GetMember().Trace();
}

// The write of blurX = 1 goes to a filter reached through one read of the getter; the next read
// still gives 8, so the clip's own list was not touched.
TEST(ClipFiltersTest, AssignedFiltersReadBackAsCopies) {
    Assembler a;
    makeClip(a);
    setBlur(a);
    a.Push("c").GetVariable().Push("filters").GetMember().Push("length").GetMember().Trace();
    traceFirst(a, "blurX");
    traceFirst(a, "quality");
    // Changing the array the getter gave changes nothing on the clip.
    a.Push("c").GetVariable().Push("filters").GetMember().Push(0).GetMember().Push("blurX", 1).SetMember();
    traceFirst(a, "blurX");
    // Anything but an object clears the list.
    a.Push("c").GetVariable().Push("filters", 5).SetMember();
    a.Push("c").GetVariable().Push("filters").GetMember().Push("length").GetMember().Trace();
    EXPECT_EQ(tracesOf(a), (std::vector<std::string>{"1", "8", "3", "8", "0"}));
}

// The script assigns filters just as above but sets no blendMode, and at version 7 both reads
// print undefined.
TEST(ClipFiltersTest, OlderMoviesHaveNoFiltersOrBlendMode) {
    Assembler a;
    makeClip(a);
    a.Push("c").GetVariable().Push("filters").GetMember().Trace();
    a.Push("c").GetVariable().Push("blendMode").GetMember().Trace();
    EXPECT_EQ(tracesOf(a, 7), (std::vector<std::string>{"undefined", "undefined"}));
}

// Each case starts from "multiply", so an expected "multiply" is how an ignored value shows.
TEST(ClipBlendModeTest, NamesAndNumbersSetTheModeOtherValuesAreIgnored) {
    struct Case {
        swf::PushValue value;
        const char* expect;  // after starting from "multiply"
    };
    // Names are case-sensitive, and numbers lose their fraction: 10.7 acts as 10, "invert". A
    // boolean is not taken as a number, and 0 and -1 name no mode. Null and undefined are not
    // ignored but put the clip back to "normal".
    const Case cases[] = {
        {"screen", "screen"},       {4, "screen"},         {259, "multiply"},   {10.7, "invert"},
        {"SCREEN", "multiply"},     {true, "multiply"},    {-1, "multiply"},    {0, "multiply"},
        {swf::null, "normal"},      {swf::undefined, "normal"}, {"hardlight", "hardlight"},
    };
    Assembler a;
    makeClip(a);
    std::vector<std::string> want;
    for (const Case& c : cases) {
        // All cases share one clip in one script, so without this reset an ignored value would
        // show the mode left by the case before it.
        a.Push("c").GetVariable().Push("blendMode", "multiply").SetMember();
        a.Push("c").GetVariable().Push("blendMode").pushValues({c.value}).SetMember();
        a.Push("c").GetVariable().Push("blendMode").GetMember().Trace();
        want.emplace_back(c.expect);
    }
    // One run prints a line per case in table order, so the position of a mismatch tells which
    // case failed.
    EXPECT_EQ(tracesOf(a), want);
}

}  // namespace
}  // namespace tintara::movie
