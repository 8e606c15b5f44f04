// The host API reads and writes variables through a movie's getters and setters
// (addProperty), and so does drawing a text field bound to a variable: a getter
// or setter that throws or runs away ends there, like any script run, and the
// host call returns.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

struct Case {
    const char* what;
    std::function<void(Assembler&)> accessorBody;
};

TEST(HostCallScripts, AGetterOrSetterThatFailsEndsThereAndTheHostCallReturns) {
    const Case cases[] = {
        {"throws", [](Assembler& b) { b.Push("no").Throw(); }},
        {"runs away", [](Assembler& b) { b.label("spin").Jump("spin"); }},
    };
    for (const Case& c : cases) {
        // A text field shows `title`; _root.addProperty("title", f, f); trace("ready");
        swf::MovieWriter w;
        w.scriptLimits({.maxRecursionDepth = 0, .timeoutSeconds = 1});  // a runaway stops soon
        swf::EditTextCharacter field;
        field.id = 1;
        field.bounds = {0, 2000, 0, 400};
        field.variableName = "title";
        w.defineEditText(field);
        w.place(swf::placement(1, 1));
        Assembler a;
        a.DefineFunction("f", {}, c.accessorBody);
        a.Push("f").GetVariable().Push("f").GetVariable().Push("title", 3, "_root").GetVariable();
        a.Push("addProperty").CallMethod().Pop();
        a.traceString("ready");
        w.doAction(a).showFrame().showFrame();
        Player player(std::filesystem::temp_directory_path());
        std::string traced;
        player.setTraceHandler([&](std::string_view line) { traced += std::string(line) + "\n"; });
        ASSERT_TRUE(player.loadMovieBytes(0, w.finish())) << c.what;
        EXPECT_NO_THROW(player.getVariable("title")) << c.what;
        EXPECT_NO_THROW(player.setVariable("title", "x")) << c.what;
        EXPECT_NO_THROW(player.render(QSize(10, 10))) << c.what;
        EXPECT_NO_THROW(player.advanceFrame()) << c.what;
        EXPECT_EQ(traced.substr(0, 6), "ready\n") << c.what;
    }
}

}  // namespace
}  // namespace tintara::movie
