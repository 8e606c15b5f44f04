/*
 * Turns nested expressions into stack bytecode through closures. A Build emits nothing when it is
 * made; it appends its code when it is called with an assembler, so one Build can be used in
 * several places, and assemble() starts the chain on a fresh assembler. Expression builders leave
 * one value on the stack, while let, setMember, traced and dropped use up the value of the
 * expression inside them. The closures hold names as bare char pointers, so those strings must
 * outlive the Build.
 */
#pragma once

// A few builders that assemble the bytecode of small expressions, so that tables of
// built-in cases read like the script they stand for:
//   method(str("hello"), "substr", {1, 2})       "hello".substr(1, 2)
//   call("parseInt", {"0x1F"})                    parseInt("0x1F")
//   construct("Date", {2001, 1, 3})               new Date(2001, 1, 3)
//   member(global("Math"), "PI")                  Math.PI

#include <functional>
#include <vector>

#include "movie/swf/assembler.h"

namespace tintara::movie::avm1::test {

using Build = std::function<void(swf::Assembler&)>;
using Args = std::vector<swf::PushValue>;

// Arguments go on last to first with the count on top, since a call finds its first argument
// nearest the top: {1, 2} pushes 2, 1 and then the count 2.
inline void pushArgs(swf::Assembler& a, const Args& args) {
    for (auto it = args.rbegin(); it != args.rend(); ++it) a.pushValues({*it});
    a.Push(int(args.size()));
}

// Arguments that are themselves expressions.
inline void pushBuiltArgs(swf::Assembler& a, const std::vector<Build>& args) {
    // The last argument's code also runs first, which matters if the expressions have side
    // effects.
    for (auto it = args.rbegin(); it != args.rend(); ++it) (*it)(a);
    a.Push(int(args.size()));
}

inline Build value(swf::PushValue v) {
    return [v](swf::Assembler& a) { a.pushValues({v}); };
}
inline Build str(const char* s) { return value(s); }
inline Build global(const char* name) {
    return [name](swf::Assembler& a) { a.Push(name).GetVariable(); };
}
inline Build member(Build obj, const char* name) {
    return [obj, name](swf::Assembler& a) {
        obj(a);
        a.Push(name).GetMember();
    };
}
inline Build call(const char* fn, Args args = {}) {
    return [fn, args](swf::Assembler& a) {
        pushArgs(a, args);
        a.Push(fn).CallFunction();
    };
}
// The receiver's code comes after the arguments, because the call expects receiver and name above
// the count.
inline Build method(Build receiver, const char* name, Args args = {}) {
    return [receiver, name, args](swf::Assembler& a) {
        pushArgs(a, args);
        receiver(a);
        a.Push(name).CallMethod();
    };
}
inline Build methodOf(Build receiver, const char* name, std::vector<Build> args) {
    return [receiver, name, args](swf::Assembler& a) {
        pushBuiltArgs(a, args);
        receiver(a);
        a.Push(name).CallMethod();
    };
}
inline Build construct(const char* cls, Args args = {}) {
    return [cls, args](swf::Assembler& a) {
        pushArgs(a, args);
        a.Push(cls).NewObject();
    };
}
// new pkg.Class(args), e.g. new flash.geom.Point(1, 2).
inline Build constructIn(Build package, const char* cls, Args args = {}) {
    return [package, cls, args](swf::Assembler& a) {
        pushArgs(a, args);
        package(a);
        a.Push(cls).NewMethod();
    };
}
inline Build geomPackage() { return member(global("flash"), "geom"); }
inline Build filtersPackage() { return member(global("flash"), "filters"); }
// [v0, v1, ...] from push values.
inline Build array(Args items) {
    return [items](swf::Assembler& a) {
        pushArgs(a, items);
        a.InitArray();
    };
}
// var name = value; then the rest.
inline Build let(const char* name, Build v) {
    // The name must lie under the value, so it is pushed before v emits its code.
    return [name, v](swf::Assembler& a) {
        a.Push(name);
        v(a);
        a.DefineLocal();
    };
}
inline Build setMember(Build obj, const char* name, Build v) {
    return [obj, name, v](swf::Assembler& a) {
        obj(a);
        a.Push(name);
        v(a);
        a.SetMember();
    };
}
inline Build traced(Build b) {
    return [b](swf::Assembler& a) {
        b(a);
        a.Trace();
    };
}
inline Build dropped(Build b) {
    return [b](swf::Assembler& a) {
        b(a);
        a.Pop();
    };
}
// Steps run in the given order and nothing is popped between them; wrap an expression in dropped()
// if its value should not stay on the stack.
inline Build seq(std::vector<Build> steps) {
    return [steps](swf::Assembler& a) {
        for (const Build& s : steps) s(a);
    };
}

inline swf::Assembler assemble(const Build& b) {
    swf::Assembler a;
    b(a);
    return a;
}

}  // namespace tintara::movie::avm1::test
