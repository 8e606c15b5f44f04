/*
 * Builds seeded random ActionScript programs, where each piece of code pairs source-like text with
 * a closure that writes the matching bytecode into an Assembler. A program is a run of statements,
 * each picked by area and built from expressions that nest until their depth runs out in plain
 * values. The random draws happen while the pieces are built, so text and bytecode agree and the
 * order of draws decides what a seed yields. Emission comes later and takes only label names from
 * the generator, so the generator must still exist when a statement is emitted.
 */
#include "program_generator.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace tintara::tools::avm1gen {

namespace {

using movie::swf::null;
using movie::swf::undefined;

// Seventeen significant digits let a double be read back exactly, at the price of long forms such
// as 0.10000000000000001 for 0.1. The spelling matters beyond the listing, because number() pushes
// this text as the value itself at version 4.
std::string numberText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    if (n == 0 && std::signbit(n)) return "-0";
    // The longest %.17g result takes 24 characters (sign, 17 digits, point and an exponent such as
    // e-308), so 40 bytes leave room to spare.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", n);
    return buf;
}

// Escapes only the displayed text; lit() pushes the raw string. Bytes outside the escaped set are
// copied one by one, so multi-byte UTF-8 characters come through intact.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\', out += char(ch);
        else if (ch == '\n') out += "\\n";
        else if (ch == '\t') out += "\\t";
        else if (ch == '\r') out += "\\r";
        else out += char(ch);
    }
    return out + "\"";
}

std::string joined(const std::vector<Code>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + v[i].text;
    return s;
}

// Pushes the arguments last first, then their count.
void pushArgs(Assembler& a, const std::vector<Code>& args) {
    // The call and array actions pop the count and then the first argument, so the first must lie
    // nearest the top: for (7, 8) the pushes are 8, 7, 2.
    for (auto it = args.rbegin(); it != args.rend(); ++it) it->emit(a);
    a.Push(int(args.size()));
}

// The left operand is emitted first because the actions take the right one from the top of the
// stack. The closure holds copies of both operands, so it stays valid after the arguments are
// gone. The parentheses keep nested text unambiguous.
Code binaryOp(const Code& l, const Code& r, const char* op, movie::swf::ActionCode code) {
    return {"(" + l.text + " " + op + " " + r.text + ")", [=](Assembler& a) {
                l.emit(a);
                r.emit(a);
                a.op(code);
            }};
}

// The text is wrapped as before + x + after, while the bytecode is x followed by one action that
// replaces the top of the stack.
Code unaryOp(const Code& x, const std::string& before, const std::string& after, movie::swf::ActionCode code) {
    return {before + x.text + after, [=](Assembler& a) {
                x.emit(a);
                a.op(code);
            }};
}

// number() draws an index over this table's size plus four, so adding, removing or moving an entry
// changes the programs that existing seeds produce.
constexpr double kNumbers[] = {0, 1, -1, 2, 0.5, -2.5, 3.7, 10, 255, 256, 65535, 1e21, 1.5e-7, 123456789012.0,
                               2147483647.0, 2147483648.0, -2147483648.0, 4294967295.0, 4294967296.0, 0.1,
                               1.0 / 3, 1e15, 1e16, 123.456, -0.0001, 7, 100};
// string() draws an index over this table, so a change to its size or order also changes what
// existing seeds produce.
const char* const kStrings[] = {"", " ", "0", "1", "-1", "abc", "0x1F", "0X10", "012", "-012", "1e3", " 12 ",
                                "\t5\n", "3.5px", ".5", "5.", "+5", "Infinity", "-Infinity", "NaN", "true",
                                "null", "undefined", "1,2", "1e400", "0x", "a,b,c", "Hello World", "x",
                                "0.0", "-0", "B", "b", "10", "9", "\xc3\xa9t\xc3\xa9"};

}  // namespace

// These names are matched literally in versionFor, expr and statement, and the command line
// accepts no others. A name without a branch of its own still works: statement() then traces a
// general expression, as it does for "ops".
const std::vector<std::string>& areas() {
    static const std::vector<std::string> a = {"ops", "convert", "string", "array", "calls", "control"};
    return a;
}

