// The built-in classes through the interpreter: each case is the bytecode of a small
// expression and the text trace() prints for it in the reference player.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "../vm_fixture.h"
#include "movie/avm1/builtins/clip_transforms.h"
#include "movie/avm1/builtins/clock.h"
#include "movie/avm1/builtins/filter_object.h"
#include "movie/avm1/builtins/interval_timers.h"
#include "movie/avm1/builtins/stage_info.h"
#include "movie/swf/limits.h"
#include "script_dsl.h"

namespace tintara::movie::avm1::test {
namespace {

// One row of a table: a program fragment, the SWF version it runs under and the text expected from
// trace. The version matters because several rules change with it, such as how undefined turns
// into text, so some rows come in pairs that differ mainly there.
struct Case {
    const char* what;
    Build code;  // leaves the value to trace on the stack
    // Written without the last line break, which the test adds. If the fragment traces something
    // itself, those lines come first.
    const char* expected;
    int version = 8;
};

// The harness's clock: 2001-02-03 04:05:06 local time in UTC+05:45.
constexpr double kOffsetMs = (5 * 60 + 45) * 60000.0;
// This is 2001-02-02 22:20:06 UTC; adding 5 h 45 min, or 20700000 ms, gives 04:05:06 on the next
// day. Local and UTC results thus differ in both hour and date, so a mix-up shows.
constexpr double kNowUtcMs = 981152406000.0;

class BuiltinCases : public ::testing::TestWithParam<Case> {
protected:
    // installClock takes no VM, so the clock is global state: it must be in place before the test
    // body runs a program, and TearDown withdraws it so that it does not outlive the test.
    void SetUp() override { installClock(std::make_shared<FixedClock>(kNowUtcMs, kOffsetMs)); }
    void TearDown() override { installClock(nullptr); }
};

TEST_P(BuiltinCases, TracesAsTheReferencePlayer) {
    const Case& c = GetParam();
    // A fresh VM for each row, so variables such as a, o or f left by one program cannot reach the
    // next.
    VmFixture f(c.version);
    // traced adds a trace of the value left on the stack, assemble turns the fragment into
    // bytecode, and run returns the traced lines, each with its line break.
    EXPECT_EQ(f.run(assemble(traced(c.code))), std::string(c.expected) + "\n") << c.what;
}

// GoogleTest finds this overload by argument-dependent lookup and prints the label in failure
// messages.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Readable, stable test names (the default would print the Case's bytes).
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest accepts only letters, digits and underscores in a name, so other characters are
    // dropped and the next letter is raised: "substr negative start" at index 2 becomes
    // 2_SubstrNegativeStart.
    std::string name;
    bool upper = true;
    for (const char* p = info.param.what; *p; ++p) {
        // std::isalnum is undefined for a negative char, which a byte above 0x7F may be. The test
        // against 0x80 then keeps out letters that only the current locale knows.
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (std::isalnum(ch) && ch < 0x80) {
            name += upper ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
            upper = false;
        } else {
            upper = true;
        }
    }
    // The index keeps names unique even when two labels differ only in dropped characters.
    return std::to_string(info.index) + "_" + name;
}

// Positions the rows below rely on: w is at 6, o at 4 and 7, and the length is 11.
Build hello() { return str("hello world"); }

// Positions and limits are taken as 32-bit integers: 2^31 becomes -2147483648, which clamps to the
// start of the text, and 1e21 becomes -559939584. An array prints as its elements joined by
// commas, the same as the text it was split from, so several split rows ask for the length
// instead. In the first row the character between a and b takes two UTF-16 units, which makes 1 +
// 2 + 1 = 4; its literal is broken before b because b would be read as a further hex digit.
const Case kStringCases[] = {
    {"length counts UTF-16 units", member(str("a\xF0\x9F\x98\x8B" "b"), "length"), "4"},
    {"substr", method(hello(), "substr", {6}), "world"},
    {"substr negative start", method(str("abcd"), "substr", {-3, 2}), "bc"},
    {"substr negative length", method(hello(), "substr", {0, -1}), "hello worl"},
    {"substr negative length reaching the end", method(hello(), "substr", {3, -3}), ""},
    {"substring swaps", method(hello(), "substring", {5, 0}), "hello"},
    {"substring negative is 0", method(hello(), "substring", {-5, 2}), "he"},
    {"slice from the end", method(hello(), "slice", {-5}), "world"},
    {"slice empty when reversed", method(hello(), "slice", {4, 2}), ""},
    {"indexOf", method(hello(), "indexOf", {"o", 5}), "7"},
    {"indexOf missing", method(hello(), "indexOf", {"z"}), "-1"},
    {"lastIndexOf", method(hello(), "lastIndexOf", {"o"}), "7"},
    {"lastIndexOf before", method(hello(), "lastIndexOf", {"o", 6}), "4"},
    {"charAt past the end", method(hello(), "charAt", {20}), ""},
    {"charCodeAt past the end", method(hello(), "charCodeAt", {20}), "NaN"},
    {"charCodeAt", method(str("\xC3\xA9"), "charCodeAt", {0}), "233"},
    {"split", method(str("a,b,,c"), "split", {","}), "a,b,,c"},
    {"split length", member(method(str("a,b,,c"), "split", {","}), "length"), "4"},
    {"split with limit", member(method(str("a,b,c"), "split", {",", 2}), "length"), "2"},
    {"split empty separator", method(str("abc"), "split", {""}), "a,b,c"},
    {"split empty separator v5", member(method(str("abc"), "split", {""}), "length"), "1", 5},
    {"substr without arguments", method(hello(), "substr"), "undefined"},
    {"split with a negative limit", member(method(str("a,b"), "split", {",", -1}), "length"), "0"},
    {"split without separator", member(method(str("a,b"), "split"), "length"), "1"},
    {"toUpperCase beyond ASCII", method(str("h\xC3\xABllo"), "toUpperCase"), "H\xC3\x8BLLO"},
    {"toLowerCase", method(str("ABC"), "toLowerCase"), "abc"},
    {"concat converts", method(str("a"), "concat", {1, true}), "a1true"},
    {"fromCharCode", method(global("String"), "fromCharCode", {72, 105}), "Hi"},
    {"new String has its length", member(construct("String", {"blah"}), "length"), "4"},
    {"String() of undefined v7", call("String", {swf::undefined}), "undefined", 7},
    {"String() of undefined v6", call("String", {swf::undefined}), "", 6},
    {"substr start 2^31 wraps to a negative start", method(str("NaN"), "substr", {2147483648.0}), "NaN"},
    {"substr start 1e21 wraps as a 32-bit integer", method(str("NaN"), "substr", {1e21}), "NaN"},
    {"slice start 2^31 wraps", method(str("null"), "slice", {2147483648.0}), "null"},
    {"split without a separator ignores the limit", method(str("ab"), "split", {swf::undefined, 0}), "ab"},
    {"split limit 2^32-1 wraps to -1", member(method(str("a,b"), "split", {",", 4294967295.0}), "length"), "0"},
    {"lastIndexOf with an undefined start searches from the end",
     method(str("-012"), "lastIndexOf", {1, swf::undefined}), "2"},
};
// The prefix names the table in the test list, and indices start at 0 in each table, so a row
// added in the middle renames the tests after it.
INSTANTIATE_TEST_SUITE_P(String, BuiltinCases, ::testing::ValuesIn(kStringCases), caseName);

// Gives two lines: what sort returned, then the array afterwards. That tells a sort in place from
// one that is refused or only returns indices. The array sits in a variable so that both lines
// speak of the same object.
Build sorted(Args items, Args sortArgs) {
    return seq({let("a", array(items)), traced(method(global("a"), "sort", sortArgs)), global("a")});
}

// The sort options are bits: 1 ignores case, 2 descends, 4 refuses equal elements, 8 returns
// indices and 16 compares as numbers; 18 is 16 + 2. For d,c,a,b option 8 returns 2,3,1,0, since a
// is at 2 and b at 3. With option 4, equal elements give 0 and leave the order alone. The splice
// count 123456789012 becomes -1097262572 in 32 bits and is refused. A null slice end counts as 0,
// so slice(1, null) is empty.
const Case kArrayCases[] = {
    {"splice count past 2^31 wraps negative and is refused",
     method(array({1, 2, 3}), "splice", {0, 123456789012.0}), "undefined"},
    {"slice end 1e21 wraps to a negative end", method(array({1, 2, 3}), "slice", {0, 1e21}), ""},
    {"push answers the length", method(array({1, 2}), "push", {3, 4}), "4"},
    {"pop", method(array({1, 2}), "pop"), "2"},
    {"shift", method(array({1, 2}), "shift"), "1"},
    {"unshift", seq({let("a", array({3})), dropped(method(global("a"), "unshift", {1, 2})), global("a")}), "1,2,3"},
    {"splice removes and inserts",
     seq({let("a", array({1, 2, 3, 4})), traced(method(global("a"), "splice", {1, 2, "x"})), global("a")}),
     "2,3\n1,x,4"},
    {"slice negative", method(array({1, 2, 3, 4, 5}), "slice", {-2}), "4,5"},
    {"slice null end", method(array({1, 2, 3}), "slice", {1, swf::null}), ""},
    {"concat flattens one level", methodOf(array({1}), "concat", {value(2), array({3, 4})}), "1,2,3,4"},
    {"join", method(array({1, 2, 3}), "join", {" - "}), "1 - 2 - 3"},
    {"join holes v7", method(construct("Array", {2}), "join"), "undefined,undefined", 7},
    {"join holes v6", method(construct("Array", {2}), "join"), ",", 6},
    {"reverse", method(array({1, 2, 3}), "reverse"), "3,2,1"},
    {"new Array(n) has holes", member(construct("Array", {3}), "length"), "3"},
    {"sort by text", sorted({4, 1, 3, 22, 2}, {}), "1,2,22,3,4\n1,2,22,3,4"},
    {"sort NUMERIC", sorted({4, 1, 22, 2}, {16}), "1,2,4,22\n1,2,4,22"},
    {"sort NUMERIC puts NaN last", method(array({3, std::nan(""), 1}), "sort", {16}), "1,3,NaN"},
    {"sort DESCENDING|NUMERIC", method(array({4, 1, 22, 2}), "sort", {18}), "22,4,2,1"},
    {"sort UNIQUESORT with equal elements", sorted({2, 1, 2}, {4}), "0\n2,1,2"},
    {"sort RETURNINDEXEDARRAY", sorted({"d", "c", "a", "b"}, {8}), "2,3,1,0\nd,c,a,b"},
    {"sort CASEINSENSITIVE", method(array({"b", "A", "c"}), "sort", {1}), "A,b,c"},
    {"sort refuses undefined", method(array({2, 1}), "sort", {swf::undefined}), "undefined"},
    {"sort NUMERIC mixes text", method(array({"22", 3, 2}), "sort", {16}), "2,22,3"},
    {"sort flags from the second argument", method(array({2, 3, 1}), "sort", {2, 16}), "1,2,3"},
    {"sortOn a field", seq({let("a", [](swf::Assembler& a) {
                               // InitObject pops a property count, then a value and a name for
                               // each property: this makes objects with n = 2, 10 and 1. They stay
                               // on the stack until InitArray collects them.
                               a.Push("n", 2, 1).InitObject().Push("n", 10, 1).InitObject().Push("n", 1, 1).InitObject();
                               a.Push(3).InitArray();
                           }),
                           dropped(method(global("a"), "sortOn", {"n", 16})),
                           member(member(global("a"), "0"), "n")}),
     "1"},
    {"sortOn primitives compares the elements", method(array({"b", "c", "a"}), "sortOn", {"length"}), "a,b,c"},
    {"join on an object inheriting from an array reads its own elements",
     seq({let("o", [](swf::Assembler& a) { a.Push(0).InitObject(); }), setMember(global("o"), "__proto__", array({1, 2})),
          setMember(global("o"), "length", value(2)), method(global("o"), "join")}),
     "undefined,undefined"},
};
INSTANTIATE_TEST_SUITE_P(Array, BuiltinCases, ::testing::ValuesIn(kArrayCases), caseName);

// Hex text is a number in version 7 but NaN in version 5, and the text "0" is true in version 7
// but false in version 6, where it is read as a number first. Numbers print with 15 digits; the
// largest double, 1.7976931348623157e+308, has to end in 231 here, though plain rounding would
// give 232.
const Case kNumberCases[] = {
    {"toString radix", method(value(255), "toString", {16}), "ff"},
    {"toString radix 2 of negative", method(value(-5), "toString", {2}), "-101"},
    {"Number() is 0", call("Number"), "0"},
    {"Number of hex v7", call("Number", {"0x1F"}), "31", 7},
    {"Number of hex v5", call("Number", {"0x1F"}), "NaN", 5},
    {"Number of empty text", call("Number", {""}), "NaN"},
    {"Number of null v6", call("Number", {swf::null}), "0", 6},
    {"new Number unwraps", method(construct("Number", {42}), "valueOf"), "42"},
    {"MAX_VALUE", member(global("Number"), "MAX_VALUE"), "1.79769313486231e+308"},
    {"MIN_VALUE", member(global("Number"), "MIN_VALUE"), "4.94065645841247e-324"},
    {"Boolean of text v7", call("Boolean", {"0"}), "true", 7},
    {"Boolean of text v6 reads a number", call("Boolean", {"0"}), "false", 6},
    {"new Boolean", construct("Boolean", {false}), "false"},
};
INSTANTIATE_TEST_SUITE_P(NumberBoolean, BuiltinCases, ::testing::ValuesIn(kNumberCases), caseName);

// With one operand the missing second counts as NaN, but with none min and max give Infinity and
// -Infinity. Text operands are compared as numbers: as text, "2" would beat "10". Halves round
// towards positive infinity, so -2.5 gives -2. In version 6 undefined converts to 0, so
// abs(undefined) is 0 there.
const Case kMathCases[] = {
    {"min of one argument", method(global("Math"), "min", {1}), "NaN"},
    {"min of none", method(global("Math"), "min"), "Infinity"},
    {"max of none", method(global("Math"), "max"), "-Infinity"},
    {"max of text", method(global("Math"), "max", {"10", "2"}), "10"},
    {"abs of nothing", method(global("Math"), "abs"), "NaN"},
    {"abs of undefined v6", method(global("Math"), "abs", {swf::undefined}), "0", 6},
    {"round halves up", method(global("Math"), "round", {-2.5}), "-2"},
    {"pow", method(global("Math"), "pow", {2, 10}), "1024"},
    {"atan2", method(global("Math"), "atan2", {1, 1}), "0.785398163397448"},
    {"PI", member(global("Math"), "PI"), "3.14159265358979"},
    {"random is in [0, 1)",
     seq({let("r", method(global("Math"), "random")), global("r"), value(1), [](swf::Assembler& a) { a.Less2(); }}),
     "true"},
};
INSTANTIATE_TEST_SUITE_P(Math, BuiltinCases, ::testing::ValuesIn(kMathCases), caseName);

// parseFloat stops where the text no longer continues a number, so 3.5e2px gives 350, and z is the
// last digit of radix 36, worth 35. The broadcaster row adds the same listener twice; a single
// "got 7" and a list length of 1 show that it is held once.
const Case kGlobalCases[] = {
    {"parseInt hex", call("parseInt", {"0x1F"}), "31"},
    {"parseInt without argument", call("parseInt"), "undefined"},
    {"parseInt radix", call("parseInt", {"z", 36}), "35"},
    {"parseFloat", call("parseFloat", {"3.5e2px"}), "350"},
    {"isNaN of nothing", call("isNaN"), "true"},
    {"isFinite of text", call("isFinite", {"0x10"}), "true"},
    {"escape", call("escape", {"a b&c"}), "a%20b%26c"},
    {"unescape", call("unescape", {"a%20b+c"}), "a b c"},
    {"Number of hex with the sign inside", call("Number", {"0x-10"}), "-16"},
    {"$version", global("$version"), "LNX 32,0,0,0"},
    {"capabilities", member(member(global("System"), "capabilities"), "version"), "LNX 32,0,0,0"},
    {"Key.isDown", method(global("Key"), "isDown", {37}), "false"},
    {"Key constant", member(global("Key"), "SPACE"), "32"},
    {"Stage.scaleMode", member(global("Stage"), "scaleMode"), "showAll"},
    {"flash is hidden before version 8", global("flash"), "undefined", 7},
    {"AsBroadcaster delivers to listeners",
     seq({let("o", [](swf::Assembler& a) { a.Push(0).InitObject(); }),
          [](swf::Assembler& a) { a.Push("o").GetVariable().Push(1, "AsBroadcaster").GetVariable().Push("initialize").CallMethod().Pop(); },
          let("l", [](swf::Assembler& a) { a.Push(0).InitObject(); }),
          [](swf::Assembler& a) {
              // SetMember pops the value, the name and then the object, so the listener and the
              // name go down before the function.
              a.Push("l").GetVariable().Push("onPing");
              // With an empty name DefineFunction leaves the function on the stack instead of
              // storing it in a variable.
              a.DefineFunction("", {"x"}, [](swf::Assembler& b) { b.Push("got ").Push("x").GetVariable().Add2().Trace(); });
              a.SetMember();
          },
          dropped(methodOf(global("o"), "addListener", {global("l")})),
          dropped(methodOf(global("o"), "addListener", {global("l")})),
          dropped(method(global("o"), "broadcastMessage", {"onPing", 7})),
          member(member(global("o"), "_listeners"), "length")}),
     "got 7\n1"},
};
INSTANTIATE_TEST_SUITE_P(Globals, BuiltinCases, ::testing::ValuesIn(kGlobalCases), caseName);

// Calls the function `fn` leaves on the stack with `args`.
Build callValue(Build fn, Args args = {}) {
    // Copies fn and args, because the returned Build runs only when a program is assembled, after
    // the parameters are gone.
    return [fn, args](swf::Assembler& a) {
        pushArgs(a, args);
        fn(a);
        a.Push("").CallMethod();  // an empty name calls the object itself
    };
}

// A getter that reads its own property: past the nesting limit the read gives
// the value the property held before addProperty.
Build selfReadingGetter() {
    return seq({let("o", [](swf::Assembler& a) { a.Push("v", "stored", 1).InitObject(); }),
                dropped([](swf::Assembler& a) {
                    // addProperty takes name, getter and setter, and arguments are pushed last to
                    // first, so the null that stands for no setter goes down first.
                    a.Push(swf::PushNull{});
                    // Reads this.v and so calls itself at each level, until the nesting limit
                    // breaks the chain and the stored value comes back through the returns.
                    a.DefineFunction("", {}, [](swf::Assembler& b) { b.Push("this").GetVariable().Push("v").GetMember().Return(); });
                    a.Push("v", 3, "o").GetVariable().Push("addProperty").CallMethod();
                }),
                member(global("o"), "v")});
}

const char* const kUpperAUmlaut = "\xC3\x84";  // Ä
const char* const kLowerAUmlaut = "\xC3\xA4";  // ä

// f = function () { trace(typeof this); return this; }; then `call` on it.
Build thisOfCall(const char* how, Args args) {
    // The traced line shows the type of this, and the returned value its content. For call with
    // "text" and 1 these are "object" and "text": the primitive was wrapped in an object, and 1 is
    // an argument the function does not use.
    return seq({let("f",
                    [](swf::Assembler& a) {
                        a.DefineFunction("", {}, [](swf::Assembler& b) {
                            b.Push("this").GetVariable().TypeOf().Trace().Push("this").GetVariable().Return();
                        });
                    }),
                method(global("f"), how, args)});
}

// {valueOf: function () { trace(name); return n; }}
Build noisyNumber(const char* name, int n) {
    // An object whose conversion to a number leaves a trace, so a row can show in which order an
    // operator converts its operands.
    return [name, n](swf::Assembler& a) {
        a.Push("valueOf").DefineFunction("", {}, [name, n](swf::Assembler& b) { b.traceString(name).Push(n).Return(); });
        a.Push(1).InitObject();
    };
}

// o = {}; o.__proto__ = v; then o.__proto__
Build protoHolding(swf::PushValue v) {
    // Reads back what was stored, to show that __proto__ can hold a plain value from which nothing
    // can be inherited.
    return seq({let("o", [](swf::Assembler& a) { a.Push(0).InitObject(); }),
                setMember(global("o"), "__proto__", value(v)), member(global("o"), "__proto__")});
}

// function B() {}; function C() {}; C.prototype = new B(); C.prototype.m = function ()
// { return super.__proto__ === X; }; new C().m() with X = B.prototype's __proto__.
Build superProtoOfMethod() {
    return [](swf::Assembler& a) {
        a.DefineFunction("B", {}, [](swf::Assembler&) {});
        a.DefineFunction("C", {}, [](swf::Assembler&) {});
        // The 0 below the class name is the argument count for NewObject. The new B becomes
        // C.prototype, so super in a method found there refers to B.prototype.
        a.Push("C").GetVariable().Push("prototype", 0, "B").NewObject().SetMember();
        a.Push("C").GetVariable().Push("prototype").GetMember().Push("m");
        a.DefineFunction("", {}, [](swf::Assembler& b) {
            b.Push("super").GetVariable().Push("__proto__").GetMember();
            // B.prototype is a plain object, so the prototype above it is Object.prototype; a
            // lookup that stops one step too early or too late gives false.
            b.Push("Object").GetVariable().Push("prototype").GetMember().StrictEquals().Return();
        });
        a.SetMember();
        // The second 0 counts the constructor's arguments and is used up by NewObject; the first
        // stays below the new object for the call of m.
        a.Push(0, 0, "C").NewObject().Push("m").CallMethod();
    };
}

// function C() { super(0.5, 1, 1, 1, 0, 0, 0, 0); super(0.25, ...); }
// C extends flash.geom.ColorTransform;
// new C().redMultiplier
Build extendedColorTransform() {
    return [](swf::Assembler& a) {
        a.DefineFunction("C", {}, [](swf::Assembler& b) {
            // Arguments go down last to first, so 0.5, next to the count 8, is the first one,
            // redMultiplier. An undefined method name calls super itself, as the constructor.
            b.Push(0, 0, 0, 0, 1, 1, 1, 0.5, 8, "super").GetVariable().Push(swf::undefined).CallMethod().Pop();
            // Must not touch the instance made by the first call; otherwise the row would read
            // 0.25.
            b.Push(0, 0, 0, 0, 1, 1, 1, 0.25, 8, "super").GetVariable().Push(swf::undefined).CallMethod().Pop();
        });
        // Extends pops the superclass and then the subclass, so C is pushed first.
        a.Push("C").GetVariable();
        geomPackage()(a);
        a.Push("ColorTransform").GetMember().Extends();
        a.Push(0, "C").NewObject().Push("redMultiplier").GetMember();
    };
}

// By code point, U+FF61 is below U+10002, written here as the surrogate halves D800 and DC02; by
// UTF-16 units D800 would come first and the result would be false. In version 5 the single byte
// C5 is one character of the code page, so t, C5, t has length 3 and prints with C5 as the UTF-8
// bytes C3 85. An object left as an object makes a comparison false, whereas a clip counts as NaN
// and makes it undefined.
const Case kCoreCases[] = {
    {"super() of a native class makes the instance once", extendedColorTransform(), "0.5"},
    {"an object that stays an object compares as false",
     [](swf::Assembler& a) { a.Push(0).InitObject().Push(1).Less2(); }, "false"},
    {"a clip compares as NaN", [](swf::Assembler& a) { a.Push(true, "this").GetVariable().Greater(); }, "undefined"},
    {"__proto__ holds a number", protoHolding(123), "123"},
    {"__proto__ holds null", [](swf::Assembler& a) { protoHolding(swf::null)(a); a.TypeOf(); }, "null"},
    {"super.__proto__ is the prototype above the one super reads", superProtoOfMethod(), "true"},
    {"version 5 literals are in the system code page", member(str("t\xC5t"), "length"), "3", 5},
    {"version 5 literals print as UTF-8", str("t\xC5t"), "t\xC3\x85t", 5},
    {"chr in version 5 is a code page character", [](swf::Assembler& a) { a.Push(233).AsciiToChar(); }, "\xC3\xA9", 5},
    {"ord in version 5 reads the decoded literal", [](swf::Assembler& a) { a.Push("\xE9").CharToAscii(); }, "233", 5},
    {"call boxes a primitive this", thisOfCall("call", {"text", 1}), "object\ntext"},
    {"apply boxes a primitive this", thisOfCall("apply", {5}), "object\n5"},
    {"call with null calls on the global object",
     [](swf::Assembler& a) {
         // Traces "object" on the way and leaves the returned this, which the comparison with
         // _global then turns into true.
         thisOfCall("call", {swf::null})(a);
         a.Push("_global").GetVariable().StrictEquals();
     },
     "object\ntrue"},
    {"+ makes its right operand primitive first",
     [](swf::Assembler& a) {
         // The left operand is pushed first and lies deeper. Add2 converts the right one, on top,
         // before it, so "right" is traced ahead of "left" and the sum 1 + 2 follows.
         noisyNumber("left", 1)(a);
         noisyNumber("right", 2)(a);
         a.Add2();
     },
     "right\nleft\n3"},
    {"Error without a message", method(construct("Error"), "toString"), "Error"},
    {"Error with a message", method(construct("Error", {"bad"}), "toString"), "bad"},
    {"Error name", member(construct("Error", {"bad"}), "name"), "Error"},
    {"ASnative numbers Math.abs", callValue(call("ASnative", {200, 0}), {-3}), "3"},
    {"ASnative of an unknown Math number", callValue(call("ASnative", {200, 50}), {1, 2}), "NaN"},
    {"ASnative needs two numbers", call("ASnative", {200}), "undefined"},
    {"ASSetNative numbers the names, empty ones too",
     seq({let("o", [](swf::Assembler& a) { a.Push(0).InitObject(); }),
          [](swf::Assembler& a) {
              // Arguments again go last to first: this is ASSetNative(o, 200, "abs,,max", 0).
              // Names are numbered from 0 and the empty one uses up number 1, so max becomes
              // number 2 of table 200.
              a.Push(0, "abs,,max", 200).Push("o").GetVariable().Push(4, "ASSetNative").CallFunction().Pop();
          },
          method(global("o"), "max", {1, 5})}),
     "5"},
    {"names fold case beyond ASCII below version 7", seq({let(kUpperAUmlaut, value("x")), global(kLowerAUmlaut)}), "x", 6},
    {"names keep case from version 7", seq({let(kUpperAUmlaut, value("x")), global(kLowerAUmlaut)}), "undefined", 7},
    {"a getter nested too deep reads the stored value", selfReadingGetter(), "stored"},
    {"strings compare by code point",
     [](swf::Assembler& a) { a.Push("\xEF\xBD\xA1", "\xED\xA0\x80\xED\xB0\x82").Less2(); }, "true"},
    {"Camera exists without a device", call("Camera.get"), "null"},
};
INSTANTIATE_TEST_SUITE_P(Core, BuiltinCases, ::testing::ValuesIn(kCoreCases), caseName);

// With no arguments this is the installed clock's time, with one a UTC time in milliseconds, and
// with more the parts of a local time.
Build date(Args args) { return construct("Date", args); }

// Months count from 0 and years below 100 fall in the 1900s, so date({1, 2}) is March 1901. The
// parts 2001, 1, 3, 4, 5, 6 are the clock's local time, so getTime returns kNowUtcMs. Overflow
// carries: month 13 on 31 January 2001 means 31 February 2002, which is 3 March, and 25:30 on 1
// January is 01:30 on the 2nd. getTimezoneOffset is UTC minus local time in minutes, hence -345.
const Case kDateCases[] = {
    {"now", date({}), "Sat Feb 3 04:05:06 GMT+0545 2001"},
    {"Date() is text", call("Date"), "Sat Feb 3 04:05:06 GMT+0545 2001"},
    {"epoch", date({0}), "Thu Jan 1 05:45:00 GMT+0545 1970"},
    {"two-digit year", date({1, 2}), "Fri Mar 1 00:00:00 GMT+0545 1901"},
    {"getTime of parts", method(date({2001, 1, 3, 4, 5, 6}), "getTime"), "981152406000"},
    {"fractions are kept", method(date({5.5}), "getTime"), "5.5"},
    {"getTimezoneOffset", method(date({}), "getTimezoneOffset"), "-345"},
    {"getUTCHours", method(date({}), "getUTCHours"), "22"},
    {"getDay", method(date({}), "getDay"), "6"},
    {"getYear", method(date({}), "getYear"), "101"},
    {"invalid", date({std::nan("")}), "Invalid Date"},
    {"getMonth of invalid", method(date({std::nan("")}), "getMonth"), "NaN"},
    {"Date.UTC", method(global("Date"), "UTC", {2000, 11, 31, 23, 59, 59, 999}), "978307199999"},
    {"Date.UTC needs two arguments", method(global("Date"), "UTC", {2000}), "undefined"},
    {"setMonth carries into the year",
     seq({let("d", date({2001, 0, 31})), dropped(method(global("d"), "setMonth", {13})), global("d")}),
     "Sun Mar 3 00:00:00 GMT+0545 2002"},
    {"setHours with minutes",
     seq({let("d", date({2001, 0, 1})), dropped(method(global("d"), "setHours", {25, 30})), global("d")}),
     "Tue Jan 2 01:30:00 GMT+0545 2001"},
    {"setUTCDate", seq({let("d", date({0})), dropped(method(global("d"), "setUTCDate", {2})), method(global("d"), "getTime")}),
     "86400000"},
    {"setYear two digits", seq({let("d", date({0})), dropped(method(global("d"), "setYear", {99})), method(global("d"), "getFullYear")}),
     "1999"},
};
INSTANTIATE_TEST_SUITE_P(Date, BuiltinCases, ::testing::ValuesIn(kDateCases), caseName);

// A gradient square is 1638.4 pixels wide, so a 200 x 300 box scales by 200 / 1638.4 =
// 0.1220703125 and 300 / 1638.4 = 0.18310546875 and is centred at 100, 150. Setting top keeps the
// bottom edge, 3 + 7 = 10, so top 100 leaves a height of -90. Inverting scales 2 and 4 with shifts
// 10 and 20 gives the shifts -10 / 2 and -20 / 4, both -5. Setting rgb zeroes the colour
// multipliers and splits 0x123456 into 18, 52 and 86; alpha is left alone.
const Case kGeomCases[] = {
    {"Point", constructIn(geomPackage(), "Point", {1, 2}), "(x=1, y=2)"},
    {"Point.length", member(constructIn(geomPackage(), "Point", {3, 4}), "length"), "5"},
    {"Point.distance",
     methodOf(member(geomPackage(), "Point"), "distance",
              {constructIn(geomPackage(), "Point", {0, 0}), constructIn(geomPackage(), "Point", {3, 4})}),
     "5"},
    {"Rectangle", constructIn(geomPackage(), "Rectangle", {1, 2, 3, 4}), "(x=1, y=2, w=3, h=4)"},
    {"Rectangle.bottomRight", member(constructIn(geomPackage(), "Rectangle", {1, 2, 3, 4}), "bottomRight"),
     "(x=4, y=6)"},
    {"Rectangle.right of a missing width", member(constructIn(geomPackage(), "Rectangle", {1}), "right"), "NaN"},
    {"Rectangle.top moves only the top edge",
     seq({let("r", constructIn(geomPackage(), "Rectangle", {1, 3, 5, 7})),
          setMember(global("r"), "top", value(100)), global("r")}),
     "(x=1, y=100, w=5, h=-90)"},
    {"Rectangle.intersection",
     methodOf(constructIn(geomPackage(), "Rectangle", {0, 0, 10, 10}), "intersection",
              {constructIn(geomPackage(), "Rectangle", {5, 5, 10, 10})}),
     "(x=5, y=5, w=5, h=5)"},
    {"Matrix()", constructIn(geomPackage(), "Matrix"), "(a=1, b=0, c=0, d=1, tx=0, ty=0)"},
    {"Matrix(1) keeps undefined", constructIn(geomPackage(), "Matrix", {1}),
     "(a=1, b=undefined, c=undefined, d=undefined, tx=undefined, ty=undefined)"},
    {"createGradientBox",
     seq({let("m", constructIn(geomPackage(), "Matrix")), dropped(method(global("m"), "createGradientBox", {200, 300})),
          global("m")}),
     "(a=0.1220703125, b=0, c=0, d=0.18310546875, tx=100, ty=150)"},
    {"createBox without rotation",
     seq({let("m", constructIn(geomPackage(), "Matrix")), dropped(method(global("m"), "createBox", {2, 3})), global("m")}),
     "(a=NaN, b=NaN, c=NaN, d=NaN, tx=0, ty=0)"},
    {"transformPoint",
     methodOf(constructIn(geomPackage(), "Matrix", {2, 0, 0, 3, 10, 20}), "transformPoint",
              {constructIn(geomPackage(), "Point", {1, 1})}),
     "(x=12, y=23)"},
    {"invert",
     seq({let("m", constructIn(geomPackage(), "Matrix", {2, 0, 0, 4, 10, 20})), dropped(method(global("m"), "invert")),
          global("m")}),
     "(a=0.5, b=0, c=0, d=0.25, tx=-5, ty=-5)"},
    {"ColorTransform", constructIn(geomPackage(), "ColorTransform"),
     "(redMultiplier=1, greenMultiplier=1, blueMultiplier=1, alphaMultiplier=1, redOffset=0, greenOffset=0, "
     "blueOffset=0, alphaOffset=0)"},
    {"ColorTransform.rgb",
     seq({let("c", constructIn(geomPackage(), "ColorTransform")), setMember(global("c"), "rgb", value(0x123456)),
          global("c")}),
     "(redMultiplier=0, greenMultiplier=0, blueMultiplier=0, alphaMultiplier=1, redOffset=18, greenOffset=52, "
     "blueOffset=86, alphaOffset=0)"},
};
INSTANTIATE_TEST_SUITE_P(Geom, BuiltinCases, ::testing::ValuesIn(kGeomCases), caseName);

Build filter(const char* cls, Args args = {}) { return constructIn(filtersPackage(), cls, args); }
// Sets a property and reads it back, so the expected text is what the setter kept after clamping,
// cutting or wrapping, not what was assigned.
Build filterAfter(const char* cls, const char* prop, swf::PushValue v) {
    return seq({let("f", filter(cls)), setMember(global("f"), prop, value(v)), member(global("f"), prop)});
}

// Alpha is kept in 8 bits: 0.5 x 255 is cut to 127, and 127 / 255 reads back as 0.498039215686275.
// Of the colour -305419896, or 0xEDCBA988 in 32 bits, the low 24 bits 0xCBA988 remain, which is
// 13347208. Type and mode names must match in case: INNER gives full and Color gives wrap. A
// colour matrix set to something other than an array reads as 20 times NaN, and setting both
// convolution sides to 2 makes a matrix of 4 zeros.
const Case kFilterCases[] = {
    {"BlurFilter defaults", member(filter("BlurFilter"), "blurX"), "4"},
    {"blur stops at 255", filterAfter("BlurFilter", "blurX", 256), "255"},
    {"blur keeps fractions", filterAfter("BlurFilter", "blurY", 100.5), "100.5"},
    {"quality is an integer to 15", filterAfter("BlurFilter", "quality", 100), "15"},
    {"quality truncates", filterAfter("BlurFilter", "quality", 2.5), "2"},
    {"alpha in 8 bits", filterAfter("GlowFilter", "alpha", 0.5), "0.498039215686275"},
    {"colour in 24 bits", filterAfter("GlowFilter", "color", -305419896), "13347208"},
    {"angle modulo 360", filterAfter("DropShadowFilter", "angle", 361), "1"},
    {"default angle", member(filter("DropShadowFilter"), "angle"), "44.9999999772279"},
    {"bevel type", filterAfter("BevelFilter", "type", "INNER"), "full"},
    {"strength to 255", filterAfter("BevelFilter", "strength", 256), "255"},
    {"constructor arguments", member(filter("BlurFilter", {10, 20, 3}), "blurY"), "20"},
    {"colour matrix of a short list", filterAfter("ColorMatrixFilter", "matrix", 0),
     "NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN"},
    {"convolution matrix grows", seq({let("f", filter("ConvolutionFilter")), setMember(global("f"), "matrixX", value(2)),
                                      setMember(global("f"), "matrixY", value(2)), member(global("f"), "matrix")}),
     "0,0,0,0"},
    {"displacement mode", filterAfter("DisplacementMapFilter", "mode", "Color"), "wrap"},
    {"clone copies", member(method(filter("BlurFilter", {7}), "clone"), "blurX"), "7"},
};
INSTANTIATE_TEST_SUITE_P(Filters, BuiltinCases, ::testing::ValuesIn(kFilterCases), caseName);

Build externalInterface() { return member(member(global("flash"), "external"), "ExternalInterface"); }
Build eiCall(const char* name, Build arg) { return methodOf(externalInterface(), name, {std::move(arg)}); }

// The page-facing classes without a page, printer or menu behind them.
const Case kHostServiceCases[] = {
    {"escapeXML escapes five characters", eiCall("_escapeXML", str("a<b>&'\";")), "a&lt;b&gt;&amp;&apos;&quot;;"},
    {"escapeXML of an empty string is null", eiCall("_escapeXML", str("")), "null"},
    {"unescapeXML knows the five names as spelt", eiCall("_unescapeXML", str("&amp;lt;&Amp;&#x20;&quot;")),
     "&lt;&Amp;&#x20;\""},
    {"toXML of a value with its own length is an array", eiCall("_toXML", construct("String", {"ab"})),
     "<array><property id=\"0\"><undefined/></property><property id=\"1\"><undefined/></property></array>"},
    {"toXML of an object", eiCall("_toXML", seq({let("o", construct("Object")), setMember(global("o"), "n", value(true)),
                                                  global("o")})),
     "<object><property id=\"n\"><true/></property></object>"},
    {"argumentsToXML skips the function name", eiCall("_argumentsToXML", array({"f", 1, "x"})),
     "<arguments><number>1</number><string>x</string></arguments>"},
    {"ExternalInterface is not available", member(externalInterface(), "available"), "false"},
    {"ExternalInterface helpers are for version 8", member(externalInterface(), "_toXML"), "undefined", 7},
    {"ContextMenu copy keeps hidden built-ins",
     seq({let("m", construct("ContextMenu")), dropped(method(global("m"), "hideBuiltInItems")),
          member(member(method(global("m"), "copy"), "builtInItems"), "zoom")}),
     "false"},
    {"PrintJob page facts are read-only",
     seq({let("p", construct("PrintJob")), setMember(global("p"), "pageWidth", value(5)), member(global("p"), "pageWidth")}),
     "0"},
    {"FileReferenceList broadcasts",
     seq({let("l", constructIn(member(global("flash"), "net"), "FileReferenceList")),
          dropped(methodOf(global("l"), "addListener", {construct("Object")})),
          member(member(global("l"), "_listeners"), "length")}),
     "1"},
};
INSTANTIATE_TEST_SUITE_P(HostServices, BuiltinCases, ::testing::ValuesIn(kHostServiceCases), caseName);

TEST(FilterRecords, RoundTripThroughScriptObjects) {
    VmFixture f(8);
    // Values of its own instead of the defaults, so that a field dropped on the way to the script
    // object or back shows as a difference.
    swf::BevelFilter bevel;
    bevel.highlightColor = {0x11, 0x22, 0x33, 128};
    bevel.blurX = 10, bevel.strength = 1.5, bevel.onTop = true, bevel.passes = 2;
    swf::GradientGlowFilter glow;
    glow.gradient = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 0}}};
    swf::ConvolutionFilter conv;
    conv.matrixX = 2, conv.matrixY = 1, conv.matrix = {1.5f, -2.0f}, conv.divisor = 3;
    const swf::Filter filters[] = {swf::BlurFilter{9, 3, 2}, swf::DropShadowFilter{}, swf::GlowFilter{}, bevel, glow,
                                   conv, swf::ColorMatrixFilter{}};
    for (const swf::Filter& filter : filters) {
        Object* o = makeFilterObject(f.vm, filter);
        auto back = filterRecordOf(f.vm, Value(o));
        // Checked before the record is used, as an empty optional must not be dereferenced; the
        // index tells which filter type failed.
        ASSERT_TRUE(back.has_value()) << filter.index();
        EXPECT_EQ(*back, filter) << filter.index();
    }
    // An ordinary object is no filter and gives no record.
    EXPECT_FALSE(filterRecordOf(f.vm, Value(f.vm.newObject())).has_value());
}

