#pragma once

// The action loop. Runs one activation's actions over a range of its code;
// With, Try and function bodies run as nested ranges, and a branch that leaves
// a range unwinds to the range that holds its target.

#include <cstddef>

#include "movie/avm1/activation.h"

namespace tintara::movie::avm1 {

class SuperObject;

class Interpreter {
public:
    Interpreter(Vm& vm, Vm::Frame& frame) : vm_(vm), f_(frame) {}

    // Runs the whole activation; returns what Return gave (undefined otherwise).
    Value runAll();

    // Variable access by the scope chain and path syntax of the running code.
    Value getVariable(std::string_view name);
    void setVariable(std::string_view name, const Value& value);
    // A clip (or object) by target path from the current target.
    Object* resolvePathTarget(std::string_view path);

private:
    enum class Flow { Normal, Return, Jump };
    struct Outcome {
        Flow flow = Flow::Normal;
        std::size_t target = 0;
    };

    Outcome run(std::size_t start, std::size_t end);
    Outcome runTry(std::size_t at, std::size_t payloadEnd, std::size_t end);
    void defineFunction(std::size_t payload, std::size_t payloadEnd, bool v2, std::size_t& next, std::size_t end);

    Value pop();
    // Pops an argument or element count, limited to the values on the stack.
    std::size_t popCount();
    void push(Value v) { vm_.stack.push_back(std::move(v)); }
    // A string of the code: the text of movies before version 6 is in the system's
    // code page, decoded here to the UTF-8 that strings hold.
    Str literal(std::string s) const;
    Value boolValue(bool b) const;  // SWF 4 pushes comparisons as 1 and 0

    Value lookupName(std::string_view name, Value* thisOut = nullptr);
    void setName(std::string_view name, const Value& value, bool ownOnly = false);
    void defineLocal(Str name, const Value& value);
    Scope* localScope();
    void setTarget(Object* clip);
    // The clip timeline actions and variables act on: the tellTarget clip; once that
    // is removed the base clip; once that is gone too, _level0.
    Object* timeline() const;
    // A scope's object, the timeline in place of a removed clip.
    Object* scopeObject(const Scope* s) const;
    Object* resolveTellTarget(std::string_view path);
    // The object a variable path ("a.b" of "a.b.c") names, trying each scope in turn.
    Object* resolveVariableTarget(std::string_view path);
    // thisName: a leading "this" names the timeline (variable paths, not target paths).
    Object* walkPath(Object* start, std::string_view path, bool thisName = false);
    void callFunction(const Value& fn, const Value& thisValue, Object* baseProto, std::size_t argc);
    // super(...): the constructor of the class above.
    void callSuperConstructor(SuperObject& sup, std::size_t argc);
    void callMethodAction();
    void gotoFrame2(const Value& frame, bool play, int bias);
    Object* clipOf(const Value& v);
    bool splitVariablePath(std::string_view name, std::string_view& path, std::string_view& var) const;

    Vm& vm_;
    Vm::Frame& f_;
    Value returnValue_;
    bool targetLost_ = false;  // tellTarget found nothing to act on
};

// `super` inside a method: reads from the prototype above the one the method
// was found on, and calls with the original `this`.
class SuperObject : public Object {
public:
    SuperObject(Object* thisObj, Object* base) : Object(base ? base->proto() : nullptr), thisObj(thisObj), base(base) {}
    // super.__proto__ is the __proto__ of the prototype it reads from.
    bool getOwn(Vm& vm, std::string_view name, Object* thisObj, Value& out) override;
    void trace(Tracer& tracer) override;
    Object* thisObj;
    Object* base;  // its __constructor__ is what super() calls
};

}  // namespace tintara::movie::avm1