// Uses a separate generator, so choosing a version takes no draws from the program's own sequence.
// "ops" gets 4 to 8, the other areas 5 to 8. The version also steers generation, so a seed gives a
// different program at another version. A movie takes the version of its first seed; to rebuild a
// later program from it, pass the version listed in programs.tsv.
int versionFor(const std::string& area, std::uint64_t seed) {
    std::mt19937_64 r(seed * 2654435761u + 17);
    if (area == "ops") return 4 + int(r() % 5);
    return 5 + int(r() % 4);
}

// ---- helpers ------------------------------------------------------------------------

Code lit(double n) {
    // Pushes the value as a double even when it is whole; the integer form of a push comes from
    // number().
    return {numberText(n), [n](Assembler& a) { a.Push(n); }};
}
Code lit(const std::string& s) {
    return {quoted(s), [s](Assembler& a) { a.Push(s); }};
}
// Kept apart from lit() because a bool passed there would convert to double and be pushed as a
// number.
Code litBool(bool b) {
    return {b ? "true" : "false", [b](Assembler& a) { a.Push(b); }};
}
Code undefinedValue() {
    return {"undefined", [](Assembler& a) { a.Push(undefined); }};
}
Code nullValue() {
    return {"null", [](Assembler& a) { a.Push(null); }};
}
// The name is looked up when the movie runs, so the result depends on what earlier statements
// assigned to it.
Code variable(const std::string& name) {
    return {name, [name](Assembler& a) { a.Push(name).GetVariable(); }};
}
// The stack from the bottom up is arguments, count, name, which is the order CallFunction unwinds.
Code callFunction(const std::string& name, const std::vector<Code>& args) {
    return {name + "(" + joined(args) + ")", [=](Assembler& a) {
                pushArgs(a, args);
                a.Push(name).CallFunction();
            }};
}
// The object goes on after the arguments and their count, so argument code runs before the object
// expression although the text shows the object first.
Code callMethod(const Code& object, const std::string& name, const std::vector<Code>& args) {
    return {object.text + "." + name + "(" + joined(args) + ")", [=](Assembler& a) {
                pushArgs(a, args);
                object.emit(a);
                a.Push(name).CallMethod();
            }};
}
Code newObject(const std::string& name, const std::vector<Code>& args) {
    return {"new " + name + "(" + joined(args) + ")", [=](Assembler& a) {
                pushArgs(a, args);
                a.Push(name).NewObject();
            }};
}
Code member(const Code& object, const std::string& name) {
    return {object.text + "." + name, [=](Assembler& a) {
                object.emit(a);
                a.Push(name).GetMember();
            }};
}
// Trace consumes the value, so an expression turned into a statement this way leaves the stack as
// it found it.
Code traced(const Code& c) {
    return {"trace(" + c.text + ");", [c](Assembler& a) {
                c.emit(a);
                a.Trace();
            }};
}
// The name has to lie under the value, since SetVariable pops the value first. The code of c
// therefore runs with one extra entry below it and must leave exactly one value.
Code assign(const std::string& name, const Code& c) {
    return {name + " = " + c.text + ";", [=](Assembler& a) {
                a.Push(name);
                c.emit(a);
                a.SetVariable();
            }};
}

// ---- values -------------------------------------------------------------------------

ProgramGenerator::ProgramGenerator(std::string area, std::uint64_t seed, int version)
    : area_(std::move(area)), version_(version), rng_(seed) {}

// Called from inside emitting closures, so each emission gets fresh names and two branches in one
// Assembler cannot collide. It takes no random draw, so emitting does not disturb generation.
std::string ProgramGenerator::label() { return "g" + std::to_string(labels_++); }

// Draws from the table plus four special values placed after its end. With 27 entries the index
// runs from 0 to 30: 27 is NaN, 28 and 29 are the infinities and 30 is negative zero.
Code ProgramGenerator::number() {
    int k = pick(int(std::size(kNumbers)) + 4);
    double n;
    if (k < int(std::size(kNumbers))) n = kNumbers[k];
    else if (k == int(std::size(kNumbers))) n = std::numeric_limits<double>::quiet_NaN();
    else if (k == int(std::size(kNumbers)) + 1) n = std::numeric_limits<double>::infinity();
    else if (k == int(std::size(kNumbers)) + 2) n = -std::numeric_limits<double>::infinity();
    else n = -0.0;
    // Negating also turns 0 into -0 and -0 back into 0, so both zeros can come from either source.
    if (chance(20)) n = -n;
    if (version_ == 4) {
        // Version 4 tools push numbers as strings.
        std::string s = numberText(n);
        return {s, [s](Assembler& a) { a.Push(s); }};
    }
    // An integer push is possible only for whole values that fit an int. NaN fails the floor
    // comparison, infinity fails the magnitude test, and -0 is kept out because an int would lose
    // its sign. The chance is tested last, so only eligible values use up that draw; reordering
    // the conditions would change every later draw.
    if (n == std::floor(n) && std::abs(n) < 2147483648.0 && !(n == 0 && std::signbit(n)) && chance(50))
        return {numberText(n), [n](Assembler& a) { a.Push(int(n)); }};
    return lit(n);
}