TEST(FilterRecords, ScriptSettingsReachTheRecord) {
    VmFixture f(8);
    // The script stores the filter in _root.blur, so that the C++ side can fetch it by name from
    // the root clip it holds.
    f.run(assemble(seq({let("f", filter("BlurFilter", {12, 300, 3})),
                        [](swf::Assembler& a) { a.Push("_root").GetVariable().Push("blur", "f").GetVariable().SetMember(); }})));
    auto record = filterRecordOf(f.vm, f.vm.get(f.root, "blur"));
    ASSERT_TRUE(record.has_value());
    // The blurY of 300 has been cut to 255, so the record carries the value the script object kept
    // and not the one passed in.
    EXPECT_EQ(std::get<swf::BlurFilter>(*record), (swf::BlurFilter{12, 255, 3}));
}

// setInterval and setTimeout run on the virtual time the player advances.
TEST(Intervals, RunOnVirtualTime) {
    VmFixture f(8);
    swf::Assembler a;
    a.DefineFunction("tick", {"who"}, [](swf::Assembler& b) { b.Push("who").GetVariable().Trace(); });
    // This is setInterval(tick, 100, "interval"): the argument after the time is handed to tick as
    // who, which tells the two timers apart in the output. The traced results 1 and 2 are the
    // timer ids.
    a.Push("interval", 100, "tick").GetVariable().Push(3, "setInterval").CallFunction().Trace();
    a.Push("timeout", 250, "tick").GetVariable().Push(3, "setTimeout").CallFunction().Trace();
    EXPECT_EQ(f.run(a), "1\n2\n");
    std::string out;
    // The steps end at 100, 200, 300 and 400 ms. The timeout, due at 250, runs in the third step,
    // after the interval due at 300, and does not run again.
    for (int frame = 0; frame < 4; ++frame) {
        f.host.lines.clear();
        advanceTimers(f.vm, 100);
        for (const auto& l : f.host.lines) out += l + " ";
        out += "| ";
    }
    EXPECT_EQ(out, "interval | interval | interval timeout | interval | ");
    // The timeout went away after its one run; the interval stays until its id, 1, is cleared.
    EXPECT_EQ(pendingTimers(f.vm), 1);
    f.run(assemble(call("clearInterval", {1})));
    EXPECT_EQ(pendingTimers(f.vm), 0);
}

