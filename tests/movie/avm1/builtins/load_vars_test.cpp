// LoadVars: url-encoded pairs decoded onto the object and written back by toString
// (in for..in order, the newest name first).
#include <gtest/gtest.h>

#include <string>

#include "../vm_fixture.h"
#include "movie/avm1/builtins/data_loads.h"

namespace tintara::movie::avm1::test {
namespace {

using swf::Assembler;

// v = new LoadVars(); v.decode(text); then trace(v[name]) for each name, then trace(v).
std::string decodeAndTrace(const std::string& text, std::initializer_list<const char*> names) {
    VmFixture f;
    Assembler a;
    a.Push("v", 0, "LoadVars").NewObject().SetVariable();
    a.Push(text, 1, "v").GetVariable().Push("decode").CallMethod().Pop();
    for (const char* n : names) a.Push("v").GetVariable().Push(n).GetMember().Trace();
    a.Push("v").GetVariable().Trace();
    return f.run(a);
}

TEST(LoadVarsClass, DecodeAndToString) {
    struct Case {
        std::string text;
        std::initializer_list<const char*> names;
        std::string expected;
    } cases[] = {
        {"a=1&b=two+words", {"a", "b"}, "1\ntwo words\nb=two%20words&a=1\n"},
        {"x=%26%3D&&=skipped&flag", {"x", "flag"}, "&=\n\nflag=&x=%26%3D\n"},
        {"", {}, "\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeAndTrace(c.text, c.names), c.expected) << c.text;
}

TEST(LoadVarsClass, SendAndLoadFailsAfterTheFrame) {
    VmFixture f;
    Assembler a;
    a.Push("v", 0, "LoadVars").NewObject().SetVariable();
    a.Push("v").GetVariable().Push("onLoad");
    a.DefineFunction("", {"ok"}, [](Assembler& b) { b.Push("ok").GetVariable().Trace(); });
    a.SetMember();
    a.Push("v").GetVariable().Push("http://example.com/", 2, "v").GetVariable().Push("sendAndLoad").CallMethod().Trace();
    EXPECT_EQ(f.run(a), "true\n");
    completeDataLoads(f.vm);
    EXPECT_EQ(f.host.lines, (std::vector<std::string>{"true", "false"}));  // the run's line, then onLoad
}

}  // namespace
}  // namespace tintara::movie::avm1::test