Code ProgramGenerator::string() { return lit(kStrings[pick(int(std::size(kStrings)))]); }

// At version 4 the draw is 0 or 1, so the result comes from number(), which pushes it as a string.
// From version 5 the odds in ten are four numbers, three strings and one each of boolean,
// undefined and null.
Code ProgramGenerator::primitive() {
    switch (pick(version_ == 4 ? 2 : 10)) {
        case 0: case 1: case 2: case 3: return number();
        case 4: case 5: case 6: return string();
        case 7: return litBool(chance(50));
        case 8: return undefinedValue();
        default: return nullValue();
    }
}

// Gives objects whose conversion to a primitive differs: empty ones, wrappers, a function, and
// objects with their own valueOf or toString.
Code ProgramGenerator::objectValue() {
    switch (pick(12)) {
        case 0: return {"{}", [](Assembler& a) { a.Push(0).InitObject(); }};
        case 1: return {"[]", [](Assembler& a) { a.Push(0).InitArray(); }};
        case 2: {
            auto x = primitive(), y = primitive();
            return {"[" + x.text + ", " + y.text + "]", [=](Assembler& a) {
                        // The second element is pushed first, so that x is on top when InitArray
                        // takes element 0. For [1, 2] the pushes are 2, 1 and the count 2.
                        y.emit(a);
                        x.emit(a);
                        a.Push(2).InitArray();
                    }};
        }
        case 3: {
            auto v = primitive();
            return {"{valueOf: function () { return " + v.text + "; }}", [=](Assembler& a) {
                        // The property name is pushed first and the unnamed function lands on top
                        // of it, making the one name and value pair that InitObject is told to
                        // take. The body returns any primitive, so valueOf may hand back a string
                        // or undefined.
                        a.Push("valueOf").DefineFunction("", {}, [=](Assembler& b) { v.emit(b); b.Return(); });
                        a.Push(1).InitObject();
                    }};
        }
        case 4: {
            auto v = primitive();
            return {"{toString: function () { return " + v.text + "; }}", [=](Assembler& a) {
                        // Built like the valueOf case. The returned primitive need not be a
                        // string, which exercises conversions where toString yields a number, null
                        // or a boolean.
                        a.Push("toString").DefineFunction("", {}, [=](Assembler& b) { v.emit(b); b.Return(); });
                        a.Push(1).InitObject();
                    }};
        }
        case 5: return {"function () {}", [](Assembler& a) { a.DefineFunction("", {}, [](Assembler&) {}); }};
        case 6: return newObject("Number", {number()});
        case 7: return newObject("String", {string()});
        case 8: return newObject("Boolean", {primitive()});
        // A single argument to Array is its length, so it comes from smallCount() and not from
        // number(), which could ask for 4294967295 slots.
        case 9: return newObject("Array", {smallCount()});
        case 10: return newObject("Object", {});
        default: return variable("Math");
    }
}

Code ProgramGenerator::smallCount() {
    // Odd counts and lengths that stay small: a huge array would only measure memory.
    switch (pick(8)) {
        case 0: return lit(-1.0);
        case 1: return lit(1.5);
        case 2: return lit("3");
        case 3: return lit("x");
        case 4: return undefinedValue();
        case 5: return litBool(true);
        // Two draws in eight end here and give a whole number from 0 to 5; the other six give one
        // odd value each.
        default: return lit(double(pick(6)));
    }
}

// At version 4 the first test settles it and no chance is drawn. Otherwise three in four values
// are primitives.
Code ProgramGenerator::value() {
    if (version_ == 4 || chance(75)) return primitive();
    return objectValue();
}