TEST(Intervals, RefuseCallsWithoutCallbackOrInterval) {
    VmFixture f(8);
    swf::Assembler a;
    // The 2 is the argument count: undefined as the callback and 10 ms as the interval. The next
    // call has no arguments at all.
    a.Push(10, swf::undefined, 2, "setInterval").CallFunction().Trace();
    a.Push(0, "setInterval").CallFunction().Trace();
    EXPECT_EQ(f.run(a), "undefined\nundefined\n");
    EXPECT_EQ(pendingTimers(f.vm), 0);
}

// At most limits::kMaxLiveTimers live at once; past that setInterval makes none. The due
// ones run, and clearing one of many takes only it.
TEST(Intervals, LiveTimersAreCappedAndTheDueOnesRunInOrder) {
    VmFixture f(8);
    swf::Assembler a;  // for (i = 0; i < cap + 5; i++) if (setInterval(tick, 10 * (i % 3 + 1)) != undefined) made++;
    // The name calls is pushed twice: GetVariable turns the upper one into its value, and the
    // lower one stays as the target for SetVariable.
    a.DefineFunction("tick", {}, [](swf::Assembler& b) { b.Push("calls", "calls").GetVariable().Increment().SetVariable(); });
    // SetVariable pops a value and a name, so the pairs are stored from the top down: i, calls,
    // made.
    a.Push("made", 0, "calls", 0, "i", 0).SetVariable().SetVariable().SetVariable();
    a.label("loop");
    // Computes 10 * (i % 3 + 1), so the intervals repeat as 10, 20, 30 ms. It goes down before
    // tick because it is the second argument.
    a.Push("i").GetVariable().Push(3).Modulo().Increment().Push(10).Multiply();
    // An undefined result means that no timer was made, and the jump then skips the count.
    a.Push("tick").GetVariable().Push(2, "setInterval").CallFunction().Push(swf::undefined).Equals2().If("next");
    a.Push("made", "made").GetVariable().Increment().SetVariable();
    a.label("next");
    a.Push("i", "i").GetVariable().Increment().SetVariable();
    // Five tries more than the cap, so made equals the cap only if the surplus ones are refused.
    a.Push("i").GetVariable().Push(int(limits::kMaxLiveTimers) + 5).Less2().If("loop");
    // Id 1 is the first timer, one of those with a 10 ms interval, so it is missing from the calls
    // counted below.
    a.Push(1, 1, "clearInterval").CallFunction().Pop();
    a.Push("made").GetVariable().Trace();
    EXPECT_EQ(f.run(a), std::to_string(limits::kMaxLiveTimers) + "\n");
    EXPECT_EQ(pendingTimers(f.vm), int(limits::kMaxLiveTimers) - 1);
    // After 10 ms the third of the timers with a 10 ms interval is due, less the one cleared.
    advanceTimers(f.vm, 10);
    f.host.lines.clear();
    // Timers made at i = 0, 3, 6 and so on are due after 10 ms. With a cap of 10 these would be 0,
    // 3, 6 and 9, or (10 + 2) / 3 = 4, and 3 without the cleared one.
    EXPECT_EQ(f.run(swf::Assembler().Push("calls").GetVariable().Trace()),
              std::to_string((limits::kMaxLiveTimers + 2) / 3 - 1) + "\n");
}

