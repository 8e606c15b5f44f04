#pragma once

// A movie that allocates every frame the way long-running templates do, for the
// tests and the benchmark that check the engine's memory stays flat. Each frame
// the root's onEnterFrame makes objects, arrays, strings and closures, ties
// objects in cycles, replaces a timeline variable that holds a fresh object
// graph, makes and removes a movie clip that refers to itself, starts an
// interval of each form that clears itself when it fires, a timeout, and adds
// and removes a Key listener; a looping child sprite's frame scripts allocate
// too. Root variables: n (frames entered), ticks (method-form intervals fired),
// fired (function-form intervals fired), timeouts (timeouts run).

#include <cstdint>
#include <vector>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::testing {

inline std::vector<std::uint8_t> churningMovie() {
    namespace swf = movie::swf;
    using swf::Assembler;
    swf::MovieWriter w({.version = 8, .stage = {0, 2000, 0, 2000}, .frameRate = 12});

    // A looping two-frame sprite whose frame scripts allocate.
    w.defineSprite(1, [](swf::SpriteWriter& s) {
        Assembler first;  // _root.spriteData = {a: [3, 2, 1], n: _root.n};
        first.Push("_root").GetVariable().Push("spriteData");
        first.Push("a", 1, 2, 3, 3).InitArray();
        first.Push("n", "_root").GetVariable().Push("n").GetMember();
        first.Push(2).InitObject().SetMember();
        s.doAction(first).showFrame();
        Assembler second;  // spriteText = "t" + _root.n;
        second.Push("spriteText", "t", "_root").GetVariable().Push("n").GetMember().Add2().SetVariable();
        s.doAction(second).showFrame();
    });
    swf::PlaceObject child = swf::placement(1, 1);
    child.name = "looper";
    w.place(child);

    Assembler a;
    // Names through the constant pool, as compiled movies have them.
    a.ConstantPool({"n", "ticks", "fired", "timeouts", "iv", "this", "a", "b", "list", "mc"});
    const auto n = swf::constant(0), ticks = swf::constant(1), fired = swf::constant(2),
               timeouts = swf::constant(3), iv = swf::constant(4), self = swf::constant(5), objA = swf::constant(6),
               objB = swf::constant(7), list = swf::constant(8), mc = swf::constant(9);
    a.Push(n, 0).SetVariable().Push(ticks, 0).SetVariable();
    a.Push(fired, 0).SetVariable().Push(timeouts, 0).SetVariable();
    auto increment = [](Assembler& b, swf::PushConstant name) {
        b.Push(name, "_root").GetVariable().Push(name).GetMember().Increment().SetVariable();
    };
    // function tick() { clearInterval(iv); ticks++; }  (the method form's callback)
    a.DefineFunction("tick", {}, [&](Assembler& b) {
        b.Push(iv).GetVariable().Push(1, "clearInterval").CallFunction().Pop();
        increment(b, ticks);
    });

    a.Push(self).GetVariable().Push("onEnterFrame");
    a.DefineFunction("", {}, [&](Assembler& b) {
        increment(b, n);
        // var a = {}; var b = {}; a.peer = b; b.peer = a;
        b.Push(objA, 0).InitObject().DefineLocal();
        b.Push(objB, 0).InitObject().DefineLocal();
        b.Push(objA).GetVariable().Push("peer").Push(objB).GetVariable().SetMember();
        b.Push(objB).GetVariable().Push("peer").Push(objA).GetVariable().SetMember();
        // var list = [a, b, "s" + n]; list.push(function () { return list; });
        b.Push(list, "s", n).GetVariable().Add2().Push(objB).GetVariable().Push(objA).GetVariable();
        b.Push(3).InitArray().DefineLocal();
        b.DefineFunction("", {}, [&](Assembler& c) { c.Push(list).GetVariable().Return(); });
        b.Push(1, list).GetVariable().Push("push").CallMethod().Pop();
        // graph = {list: list, self: null}; graph.self = graph;  (the old graph is garbage)
        b.Push("graph", "list", list).GetVariable().Push("self", swf::null, 2).InitObject().SetVariable();
        b.Push("graph").GetVariable().Push("self", "graph").GetVariable().SetMember();
        // text = "frame " + n; words = text.split(" "); when = new Date();
        b.Push("text", "frame ", n).GetVariable().Add2().SetVariable();
        b.Push("words", " ", 1, "text").GetVariable().Push("split").CallMethod().SetVariable();
        b.Push("when", 0, "Date").NewObject().SetVariable();
        // var mc = this.createEmptyMovieClip("tmp", 5); mc.data = {owner: mc};
        // mc.onEnterFrame = function () { trace("removed clip ran"); }; mc.removeMovieClip();
        b.Push(mc, 5, "tmp", 2, self).GetVariable().Push("createEmptyMovieClip").CallMethod().DefineLocal();
        b.Push(mc).GetVariable().Push("data", "owner", mc).GetVariable().Push(1).InitObject().SetMember();
        b.Push(mc).GetVariable().Push("onEnterFrame");
        b.DefineFunction("", {}, [](Assembler& c) { c.traceString("removed clip ran"); });
        b.SetMember();
        b.Push(0, mc).GetVariable().Push("removeMovieClip").CallMethod().Pop();
        // iv = setInterval(this, "tick", 1);
        b.Push(iv, 1, "tick", self).GetVariable().Push(3, "setInterval").CallFunction().SetVariable();
        // var id = setInterval(function () { clearInterval(id); a.done = true; fired++; }, 1);
        b.Push("id", 1);
        b.DefineFunction("", {}, [&](Assembler& c) {
            c.Push("id").GetVariable().Push(1, "clearInterval").CallFunction().Pop();
            c.Push(objA).GetVariable().Push("done", true).SetMember();
            increment(c, fired);
        });
        b.Push(2, "setInterval").CallFunction().DefineLocal();
        // setTimeout(function (o) { o.seen = o.peer; timeouts++; }, 1, b);
        b.Push(objB).GetVariable().Push(1);
        b.DefineFunction("", {"o"}, [&](Assembler& c) {
            c.Push("o").GetVariable().Push("seen", "o").GetVariable().Push("peer").GetMember().SetMember();
            increment(c, timeouts);
        });
        b.Push(3, "setTimeout").CallFunction().Pop();
        // Key.addListener(a); Key.removeListener(a);
        b.Push(objA).GetVariable().Push(1, "Key").GetVariable().Push("addListener").CallMethod().Pop();
        b.Push(objA).GetVariable().Push(1, "Key").GetVariable().Push("removeListener").CallMethod().Pop();
    });
    a.SetMember();
    a.Stop();
    w.doAction(a).showFrame();
    return w.finish();
}

}  // namespace tintara::testing