// Returns 0 to max arguments, so calls with none at all are included. At depth 0 the arguments are
// plain values; otherwise about three in ten are nested expressions one level shallower.
std::vector<Code> ProgramGenerator::args(int max, int depth) {
    std::vector<Code> v;
    int n = pick(max + 1);
    for (int i = 0; i < n; ++i) v.push_back(depth > 0 && chance(30) ? expr(depth - 1) : value());
    return v;
}

// ---- expressions ----------------------------------------------------------------------

Code ProgramGenerator::binary(int depth) {
    using movie::swf::ActionCode;
    struct Op {
        const char* text;
        ActionCode code;
    };
    // "+4" and "<4" are not ActionScript; they set Add and Less apart in the listing from Add2 and
    // Less2, which appear as "+" and "<".
    static constexpr Op kOps[] = {
        {"+", ActionCode::Add2},         {"-", ActionCode::Subtract},    {"*", ActionCode::Multiply},
        {"/", ActionCode::Divide},       {"%", ActionCode::Modulo},      {"<", ActionCode::Less2},
        {">", ActionCode::Greater},      {"==", ActionCode::Equals2},    {"===", ActionCode::StrictEquals},
        {"&", ActionCode::BitAnd},       {"|", ActionCode::BitOr},       {"^", ActionCode::BitXor},
        {"<<", ActionCode::BitLShift},   {">>", ActionCode::BitRShift},  {">>>", ActionCode::BitURShift},
        {"add", ActionCode::StringAdd},  {"eq", ActionCode::StringEquals}, {"lt", ActionCode::StringLess},
        {"gt", ActionCode::StringGreater}, {"<>", ActionCode::Equals},   {"<4", ActionCode::Less},
        {"+4", ActionCode::Add},         {"and", ActionCode::And},       {"or", ActionCode::Or},
    };
    const Op& op = kOps[pick(int(std::size(kOps)))];
    // Two declarators in one statement are evaluated in order, so the left operand always takes
    // its draws first. The smaller depth is what ends the recursion.
    Code l = expr(depth - 1), r = expr(depth - 1);
    return binaryOp(l, r, op.text, op.code);
}

Code ProgramGenerator::unary(int depth) {
    using movie::swf::ActionCode;
    Code x = expr(depth - 1);
    switch (pick(9)) {
        case 0: return unaryOp(x, "!", "", ActionCode::Not);
        case 1: return unaryOp(x, "typeof ", "", ActionCode::TypeOf);
        // The # marks the bare ToNumber action, so the listing does not confuse it with the call
        // to the Number function that conversion() generates.
        case 2: return unaryOp(x, "Number#(", ")", ActionCode::ToNumber);
        case 3: return unaryOp(x, "String#(", ")", ActionCode::ToString);
        case 4: return unaryOp(x, "int(", ")", ActionCode::ToInteger);
        // The action adds one to the value on the stack. No variable is written, whatever the ++
        // in the text suggests.
        case 5: return unaryOp(x, "(", ")++", ActionCode::Increment);
        case 6: return unaryOp(x, "(", ")--", ActionCode::Decrement);
        case 7: {  // c ? x : y
            Code y = expr(depth - 1), c = expr(depth - 1);
            // Captures this because label() runs at emission time, which ties the closure to the
            // lifetime of the generator.
            return {"(" + c.text + " ? " + x.text + " : " + y.text + ")", [=, this](Assembler& a) {
                        std::string yes = label(), end = label();
                        c.emit(a);
                        // If pops the condition and jumps when it is true, so the false branch y
                        // is laid out first and then jumps over x. Either path leaves exactly one
                        // value.
                        a.If(yes);
                        y.emit(a);
                        a.Jump(end).label(yes);
                        x.emit(a);
                        a.label(end);
                    }};
        }
        default: {  // x && y, x || y
            Code y = expr(depth - 1);
            // Decided while building and captured, so the text and the bytecode show the same
            // operator.
            bool isAnd = chance(50);
            return {"(" + x.text + (isAnd ? " && " : " || ") + y.text + ")", [=, this](Assembler& a) {
                        std::string end = label();
                        x.emit(a);
                        // If consumes its operand, so x is duplicated to survive as the result.
                        // For && the test is inverted: with x = 0 the copy becomes true, the jump
                        // is taken and 0 remains. With x = 1 the code falls through, drops x and
                        // leaves y instead.
                        a.PushDuplicate();
                        if (isAnd) a.Not();
                        a.If(end).Pop();
                        y.emit(a);
                        a.label(end);
                    }};
        }
    }
}

