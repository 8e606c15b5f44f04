// The XML parser of the XML class, as a movie uses it: the input is the text a movie
// parses (ignoreWhite as the first byte says); the tree is written back as text and
// walked by a script.
#include <string>

#include "fuzz_support.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace {

// Frame 2: x = new XML(); x.ignoreWhite = w; x.parseXML(s); trace(x.toString()); trace(x.status);
// and a walk of the tree down the first children.
std::vector<std::uint8_t> parsingMovie() {
    namespace swf = tintara::movie::swf;
    swf::MovieWriter w({.version = 8});
    w.showFrame();
    swf::Assembler a;
    a.Push("x", 0, "XML").NewObject().SetVariable();
    a.Push("x").GetVariable().Push("ignoreWhite", "w").GetVariable().SetMember();
    a.Push("s").GetVariable().Push(1, "x").GetVariable().Push("parseXML").CallMethod().Pop();
    a.Push(0, "x").GetVariable().Push("toString").CallMethod().Trace();
    a.Push("x").GetVariable().Push("status").GetMember().Trace();
    a.Push("n", "x").GetVariable().SetVariable();
    a.label("walk");
    a.Push("n").GetVariable().Push("firstChild").GetMember().StoreRegister(0).Not().If("done");
    a.Push("n").Push(swf::reg(0)).SetVariable();
    a.Push("n").GetVariable().Push("nodeName").GetMember().Trace();
    a.Push("n").GetVariable().Push("attributes").GetMember().Enumerate2();
    a.label("attributes");
    a.StoreRegister(1).Push(swf::null).Equals2().If("walk");
    a.Push(swf::reg(1)).Trace().Jump("attributes");
    a.label("done");
    a.Stop();
    w.doAction(a);
    w.showFrame();
    return w.finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::uint8_t> movie = parsingMovie();
    if (size < 1) return 0;
    tintara::fuzz::QuietPlayer player;
    if (!player.loadMovieBytes(0, movie)) return 0;
    player.setVariable("w", (data[0] & 1) ? "true" : "");
    player.setVariable("s", std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    player.advanceFrame();
    return 0;
}
