/*
 * Runs small programs, assembled by hand as stack bytecode, and compares the lines they trace with
 * the expected text. Single expressions sit in one table with the player version each runs at;
 * behaviour that needs several statements, scripts or frames has a test of its own. The values of
 * one Push go on left to right, so the last is on top. Calls take the arguments last to first,
 * then the count, then the receiver, if any, and the name. Each test makes its own VM, and
 * successive runs on that VM share its state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "movie/avm1/array_object.h"
#include "movie/swf/limits.h"
#include "vm_fixture.h"

namespace tintara::movie::avm1::test {
namespace {

using swf::Assembler;
using Build = std::function<void(Assembler&)>;

struct ExpressionCase {
    const char* what;
    int version;
    Build code;
    const char* expected;
};

Assembler assemble(const Build& b) {
    Assembler a;
    b(a);
    return a;
}

class Expressions : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Expressions, TracesAsTheReferencePlayer) {
    const ExpressionCase& c = GetParam();
    VmFixture f(c.version);
    EXPECT_EQ(f.run(assemble(c.code)), c.expected) << c.what;
}

// Two objects whose valueOf traces "L" (and gives 1) and "R" (and gives 2).
void pushTracingOperands(Assembler& a) {
    // InitObject takes name and value pairs with their count on top, here one pair. The object
    // made first lies under the other and so is the left operand.
    a.Push("valueOf").DefineFunction("", {}, [](Assembler& b) { b.traceString("L").Push(1).Return(); });
    a.Push(1).InitObject();
    a.Push("valueOf").DefineFunction("", {}, [](Assembler& b) { b.traceString("R").Push(2).Return(); });
    a.Push(1).InitObject();
}

// Some rows run the same code at two versions to pin where a rule changes: "x" + undefined is
// xundefined at 7 but x at 6, and -1 >>> 0 is 4294967295 at 9 but -1 at 8. Operands are pushed
// left then right, so Push(1, 2).Less() asks 1 < 2, which version 4 prints as 1. StringExtract of
// hello with 2 and 3 takes three characters from the second one, giving ell.
const ExpressionCase kExpressions[] = {
    {"add2 numbers", 8, [](Assembler& a) { a.Push(1, 2).Add2().Trace(); }, "3\n"},
    {"add2 string wins", 8, [](Assembler& a) { a.Push("a", 2).Add2().Trace(); }, "a2\n"},
    {"add2 undefined v7", 7, [](Assembler& a) { a.Push("x", swf::undefined).Add2().Trace(); }, "xundefined\n"},
    {"add2 undefined v6", 6, [](Assembler& a) { a.Push("x", swf::undefined).Add2().Trace(); }, "x\n"},
    {"trace undefined in v6", 6, [](Assembler& a) { a.Push(swf::undefined).Trace(); }, "undefined\n"},
    {"trace turns CR into LF", 8, [](Assembler& a) { a.Push("a\r\nb").Trace(); }, "a\n\nb\n"},
    {"undefined + 1 is NaN in v7", 7, [](Assembler& a) { a.Push(swf::undefined, 1).Add2().Trace(); }, "NaN\n"},
    {"undefined + 1 is 1 in v6", 6, [](Assembler& a) { a.Push(swf::undefined, 1).Add2().Trace(); }, "1\n"},
    {"SWF 4 comparison pushes a number", 4, [](Assembler& a) { a.Push(1, 2).Less().Trace(); }, "1\n"},
    {"SWF 4 divide by zero", 4, [](Assembler& a) { a.Push(1, 0).Divide().Trace(); }, "#ERROR#\n"},
    {"divide by zero v5", 5, [](Assembler& a) { a.Push(1, 0).Divide().Trace(); }, "Infinity\n"},
    {"less2 with NaN is undefined", 8, [](Assembler& a) { a.Push("x", 1).Less2().Trace(); }, "undefined\n"},
    {"string compare", 8, [](Assembler& a) { a.Push("abc", "abd").Less2().Trace(); }, "true\n"},
    {"equals2 number and string", 8, [](Assembler& a) { a.Push(1, "1").Equals2().Trace(); }, "true\n"},
    {"equals2 null and undefined", 8, [](Assembler& a) { a.Push(swf::null, swf::undefined).Equals2().Trace(); }, "true\n"},
    {"strict equals types", 8, [](Assembler& a) { a.Push(1, "1").StrictEquals().Trace(); }, "false\n"},
    {"bit ops use int32", 8, [](Assembler& a) { a.Push(4294967295.0, 0).BitOr().Trace(); }, "-1\n"},
    {"unsigned shift reads back signed up to v8", 8, [](Assembler& a) { a.Push(-1, 0).BitURShift().Trace(); }, "-1\n"},
    {"unsigned shift from v9", 9, [](Assembler& a) { a.Push(-1, 0).BitURShift().Trace(); }, "4294967295\n"},
    {"left operand converts first", 8,
     [](Assembler& a) {
         // {valueOf: function(){ trace("L"); return 1; }} * {valueOf: ...trace("R")...}
         pushTracingOperands(a);
         a.Multiply().Trace();
     },
     "L\nR\n2\n"},
    {"subtract converts its right operand first", 8,
     [](Assembler& a) {
         // The right operand's trace comes first, yet the result is 1 - 2 = -1: only the order of
         // conversion differs from Multiply.
         pushTracingOperands(a);
         a.Subtract().Trace();
     },
     "R\nL\n-1\n"},
    {"object without valueOf equals undefined", 8,
     [](Assembler& a) { a.Push(0).InitObject().StoreRegister(0).Push("__proto__", swf::undefined).SetMember()
                          .Push(swf::reg(0), swf::undefined).Equals2().Trace(); },
     "true\n"},
    {"NaN equals NaN", 8, [](Assembler& a) { a.Push(0.0, 0.0).Divide().PushDuplicate().Equals2().Trace(); }, "true\n"},
    {"int() wraps to 32 bits", 8, [](Assembler& a) { a.Push(4294967295.0).ToInteger().Trace(); }, "-1\n"},
    {"modulo", 8, [](Assembler& a) { a.Push(-7, 3).Modulo().Trace(); }, "-1\n"},
    {"typeof", 8, [](Assembler& a) { a.Push(1).TypeOf().Trace().Push("_root").GetVariable().TypeOf().Trace(); },
     "number\nmovieclip\n"},
    {"string extract is 1-based", 8, [](Assembler& a) { a.Push("hello", 2, 3).StringExtract().Trace(); }, "ell\n"},
    {"mb length counts units", 8, [](Assembler& a) { a.Push("h\xC3\xA9").MBStringLength().Trace(); }, "2\n"},
    {"char codes", 8, [](Assembler& a) { a.Push("A").CharToAscii().Trace().Push(66).AsciiToChar().Trace(); }, "65\nB\n"},
    {"boolean of string v6 reads a number", 6, [](Assembler& a) { a.Push("abc").Not().Trace(); }, "true\n"},
    {"boolean of string v7 is non-empty", 7, [](Assembler& a) { a.Push("abc").Not().Trace(); }, "false\n"},
    {"object literal and member", 8,
     [](Assembler& a) { a.Push("a", 5, 1).InitObject().Push("a").GetMember().Trace(); }, "5\n"},
    {"array literal order", 8,
     [](Assembler& a) { a.Push(3, 2, 1, 3).InitArray().StoreRegister(0).Pop()
                          .Push(swf::reg(0), 0).GetMember().Trace()
                          .Push(swf::reg(0), "length").GetMember().Trace(); },
     "1\n3\n"},
    {"constant pool", 8, [](Assembler& a) { a.ConstantPool({"hi", "there"}).Push(swf::constant(1)).Trace(); }, "there\n"},
    {"slash path variable", 8,
     [](Assembler& a) { a.Push("v", 7).SetVariable().Push("/:v").GetVariable().Trace()
                          .Push("_root.v").GetVariable().Trace(); },
     "7\n7\n"},
    {"target path", 8, [](Assembler& a) { a.Push("_root").GetVariable().TargetPath().Trace(); }, "_level0\n"},
    {"object to string", 8, [](Assembler& a) { a.Push(0).InitObject().Trace(); }, "[object Object]\n"},
    {"instanceof", 8,
     [](Assembler& a) { a.Push(0, "Object").NewObject().Push("Object").GetVariable().InstanceOf().Trace(); },
     "true\n"},
    {"delete", 8,
     [](Assembler& a) { a.Push("o", 0).InitObject().SetVariable()
                          .Push("o").GetVariable().Push("p", 1).SetMember()
                          .Push("o").GetVariable().Push("p").Delete().Trace()
                          .Push("o").GetVariable().Push("p").GetMember().Trace(); },
     "true\nundefined\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, Expressions, ::testing::ValuesIn(kExpressions));

TEST(Interpreter, ClosuresKeepTheirScope) {
    // function make() { var n = 0; return function() { n++; return n; }; }
    // var c = make(); trace(c()); trace(c());
    VmFixture f;
    Assembler a;
    a.DefineFunction("make", {}, [](Assembler& b) {
        b.Push("n", 0).DefineLocal();
        b.DefineFunction("", {}, [](Assembler& c) {
            // The first n stays on the stack as the name to assign, while GetVariable turns the
            // second into the value: 0 becomes 1 on the first call of c and 2 on the second.
            c.Push("n", "n").GetVariable().Increment().SetVariable();
            c.Push("n").GetVariable().Return();
        });
        // An unnamed DefineFunction leaves the function on the stack, so this returns the inner
        // one. The named make is bound as a variable instead.
        b.Return();
    });
    a.Push("c", 0, "make").CallFunction().SetVariable();
    a.Push(0, "c").CallFunction().Trace();
    a.Push(0, "c").CallFunction().Trace();
    a.Push("n").GetVariable().Trace();  // not on the timeline
    EXPECT_EQ(f.run(a), "1\n2\nundefined\n");
}

TEST(Interpreter, DefineFunction2PreloadsRegistersAndSuppresses) {
    // function f(a, b) with this in r1, arguments in r2, a in r3, b as a variable.
    VmFixture f;
    Assembler a;
    // The preloaded values fill registers from 1 in the order this, arguments, so the first free
    // one for a is 3. Register 0 for b means that it is passed as a variable, not that register 0
    // holds it.
    Assembler::Function2 fn{"f", swf::fn2::PreloadThis | swf::fn2::PreloadArguments | swf::fn2::SuppressSuper,
                            {{3, "a"}, {0, "b"}}, std::nullopt};
    a.DefineFunction2(fn, [](Assembler& b) {
        b.Push(swf::reg(1)).TypeOf().Trace();
        b.Push(swf::reg(2), "length").GetMember().Trace();
        b.Push(swf::reg(3)).Trace();
        b.Push("b").GetVariable().Trace();
        b.Push("a").GetVariable().Trace();      // a lives only in its register
        b.Push("super").GetVariable().Trace();  // suppressed
    });
    a.Push("o", 0).InitObject().SetVariable();
    a.Push("o").GetVariable().Push("m", "f").GetVariable().SetMember();
    // b = 20 is pushed before a = 10, then the count 2. Calling through o makes this an object,
    // which gives the first expected line.
    a.Push(20, 10, 2, "o").GetVariable().Push("m").CallMethod().Pop();
    EXPECT_EQ(f.run(a), "object\n2\n10\n20\nundefined\nundefined\n");
}

TEST(Interpreter, RegistersPastAFunctionsCountAreTheTimelines) {
    // Timeline r1 = "outer"; function with 1 register reads r1 and writes r2 = "set".
    VmFixture f;
    Assembler a;
    // StoreRegister leaves its value on the stack, hence the Pop.
    a.Push("outer").StoreRegister(1).Pop();
    // A count of 1 gives the function only register 0, so its r1 and r2 are the timeline's.
    Assembler::Function2 fn{"g", 0, {}, std::uint8_t(1)};
    a.DefineFunction2(fn, [](Assembler& b) { b.Push(swf::reg(1)).Trace().Push("set").StoreRegister(2).Pop(); });
    a.Push(0, "g").CallFunction().Pop().Push(swf::reg(2)).Trace();
    EXPECT_EQ(f.run(a), "outer\nset\n");
}

TEST(Interpreter, ScriptsOfAFrameShareTheStack) {
    // The first script leaves "left" behind; the next one pops it. A new frame starts empty.
    VmFixture f;
    EXPECT_EQ(f.run(Assembler().Push("left")), "");
    EXPECT_EQ(f.run(Assembler().Trace()), "left\n");
    f.run(Assembler().Push("again"));
    // Clears the stack, so the value pushed just before is gone and Trace on an empty stack prints
    // undefined.
    f.vm.startFrame();
    EXPECT_EQ(f.run(Assembler().Trace()), "undefined\n");
}

TEST(Interpreter, TryCatchFinallyAndUncaught) {
    VmFixture f;
    Assembler a;
    // Throw leaves the body at once, so the trace after it does not run. The thrown value is bound
    // to e for the catch body, and the finally body runs last.
    a.Try({[](Assembler& b) { b.Push("boom").Throw(); b.traceString("not here"); },
           std::string("e"),
           [](Assembler& b) { b.Push("e").GetVariable().Trace(); },
           [](Assembler& b) { b.traceString("finally"); }});
    // A return inside try still runs finally.
    a.DefineFunction("g", {}, [](Assembler& b) {
        // The empty name and body mean there is no catch part. The return value is held while the
        // finally body runs, so its line is printed before the caller traces ret.
        b.Try({[](Assembler& c) { c.Push("ret").Return(); }, std::string(), {},
               [](Assembler& c) { c.traceString("g finally"); }});
    });
    a.Push(0, "g").CallFunction().Trace();
    // With no handler around it the throw ends the script: a warning line is traced and the
    // statement below does not run.
    a.Push("uncaught").Throw();
    a.traceString("after throw");
    EXPECT_EQ(f.run(a), "boom\nfinally\ng finally\nret\nWarning: Uncaught exception, uncaught\n");
}

TEST(Interpreter, WithPutsTheObjectFirstInScope) {
    VmFixture f;
    Assembler a;
    a.Push("x", "timeline").SetVariable();
    a.Push("o", "x", "inner", 1).InitObject().SetVariable();
    a.Push("o").GetVariable().With([](Assembler& b) {
        b.Push("x").GetVariable().Trace();
        // The name is found on the object first, so the assignment lands there and the timeline's
        // x stays as it was.
        b.Push("x", "changed").SetVariable();
    });
    a.Push("o").GetVariable().Push("x").GetMember().Trace();
    a.Push("x").GetVariable().Trace();
    EXPECT_EQ(f.run(a), "inner\nchanged\ntimeline\n");
}

TEST(Interpreter, ForInVisitsNewestFirstThenInherited) {
    // var p = {a:1}; var o = new Object(); o.__proto__ = p; o.x = 1; o.y = 2; for (k in o) trace(k);
    VmFixture f;
    Assembler a;
    a.Push("p", "a", 1, 1).InitObject().SetVariable();
    a.Push("o", 0, "Object").NewObject().SetVariable();
    a.Push("o").GetVariable().Push("__proto__", "p").GetVariable().SetMember();
    a.Push("o").GetVariable().Push("x", 1).SetMember();
    a.Push("o").GetVariable().Push("y", 2).SetMember();
    // Leaves a null with the names above it, in the order the loop pops them; the null marks the
    // end.
    a.Push("o").GetVariable().Enumerate2();
    // StoreRegister keeps the name in register 0 while the comparison uses up the copy on the
    // stack, so at the null the loop leaves with nothing left over.
    a.label("loop").StoreRegister(0).Push(swf::null).Equals2().If("done");
    a.Push(swf::reg(0)).Trace().Jump("loop");
    a.label("done");
    // The inherited a comes after both of o's own names; __proto__, though set like a member, is
    // not listed.
    EXPECT_EQ(f.run(a), "y\nx\na\n");
}

TEST(Interpreter, ArraysEnumerateByCreationLikeObjects) {
    // a = ["e0", undefined]; a.foo = "foo"; a[5] = "e5"; for (k in a) trace(k);
    // A literal makes its elements from index 0 up, so the newest comes first here too.
    VmFixture f;
    Assembler a;
    // The first element is the one nearest the top: e0 is index 0 and undefined is index 1. An
    // undefined element still counts as present and is visited.
    a.Push(swf::undefined, "e0", 2).InitArray().StoreRegister(1).Pop();
    a.Push(swf::reg(1), "foo", "foo").SetMember();
    a.Push(swf::reg(1), "5", "e5").SetMember();
    a.Push(swf::reg(1)).Enumerate2();
    a.label("loop").StoreRegister(0).Push(swf::null).Equals2().If("done");
    a.Push(swf::reg(0)).Trace().Jump("loop");
    a.label("done");
    // The order is by creation, not by index, so foo comes between 5 and 1. Indexes 2 to 4 were
    // not set and do not appear.
    EXPECT_EQ(f.run(a), "5\nfoo\n1\n0\n");
}

TEST(Interpreter, GettersSettersAndWatchersOnThePrototypeChain) {
    VmFixture f;
    Assembler a;
    // proto.addProperty("v", function(){ return "got"; }, function(x){ trace("set " + x); });
    a.Push("proto", 0).InitObject().SetVariable();
    // The setter goes on first and the getter next; with the name v and the count 3 pushed later,
    // addProperty gets its arguments last to first.
    a.DefineFunction("", {"x"}, [](Assembler& b) { b.Push("set ", "x").GetVariable().Add2().Trace(); });
    a.DefineFunction("", {}, [](Assembler& b) { b.Push("got").Return(); });
    a.Push("v", 3, "proto").GetVariable().Push("addProperty").CallMethod().Pop();
    a.Push("o", 0).InitObject().SetVariable();
    a.Push("o").GetVariable().Push("__proto__", "proto").GetVariable().SetMember();
    a.Push("o").GetVariable().Push("v").GetMember().Trace();
    // The setter found through the prototype runs and traces the 5.
    a.Push("o").GetVariable().Push("v", 5).SetMember();
    // o.watch("w", function(name, old, nv){ return nv * 2; }); o.w = 4; trace(o.w);
    a.DefineFunction("", {"n", "old", "nv"}, [](Assembler& b) { b.Push("nv").GetVariable().Push(2).Multiply().Return(); });
    a.Push("w", 2, "o").GetVariable().Push("watch").CallMethod().Pop();
    // What the watcher returns is stored in place of the assigned value: 4 * 2 = 8.
    a.Push("o").GetVariable().Push("w", 4).SetMember();
    a.Push("o").GetVariable().Push("w").GetMember().Trace();
    EXPECT_EQ(f.run(a), "got\nset 5\n8\n");
}

TEST(Interpreter, VariablePathsTryEachScope) {
    // _global.a = {b: {c: "global"}}; a = {b: "timeline"};
    // trace(eval("a.b.c")) finds the global one: the timeline's a.b is no object.
    VmFixture f;
    Assembler a;
    // Built from the inside out: each InitObject takes only its own count and pair, first {c:
    // "global"} and then {b: that object}, and leaves a beneath as the member name on _global.
    a.Push("_global").GetVariable().Push("a", "b", "c", "global", 1).InitObject().Push(1).InitObject().SetMember();
    a.Push("a", "b", "timeline", 1).InitObject().SetVariable();
    a.Push("a.b.c").GetVariable().Trace();
    a.Push("a.b").GetVariable().Trace();
    // Writing searches the scopes as reading does, so the value goes into the global object; the
    // next line checks it member by member, without a path.
    a.Push("a.b.c", "set").SetVariable();
    a.Push("_global").GetVariable().Push("a").GetMember().Push("b").GetMember().Push("c").GetMember().Trace();
    EXPECT_EQ(f.run(a), "global\ntimeline\nset\n");
}

TEST(Interpreter, ResolveAnswersMissingPropertiesButNotConversions) {
    // o.__resolve = function(n){ trace("resolve " + n); return "r"; }; trace(o.missing); trace(o + "");
    VmFixture f;
    Assembler a;
    a.Push("o", 0).InitObject().SetVariable();
    a.Push("o").GetVariable().Push("__resolve");
    a.DefineFunction("", {"n"}, [](Assembler& b) { b.Push("resolve ", "n").GetVariable().Add2().Trace().Push("r").Return(); });
    a.SetMember();
    a.Push("o").GetVariable().Push("missing").GetMember().Trace();
    // Joining with an empty string converts o to text. If the conversion asked __resolve for a
    // method it did not find, a second resolve line would be traced.
    a.Push("o").GetVariable().Push("").Add2().Trace();
    EXPECT_EQ(f.run(a), "resolve missing\nr\n[object Object]\n");
}

TEST(Interpreter, Version4ComparisonsMakeBooleansThatPrintAsDigits) {
    // trace(true); trace(3 < 2); trace(typeof (1 == 1)); trace((1 == 1) === true);
    VmFixture f(4);
    Assembler a;
    a.Push(true).Trace();
    a.Push(3, 2).Less().Trace();
    // The typeof and the strict comparison below tell a boolean from a number: a number 1 would
    // print the same digit but give number and 0.
    a.Push(1, 1).Equals().TypeOf().Trace();
    a.Push(1, 1).Equals().Push(true).StrictEquals().Trace();
    EXPECT_EQ(f.run(a), "1\n0\nboolean\n1\n");
}

TEST(Interpreter, NamesAreCaseInsensitiveUpToVersion6) {
    auto code = [] {
        Assembler a;
        a.Push("Foo", 1).SetVariable().Push("foo").GetVariable().Trace();
        return a;
    };
    VmFixture v6(6), v7(7);
    EXPECT_EQ(v6.run(code()), "1\n");
    // From version 7 on, Foo and foo are two variables, and the second was not set.
    EXPECT_EQ(v7.run(code()), "undefined\n");
}

TEST(Interpreter, ClassesWithExtendsAndSuper) {
    // function A(){ trace("A"); } A.prototype.hi = function(){ return "A.hi"; }
    // function B(){ super(); } B extends A; B.prototype.hi = function(){ return "B+" + super.hi(); }
    VmFixture f(7);
    Assembler a;
    a.DefineFunction("A", {}, [](Assembler& b) { b.traceString("A"); });
    a.Push("A").GetVariable().Push("prototype").GetMember().Push("hi");
    a.DefineFunction("", {}, [](Assembler& b) { b.Push("A.hi").Return(); });
    a.SetMember();
    a.DefineFunction("B", {}, [](Assembler& b) {
        // super() is a method call on super with an undefined name. Its result is not used, so it
        // is popped.
        b.Push(0, "super").GetVariable().Push(swf::undefined).CallMethod().Pop();
    });
    // Extends gives B a new prototype linked to A's, so it has to come before hi is added; a
    // method set earlier would stay behind on the old prototype.
    a.Push("B").GetVariable().Push("A").GetVariable().Extends();
    a.Push("B").GetVariable().Push("prototype").GetMember().Push("hi");
    a.DefineFunction("", {}, [](Assembler& b) {
        b.Push("B+", 0, "super").GetVariable().Push("hi").CallMethod().Add2().Return();
    });
    a.SetMember();
    a.Push("b", 0, "B").NewObject().SetVariable();
    a.Push(0, "b").GetVariable().Push("hi").CallMethod().Trace();
    a.Push("b").GetVariable().Push("A").GetVariable().InstanceOf().Trace();
    EXPECT_EQ(f.run(a), "A\nB+A.hi\ntrue\n");
}

TEST(Interpreter, RunawayScriptIsStoppedAndTheMoviesScriptsStayDisabled) {
    VmFixture f;
    f.lowBackstop();
    Assembler loop;
    // The jump has no exit, so run returns only because the engine stops the script.
    loop.traceString("start").label("top").Jump("top");
    EXPECT_EQ(f.run(loop), "start\n");
    ASSERT_EQ(f.host.aborts.size(), 1u);
    Assembler next;
    next.traceString("next frame");
    // The later script does not run, and the abort count stays at 1: being disabled is not
    // reported as another abort.
    EXPECT_EQ(f.run(next), "");
    EXPECT_EQ(f.host.aborts.size(), 1u);
}

TEST(Interpreter, DeepRecursionAbortsTheScript) {
    VmFixture f;
    Assembler a;
    a.DefineFunction("r", {}, [](Assembler& b) { b.Push(0, "r").CallFunction().Return(); });
    a.Push(0, "r").CallFunction().Pop();
    // The abort ends the whole script and not just the call, so this line is not traced.
    a.traceString("not reached");
    EXPECT_EQ(f.run(a), "");
    EXPECT_EQ(f.host.aborts.size(), 1u);
}

TEST(Interpreter, MovieCanLowerTheCallDepth) {
    // A ScriptLimits depth of 5 counts the action list as one level: four calls run.
    VmFixture f;
    // The action list takes one level and leaves four for r; the fifth call is refused, after four
    // traced lines.
    f.vm.setMaxCallDepth(5);
    Assembler a;
    a.DefineFunction("r", {}, [](Assembler& b) { b.traceString("in").Push(0, "r").CallFunction().Return(); });
    a.Push(0, "r").CallFunction().Pop();
    EXPECT_EQ(f.run(a), "in\nin\nin\nin\n");
    f.vm.setMaxCallDepth(100000);  // cannot pass the engine's own cap
    EXPECT_EQ(f.vm.maxCallDepth(), limits::kMaxCallDepth);
}

TEST(Interpreter, CollectorReclaimsCyclesAcrossFrames) {
    // Every frame: a = {}; b = {}; a.b = b; b.a = a; keep = a; (the old pair is garbage)
    VmFixture f;
    Assembler a;
    a.Push("a", 0).InitObject().SetVariable();
    a.Push("b", 0).InitObject().SetVariable();
    a.Push("a").GetVariable().Push("b", "b").GetVariable().SetMember();
    a.Push("b").GetVariable().Push("a", "a").GetVariable().SetMember();
    a.Push("keep", "a").GetVariable().SetVariable();
    auto code = CodeBlock::copyOf(a.bytes(), 8);
    std::size_t at100 = 0;
    for (int frame = 1; frame <= 1000; ++frame) {
        f.vm.runActions(code, f.root);
        f.vm.collectGarbage();
        // Frame 100 is the baseline. If the old pairs were not reclaimed, the 900 later frames
        // would add two objects each, 1800 in all, and the comparison below would fail.
        if (frame == 100) at100 = f.vm.heap().liveObjects();
    }
    EXPECT_LE(f.vm.heap().liveObjects(), at100);
    Assembler check;
    // Walks from keep through b, a and b again, so the pair that is still reachable must have come
    // through the collections with its cycle intact.
    check.Push("keep").GetVariable().Push("b").GetMember().Push("a").GetMember().Push("b").GetMember().TypeOf().Trace();
    EXPECT_EQ(f.run(check), "object\n");
}

}  // namespace
}  // namespace tintara::movie::avm1::test