// Replaces the whole expression grammar at version 4, where expr() sends every request here. The
// result is always a single stack value, so calls nest freely.
Code ProgramGenerator::swf4Expr(int depth) {
    using movie::swf::ActionCode;
    if (depth <= 0 || chance(25)) return value();
    struct Op {
        const char* text;
        ActionCode code;
        int arity;
    };
    // The arity must equal the number of values the action pops, because that many operands are
    // generated and pushed; a wrong count would unbalance the stack of everything around it.
    static constexpr Op kOps[] = {
        {"+", ActionCode::Add, 2},          {"-", ActionCode::Subtract, 2},    {"*", ActionCode::Multiply, 2},
        {"/", ActionCode::Divide, 2},       {"==", ActionCode::Equals, 2},     {"<", ActionCode::Less, 2},
        {"and", ActionCode::And, 2},        {"or", ActionCode::Or, 2},         {"eq", ActionCode::StringEquals, 2},
        {"add", ActionCode::StringAdd, 2},  {"lt", ActionCode::StringLess, 2}, {"!", ActionCode::Not, 1},
        {"int", ActionCode::ToInteger, 1},  {"length", ActionCode::StringLength, 1},
        {"ord", ActionCode::CharToAscii, 1}, {"chr", ActionCode::AsciiToChar, 1},
        {"mblength", ActionCode::MBStringLength, 1}, {"substring", ActionCode::StringExtract, 3},
        {"mbsubstring", ActionCode::MBStringExtract, 3},
    };
    const Op& op = kOps[pick(int(std::size(kOps)))];
    std::vector<Code> in;
    for (int i = 0; i < op.arity; ++i) in.push_back(swf4Expr(depth - 1));
    // Two-operand entries print infix and the rest as calls, so Not appears as !(x) and
    // StringExtract as substring(a, b, c).
    std::string text = op.arity == 2 ? "(" + in[0].text + " " + op.text + " " + in[1].text + ")"
                                     : std::string(op.text) + "(" + joined(in) + ")";
    return {text, [=](Assembler& a) {
                // Operands go on in reading order, leaving the last on top. This is the reverse of
                // pushArgs, and no count is pushed.
                for (const Code& c : in) c.emit(a);
                a.op(op.code);
            }};
}

// Most operands are plain values, so the conversion itself is tested and not the expression
// beneath it.
Code ProgramGenerator::conversion(int depth) {
    Code x = chance(70) ? value() : expr(depth - 1);
    switch (pick(12)) {
        case 0: return callFunction("Number", {x});
        case 1: return callFunction("String", {x});
        case 2: return callFunction("Boolean", {x});
        case 3: return callFunction("parseInt", {x});
        // Half the radixes are arbitrary numbers, including NaN and negatives; the rest lie in 2
        // to 36.
        case 4: return callFunction("parseInt", {x, chance(50) ? number() : lit(double(2 + pick(35)))});
        case 5: return callFunction("parseFloat", {x});
        case 6: return callFunction("isNaN", {x});
        case 7: return callFunction("isFinite", {x});
        case 8: return callMethod(callFunction("Number", {x}), "toString", {lit(double(2 + pick(35)))});
        case 9: {  // number formatting of a computed value
            Code y = number();
            return binaryOp(x, y, "*", movie::swf::ActionCode::Multiply);
        }
        case 10: return binaryOp(number(), number(), "/", movie::swf::ActionCode::Divide);
        default: return binaryOp(lit(""), x, "+", movie::swf::ActionCode::Add2);
    }
}

Code ProgramGenerator::stringCall(int depth) {
    static const char* const kMethods[] = {"charAt", "charCodeAt", "indexOf", "lastIndexOf", "substr",
                                           "substring", "slice", "split", "toUpperCase", "toLowerCase",
                                           "concat", "toString", "valueOf"};
    // One receiver in five may be of another type, so string methods are also tried on values that
    // may not have them.
    Code s = chance(80) ? string() : value();
    if (chance(10)) return callMethod(variable("String"), "fromCharCode", args(3, depth));
    if (chance(10)) return member(s, "length");
    std::string m = kMethods[pick(int(std::size(kMethods)))];
    Code call = callMethod(chance(85) ? s : newObject("String", {s}), m, args(3, depth));
    // Joining with a bar makes the element borders visible: "a,b,c" split at the comma traces as
    // a|b|c, while an unsplit result keeps its commas.
    if (m == "split") return callMethod(call, "join", {lit("|")});
    return call;
}