// A host that also implements StageInfo. VmFixture brings its own host, so a test that needs a
// special one builds the Vm and the root clip itself.
class StageHost : public FakeHost, public StageInfo {
public:
    double stageWidth() override { return 550; }
    double stageHeight() override { return 400; }
};

TEST(Stage, SizeComesFromThePlayer) {
    StageHost host;
    Vm vm(host, 8);
    // The clip is made on the VM's heap, so the Vm has to exist first; the host learns of its root
    // afterwards, before code runs.
    Object* root = vm.heap().make<FakeClip>(vm.realm().objectProto);
    host.root = root;
    swf::Assembler a = assemble(seq({traced(member(global("Stage"), "width")), traced(member(global("Stage"), "height"))}));
    vm.runActions(CodeBlock::copyOf(a.bytes(), 8), root);
    ASSERT_EQ(host.lines.size(), 2u);
    EXPECT_EQ(host.lines[0], "550");
    EXPECT_EQ(host.lines[1], "400");
}

// A host whose root clip has a colour transform and a matrix that Color and
// Transform change.
class TransformHost : public FakeHost, public ClipTransforms {
public:
    // Both members hold what scripts write, so a test can set them beforehand and compare them
    // afterwards.
    swf::ColorTransform cx;
    swf::Matrix matrix;
    std::optional<swf::Matrix> clipMatrix(Object* clip) override {
        // Only the root clip has a matrix here; the empty answer tells the caller that another
        // object has none.
        return clip == root ? std::optional(matrix) : std::nullopt;
    }
    void setClipMatrix(Object*, const swf::Matrix& m) override { matrix = m; }
    std::optional<swf::ColorTransform> clipColorTransform(Object* clip) override {
        return clip == root ? std::optional(cx) : std::nullopt;
    }
    void setClipColorTransform(Object*, const swf::ColorTransform& c) override { cx = c; }
    // This host gives the root no parent, so its own matrix is also the combined one.
    std::optional<swf::Matrix> clipConcatenatedMatrix(Object* clip) override { return clipMatrix(clip); }
    std::optional<swf::ColorTransform> clipConcatenatedColorTransform(Object* clip) override {
        return clipColorTransform(clip);
    }
    // The order is left, right, top, bottom, which the script sees as x=0, y=0, w=100, h=50.
    std::optional<swf::Rect> clipPixelBounds(Object*) override { return swf::Rect{0, 100, 0, 50}; }
};

