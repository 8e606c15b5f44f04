#pragma once

// Random ActionScript programs for differential testing: each program is a list
// of statements that trace what they compute, written both as action bytes and
// as ActionScript text (for reports). A program and each of its statements are
// fully determined by (area, seed, SWF version).

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "movie/swf/assembler.h"

namespace tintara::tools::avm1gen {

using movie::swf::Assembler;

// A piece of code and its source text.
struct Code {
    std::string text;
    std::function<void(Assembler&)> emit;
};

struct Program {
    std::vector<Code> statements;  // each traces "@k" first, then its results
};

// The areas: "ops", "convert", "string", "array", "calls", "control".
const std::vector<std::string>& areas();
// A version the area is tested in, drawn from the seed (4 to 8; 4 only for "ops").
int versionFor(const std::string& area, std::uint64_t seed);

class ProgramGenerator {
public:
    ProgramGenerator(std::string area, std::uint64_t seed, int version);
    Program program(int statements);

private:
    int pick(int n) { return int(rng_() % std::uint64_t(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    Code value();                 // a literal or a prepared variable
    Code primitive();             // a literal number, string, boolean, undefined or null
    Code number();
    Code string();
    Code objectValue();
    Code smallCount();            // a small or odd array length
    Code expr(int depth);         // operators over values
    Code binary(int depth);
    Code unary(int depth);
    Code conversion(int depth);
    Code stringCall(int depth);
    Code arrayStatement();
    Code callStatement();
    Code controlStatement();
    Code swf4Expr(int depth);
    std::vector<Code> args(int max, int depth);
    Code statement();
    std::string label();

    std::string area_;
    int version_;
    std::mt19937_64 rng_;
    int labels_ = 0;
};

// Helpers that build Code (also used by the statements above).
Code lit(double n);
Code lit(const std::string& s);
Code litBool(bool b);
Code undefinedValue();
Code nullValue();
Code variable(const std::string& name);
Code callFunction(const std::string& name, const std::vector<Code>& args);
Code callMethod(const Code& object, const std::string& name, const std::vector<Code>& args);
Code newObject(const std::string& name, const std::vector<Code>& args);
Code member(const Code& object, const std::string& name);
Code traced(const Code& c);                       // trace(c);
Code assign(const std::string& name, const Code& c);  // name = c;

}  // namespace tintara::tools::avm1gen