// Version 4 is handled first, since its generator has its own depth check. Nested operands return
// here one level shallower, so area-specific calls and general operators mix at any level until
// depth 0 yields a plain value.
Code ProgramGenerator::expr(int depth) {
    if (version_ == 4) return swf4Expr(depth);
    if (depth <= 0 || chance(25)) return value();
    if (area_ == "convert" && chance(50)) return conversion(depth);
    if (area_ == "string" && chance(60)) return stringCall(depth);
    return chance(70) ? binary(depth) : unary(depth);
}

// ---- statements ------------------------------------------------------------------------

Code ProgramGenerator::arrayStatement() {
    // a = <array>; trace(a.method(args)); trace(a); trace(a.length);
    static const char* const kMethods[] = {"push", "pop", "shift", "unshift", "splice", "slice", "concat",
                                           "join", "reverse", "sort", "sortOn", "toString", "length="};
    Code init;
    switch (pick(4)) {
        case 0: {
            std::vector<Code> in = args(4, 0);
            if (in.size() == 1) in[0] = smallCount();  // one argument is a length
            init = newObject("Array", in);
            break;
        }
        case 1: {
            std::vector<Code> items;
            int n = pick(6);
            for (int i = 0; i < n; ++i) items.push_back(primitive());
            // Elements are pushed last to first and then counted, the same layout as call
            // arguments, so items[0] becomes element 0.
            init = {"[" + joined(items) + "]", [items](Assembler& a) {
                        for (auto it = items.rbegin(); it != items.rend(); ++it) it->emit(a);
                        a.Push(int(items.size())).InitArray();
                    }};
            break;
        }
        case 2: {  // a sparse array
            // The index is 0 to 4, and slots below it stay unset: index 3 gives length 4 with
            // nothing stored at 0, 1 and 2.
            Code n = lit(double(pick(5))), v = primitive();
            init = {"(function () { var t = []; t[" + n.text + "] = " + v.text + "; return t; })()",
                    [=](Assembler& a) {
                        // The text shows a function, but the bytecode runs inline with the array
                        // kept in register 0. StoreRegister leaves its value on the stack, hence
                        // the Pop. SetMember consumes the array, so it is pushed once more from
                        // the register as the result.
                        a.Push(0).InitArray().StoreRegister(0).Pop();
                        a.Push(movie::swf::reg(0));
                        n.emit(a);
                        v.emit(a);
                        a.SetMember().Push(movie::swf::reg(0));
                    }};
            break;
        }
        default: init = newObject("Array", {smallCount()});
    }
    std::string m = kMethods[pick(int(std::size(kMethods)))];
    Code a = variable("a");
    Code step;
    // "length=" is a marker in the method table, not a method name; it selects an assignment to
    // a.length.
    if (m == "length=") {
        Code n = smallCount();
        step = {"a.length = " + n.text + ";", [=](Assembler& as) {
                    as.Push("a").GetVariable().Push("length");
                    n.emit(as);
                    as.SetMember();
                }};
    } else if (m == "sort" || m == "sortOn") {
        std::vector<Code> in;
        // sortOn takes a field name before its options, while sort here gets either no argument or
        // just an options number from 0 to 31.
        if (m == "sortOn") in.push_back(chance(50) ? lit("x") : value());
        if (chance(60)) in.push_back(lit(double(pick(32))));
        step = traced(callMethod(a, m, in));
    } else {
        step = traced(callMethod(a, m, args(3, 1)));
    }
    // Traced after the step, these show changes made in place that the returned value does not
    // reveal, such as the array left behind by splice.
    Code out = traced(a), len = traced(member(a, "length"));
    return {assign("a", init).text + " " + step.text + " " + out.text + " " + len.text, [=](Assembler& as) {
                assign("a", init).emit(as);
                step.emit(as);
                out.emit(as);
                len.emit(as);
            }};
}