std::string runOn(TransformHost& host, Vm& vm, const Build& code) {
    // Drops the output of earlier runs, so the result holds only the lines of this one.
    host.lines.clear();
    vm.runActions(CodeBlock::copyOf(assemble(code).bytes(), 8), host.root);
    std::string out;
    for (const auto& l : host.lines) out += l + "\n";
    return out;
}

TEST(Color, SetsTheClipsColourTransform) {
    TransformHost host;
    Vm vm(host, 8);
    host.root = vm.heap().make<FakeClip>(vm.realm().objectProto);
    // Set beforehand to show that setRGB leaves the alpha multiplier alone.
    host.cx.aMul = 128;
    Build color = seq({let("c", [](swf::Assembler& a) { a.Push("_root").GetVariable().Push(1, "Color").NewObject(); })});
    EXPECT_EQ(runOn(host, vm, seq({color, dropped(method(global("c"), "setRGB", {0x336699})),
                                   traced(method(global("c"), "getRGB"))})),
              "3368601\n");
    // setRGB zeroes the colour multipliers and puts 0x33, 0x66 and 0x99 into the offsets, so the
    // clip takes on that flat colour. The value read back, 3368601, is 0x336699 in decimal.
    EXPECT_EQ(host.cx, (swf::ColorTransform{0, 0, 0, 128, 0x33, 0x66, 0x99, 0}));
    // ra is the red multiplier in percent and bb the blue offset; the 2 is the property count for
    // InitObject.
    Build percentages = [](swf::Assembler& a) { a.Push("ra", 50, "bb", -20, 2).InitObject(); };
    EXPECT_EQ(runOn(host, vm, seq({color, dropped(methodOf(global("c"), "setTransform", {percentages})),
                                   traced(member(method(global("c"), "getTransform"), "ra")),
                                   traced(member(method(global("c"), "getTransform"), "bb"))})),
              "50\n-20\n");
}

