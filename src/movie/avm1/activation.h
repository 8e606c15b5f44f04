#pragma once

// One running piece of code (a frame script or a function call): private to the
// interpreter and the Vm.

#include <memory>
#include <vector>

#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

struct Vm::Frame {
    std::shared_ptr<const CodeBlock> code;
    int version = 0;
    Scope* scope = nullptr;         // innermost link
    Object* target = nullptr;       // timeline that timeline actions act on (tellTarget changes it)
    Object* baseTarget = nullptr;   // the timeline the code runs on (SetTarget "" returns here)
    Value thisValue;
    Object* baseProto = nullptr;    // where the running method was found (for super)
    FunctionObject* callee = nullptr;
    bool ownRegisters = false;      // functions have their own; timeline code shares the Vm's four
    std::vector<Value> registers;
    std::shared_ptr<const std::vector<Str>> pool;
    std::size_t stackBase = 0;

    // A function's registers past its count are the Vm's four, as in the reference player.
    Value* reg(Vm& vm, std::size_t i) {
        if (ownRegisters && i < registers.size()) return &registers[i];
        return i < 4 ? &vm.globalRegisters[i] : nullptr;
    }
};

}  // namespace tintara::movie::avm1