Code ProgramGenerator::callStatement() {
    // f = function (p, q) { trace(typeof this); trace(arguments.length); ...; return ...; }; <call>
    int params = pick(3);
    std::vector<std::string> names;
    for (int i = 0; i < params; ++i) names.push_back(std::string(1, char('p' + i)));
    // Below version 7 no chance is drawn here, so the same seed diverges from this point between
    // versions.
    bool two = version_ >= 7 && chance(50);  // the tools write DefineFunction2 from version 7
    // Drawn even when the plain form is used, so the later draws do not depend on that choice. The
    // value covers all combinations of the nine low bits.
    std::uint16_t flags = std::uint16_t(pick(0x200));
    Code ret = chance(50) ? value() : variable(names.empty() ? "arguments" : names[0]);
    auto body = [=](Assembler& b) {
        b.Push("this").GetVariable().TypeOf().Trace();
        b.Push("this").GetVariable().Trace();
        // The duplicate lets one lookup of arguments serve both traces: typeof consumes one copy
        // and the length lookup the other.
        b.Push("arguments").GetVariable().PushDuplicate().TypeOf().Trace().Push("length").GetMember().Trace();
        b.Push("arguments").GetVariable().Push(0).GetMember().Trace();
        for (const auto& n : names) b.Push(n).GetVariable().Trace();
        ret.emit(b);
        b.Return();
    };
    Code define = {"f = function (" + [&] {
                       std::string s;
                       for (std::size_t i = 0; i < names.size(); ++i) s += (i ? ", " : "") + names[i];
                       return s;
                   }() + ") {...}" + (two ? " [DefineFunction2 flags " + std::to_string(flags) + "]" : "") + ";",
                   [=](Assembler& a) {
                       a.Push("f");
                       if (two) {
                           Assembler::Function2 f;
                           f.flags = flags;
                           // Registers clash with suppressed preloads on purpose only where the
                           // reference documents it; parameters stay in variables here.
                           for (const auto& n : names) f.params.push_back({0, n});
                           a.DefineFunction2(f, body);
                       } else {
                           a.DefineFunction("", names, body);
                       }
                       a.SetVariable();
                   }};
    Code f = variable("f");
    Code call;
    // Up to four arguments meet zero to two parameters, so both missing and surplus arguments
    // occur.
    std::vector<Code> in = args(4, 0);
    switch (pick(6)) {
        case 0: call = callFunction("f", in); break;
        case 1: {
            Code o = objectValue();
            call = {"(o = " + o.text + ", o.m = f, o.m(" + joined(in) + "))", [=](Assembler& a) {
                        a.Push("o");
                        o.emit(a);
                        // Both strings are pushed, but GetVariable resolves only the upper one,
                        // "f". The stack is then o, "m" and the function, as SetMember needs it.
                        a.SetVariable().Push("o").GetVariable().Push("m", "f").GetVariable().SetMember();
                        pushArgs(a, in);
                        a.Push("o").GetVariable().Push("m").CallMethod();
                    }};
            break;
        }
        case 2: {
            // The first argument of call becomes this inside f, and the drawn arguments follow it.
            std::vector<Code> c = {value()};
            c.insert(c.end(), in.begin(), in.end());
            call = callMethod(f, "call", c);
            break;
        }
        // The argument list is usually some object and sometimes a primitive, so apply is also
        // given lists that are not arrays.
        case 3: call = callMethod(f, "apply", {value(), chance(70) ? objectValue() : value()}); break;
        case 4: call = newObject("f", in); break;
        default: call = callMethod(f, "", in);  // CallMethod with an empty name calls f itself
    }
    Code t = traced(call);
    return {define.text + " " + t.text, [=](Assembler& a) {
                define.emit(a);
                t.emit(a);
            }};
}