TEST(Transform, ReadsAndWritesTheClip) {
    TransformHost host;
    Vm vm(host, 8);
    host.root = vm.heap().make<FakeClip>(vm.realm().objectProto);
    // Matrix shifts are in twips, 20 to a pixel, so the script reads 200 and -40 as tx=10 and
    // ty=-2.
    host.matrix = swf::Matrix{2, 0, 0, 2, 200, -40};
    Build transform = let("t", [](swf::Assembler& a) {
        // NewMethod pops the class name, the object that holds it, the argument count and the
        // arguments: this is new flash.geom.Transform(_root).
        a.Push("_root").GetVariable().Push(1, "flash").GetVariable().Push("geom").GetMember().Push("Transform").NewMethod();
    });
    EXPECT_EQ(runOn(host, vm, seq({transform, traced(member(global("t"), "matrix")),
                                   traced(member(global("t"), "pixelBounds"))})),
              "(a=2, b=0, c=0, d=2, tx=10, ty=-2)\n(x=0, y=0, w=100, h=50)\n");
    runOn(host, vm, seq({transform, setMember(global("t"), "matrix", constructIn(geomPackage(), "Matrix", {1, 0, 0, 1, 5, 6}))}));
    // On the way back pixels become twips again: 5 x 20 = 100 and 6 x 20 = 120.
    EXPECT_EQ(host.matrix, (swf::Matrix{1, 0, 0, 1, 100, 120}));
}

}  // namespace
}  // namespace tintara::movie::avm1::test