Code ProgramGenerator::controlStatement() {
    switch (pick(4)) {
        case 0: {  // try { trace(1); throw v; } catch (e) { trace(e); } finally { trace("f"); }
            Code v = value();
            bool rethrow = chance(30);
            return {"try { throw " + v.text + "; } catch (e) { trace(e);" + (rethrow ? " throw e;" : "") +
                        " } finally { trace(\"finally\"); }",
                    [=](Assembler& a) {
                        Assembler::TryBlock t;
                        t.body = [=](Assembler& b) {
                            v.emit(b);
                            b.Throw();
                        };
                        t.catchIn = std::string("e");
                        t.catchBody = [=](Assembler& b) {
                            b.Push("e").GetVariable().Trace();
                            // Nothing in this statement catches the second throw, so it leaves the
                            // statement by way of the finally body.
                            if (rethrow) b.Push("e").GetVariable().Throw();
                        };
                        t.finallyBody = [](Assembler& b) { b.traceString("finally"); };
                        a.Try(t);
                    }};
        }
        case 1: {  // a function returning from inside try with finally
            Code v = value(), w = value();
            // When set, both the try body and the finally body return, and trace(g()) shows which
            // value the caller receives.
            bool finallyReturns = chance(50);
            return {"g = function () { try { return " + v.text + "; } finally { trace(\"fin\");" +
                        (finallyReturns ? " return " + w.text + ";" : "") + " } }; trace(g());",
                    [=](Assembler& a) {
                        a.Push("g").DefineFunction("", {}, [=](Assembler& b) {
                            Assembler::TryBlock t;
                            t.body = [=](Assembler& c) {
                                v.emit(c);
                                c.Return();
                            };
                            t.finallyBody = [=](Assembler& c) {
                                c.traceString("fin");
                                if (finallyReturns) {
                                    w.emit(c);
                                    c.Return();
                                }
                            };
                            b.Try(t);
                        });
                        // SetVariable completes the assignment begun by pushing "g". The following
                        // 0 is the argument count, which has to lie under the function name.
                        a.SetVariable().Push(0, "g").CallFunction().Trace();
                    }};
        }
        case 2: {  // for (k in o) trace(k + "=" + o[k]);
            Code o = chance(70) ? objectValue() : value();
            return {"o = " + o.text + "; for (k in o) trace(k + \"=\" + o[k]);", [=, this](Assembler& a) {
                        std::string top = label(), end = label();
                        a.Push("o");
                        o.emit(a);
                        // Enumerate2 leaves a null with the property names above it, so the loop
                        // can pop names until it meets the null.
                        a.SetVariable().Push("o").GetVariable().Enumerate2();
                        // The register keeps the current name, because the comparison with null
                        // consumes the stack copy. Each turn must leave the stack otherwise as it
                        // found it, or the next name would not be on top at the loop start.
                        a.label(top).StoreRegister(0).Push(null).Equals2().If(end);
                        a.Push(movie::swf::reg(0)).Push("=").Add2().Push("o").GetVariable();
                        a.Push(movie::swf::reg(0)).GetMember().Add2().Trace();
                        a.Push("k", movie::swf::reg(0)).SetVariable();
                        a.Jump(top).label(end);
                    }};
        }
        default: {  // switch (x) { case v: ... } as the compiler writes it (strict equality)
            Code x = value(), c1 = value(), c2 = value();
            return {"switch (" + x.text + ") { case " + c1.text + ": trace(1); case " + c2.text +
                        ": trace(2); break; default: trace(3); }",
                    [=, this](Assembler& a) {
                        std::string one = label(), two = label(), end = label();
                        x.emit(a);
                        // One copy of x stays on the stack for the first comparison and the
                        // register keeps another for the second, since StrictEquals consumes its
                        // operands. The case values must therefore not write register 0; those
                        // from value() do not.
                        a.StoreRegister(0);
                        c1.emit(a);
                        a.StrictEquals().If(one).Push(movie::swf::reg(0));
                        c2.emit(a);
                        // The default comes right after the tests and jumps past the case bodies.
                        a.StrictEquals().If(two).Push(3).Trace().Jump(end);
                        // The first body has no jump and falls into the second: a match with c1
                        // traces 1 and 2, a match with c2 only 2, and no match 3.
                        a.label(one).Push(1).Trace().label(two).Push(2).Trace().label(end);
                    }};
        }
    }
}

// Three in ten "control" statements also end in the last line, which traces an expression of depth
// 1 to 3.
Code ProgramGenerator::statement() {
    if (area_ == "array") return arrayStatement();
    if (area_ == "calls") return callStatement();
    if (area_ == "control" && chance(70)) return controlStatement();
    return traced(expr(1 + pick(3)));
}

// Statements are generated in order from one random sequence, so statement K depends on those
// before it but not on how many follow. Asking for more statements leaves the earlier ones
// unchanged.
Program ProgramGenerator::program(int statements) {
    Program p;
    for (int k = 0; k < statements; ++k) {
        Code s = statement();
        std::string marker = "@" + std::to_string(k);
        // The marker trace, such as @3, comes before the statement's own output, so a difference
        // in the traces can be matched to the statement index in programs.tsv.
        p.statements.push_back({s.text, [s, marker](Assembler& a) {
                                    a.traceString(marker);
                                    s.emit(a);
                                }});
    }
    return p;
}

}  // namespace tintara::tools::avm1gen
