#pragma once

// An AVM1 assembler for test fixtures and generated movies. One method per
// action, named as in action_table.h, each appending that action:
//
//   swf::Assembler a;
//   a.ConstantPool({"x", "done"})
//    .Push(swf::constant(0), 0).SetVariable()
//    .label("loop")
//    .Push(swf::constant(0), swf::constant(0)).GetVariable().Increment().SetVariable()
//    .Push(swf::constant(0)).GetVariable().Push(10).Less2().If("loop")
//    .Push(swf::constant(1)).Trace();
//   std::vector<std::uint8_t> bytes = a.bytes();  // ends with the End action
//
// Branches, WaitForFrame skip counts and the sizes of function, Try and With
// bodies are resolved from labels and nested bodies when bytes() is called.
// Labels are shared by the whole program, nested bodies included.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "movie/swf/action_table.h"

namespace tintara::movie::swf {

struct PushNull {};
struct PushUndefined {};
struct PushRegister {
    std::uint8_t index = 0;
};
struct PushConstant {
    std::uint16_t index = 0;
    bool wide = false;  // Constant16 even for an index below 256
};
inline constexpr PushNull null{};
inline constexpr PushUndefined undefined{};
inline PushRegister reg(std::uint8_t index) { return {index}; }
inline PushConstant constant(std::uint16_t index) { return {index, false}; }
inline PushConstant constant16(std::uint16_t index) { return {index, true}; }

// One value of a Push action. int is Integer, double is Double, float is Float.
class PushValue {
public:
    using Value = std::variant<std::string, float, PushNull, PushUndefined, PushRegister, bool, double, std::int32_t,
                               PushConstant>;
    PushValue(const char* s) : v_(std::string(s)) {}
    PushValue(std::string s) : v_(std::move(s)) {}
    PushValue(float f) : v_(f) {}
    PushValue(double d) : v_(d) {}
    PushValue(int i) : v_(std::int32_t(i)) {}
    // Other integers: Integer when they fit in 32 bits, Double otherwise.
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int>)
    PushValue(T i) {
        if (std::in_range<std::int32_t>(i))
            v_ = std::int32_t(i);
        else
            v_ = double(i);
    }
    PushValue(bool b) : v_(b) {}
    PushValue(PushNull n) : v_(n) {}
    PushValue(PushUndefined u) : v_(u) {}
    PushValue(PushRegister r) : v_(r) {}
    PushValue(PushConstant c) : v_(c) {}
    const Value& value() const { return v_; }

private:
    Value v_;
};

// DefineFunction2 flags (the 16-bit field as stored).
namespace fn2 {
inline constexpr std::uint16_t PreloadThis = 0x0001, SuppressThis = 0x0002, PreloadArguments = 0x0004,
                               SuppressArguments = 0x0008, PreloadSuper = 0x0010, SuppressSuper = 0x0020,
                               PreloadRoot = 0x0040, PreloadParent = 0x0080, PreloadGlobal = 0x0100;
}

// GetURL2 send-variables methods.
enum class UrlMethod : std::uint8_t { None = 0, Get = 1, Post = 2 };

class Assembler {
public:
    using Body = std::function<void(Assembler&)>;

    struct Function2 {
        std::string name;  // empty: an anonymous function (pushed on the stack)
        std::uint16_t flags = 0;
        // (register, name); register 0 means the parameter lives in a variable.
        std::vector<std::pair<std::uint8_t, std::string>> params;
        // Default: one more than the highest register the preloads, the
        // parameters and the body use.
        std::optional<std::uint8_t> registerCount{};
    };

    struct TryBlock {
        Body body{};
        std::variant<std::string, std::uint8_t> catchIn = std::string();  // variable name or register
        Body catchBody{};    // none: no catch block
        Body finallyBody{};  // none: no finally block
    };

    // ---- actions without operands: Add(), Trace(), GetVariable(), ... ----
#define TINTARA_ASM_None(name) \
    Assembler& name() { return op(ActionCode::name); }
#define TINTARA_ASM_U16(name)
#define TINTARA_ASM_Str(name)
#define TINTARA_ASM_Push(name)
#define TINTARA_ASM_Branch(name)
#define TINTARA_ASM_GotoFrame2(name)
#define TINTARA_ASM_GetUrl(name)
#define TINTARA_ASM_GetUrl2(name)
#define TINTARA_ASM_WaitFrame(name)
#define TINTARA_ASM_WaitFrame2(name)
#define TINTARA_ASM_ConstantPool(name)
#define TINTARA_ASM_DefineFunction(name)
#define TINTARA_ASM_DefineFunction2(name)
#define TINTARA_ASM_Try(name)
#define TINTARA_ASM_With(name)
#define TINTARA_ASM_StoreRegister(name)
#define TINTARA_ASM_SetTarget(name)
#define TINTARA_ASM_GotoLabel(name)
#define TINTARA_ASM_ACTION(name, code, version, operands) TINTARA_ASM_##operands(name)
    TINTARA_AVM1_ACTIONS(TINTARA_ASM_ACTION)
#undef TINTARA_ASM_ACTION
#undef TINTARA_ASM_None
#undef TINTARA_ASM_U16
#undef TINTARA_ASM_Str
#undef TINTARA_ASM_Push
#undef TINTARA_ASM_Branch
#undef TINTARA_ASM_GotoFrame2
#undef TINTARA_ASM_GetUrl
#undef TINTARA_ASM_GetUrl2
#undef TINTARA_ASM_WaitFrame
#undef TINTARA_ASM_WaitFrame2
#undef TINTARA_ASM_ConstantPool
#undef TINTARA_ASM_DefineFunction
#undef TINTARA_ASM_DefineFunction2
#undef TINTARA_ASM_Try
#undef TINTARA_ASM_With
#undef TINTARA_ASM_StoreRegister
#undef TINTARA_ASM_SetTarget
#undef TINTARA_ASM_GotoLabel

    // Any action by code; codes from 0x80 get a zero length field.
    Assembler& op(ActionCode code);
    // Any action with any payload (also for malformed code).
    Assembler& action(std::uint8_t code, const std::vector<std::uint8_t>& payload);
    Assembler& raw(const std::vector<std::uint8_t>& bytes);  // bytes as they are

    // ---- actions with operands ----
    template <class... T>
    Assembler& Push(const T&... values) {
        return pushValues({PushValue(values)...});
    }
    Assembler& pushValues(const std::vector<PushValue>& values);
    Assembler& ConstantPool(const std::vector<std::string>& strings);
    Assembler& GotoFrame(std::uint16_t frame);
    Assembler& GetURL(const std::string& url, const std::string& target);
    Assembler& GetURL2(UrlMethod method = UrlMethod::None, bool loadTarget = false, bool loadVariables = false);
    Assembler& GotoFrame2(bool play, std::optional<std::uint16_t> sceneBias = std::nullopt);
    Assembler& StoreRegister(std::uint8_t index);
    Assembler& StrictMode(bool on);
    Assembler& SetTarget(const std::string& target);
    Assembler& GoToLabel(const std::string& label);
    Assembler& WaitForFrame(std::uint16_t frame, std::uint8_t skipCount);
    Assembler& WaitForFrame(std::uint16_t frame, const std::string& skipTo);  // skip to the label
    Assembler& WaitForFrame2(std::uint8_t skipCount);
    Assembler& WaitForFrame2(const std::string& skipTo);
    Assembler& Jump(const std::string& label);
    Assembler& If(const std::string& label);
    Assembler& DefineFunction(const std::string& name, const std::vector<std::string>& params, const Body& body);
    Assembler& DefineFunction(const std::string& name, const std::vector<std::string>& params,
                              const Assembler& body);
    Assembler& DefineFunction2(const Function2& f, const Body& body);
    Assembler& DefineFunction2(const Function2& f, const Assembler& body);
    Assembler& Try(const TryBlock& t);
    Assembler& With(const Body& body);

    // ---- labels ----
    Assembler& label(const std::string& name);  // marks the next action
    std::string newLabel();                     // a fresh unique name

    // ---- idioms ----
    Assembler& traceString(const std::string& s) { return Push(s).Trace(); }
    // fscommand(cmd, args): GetURL2 of "FSCommand:" + cmd with args as target.
    Assembler& fscommand(const std::string& command, const std::string& args);

    // The code with labels resolved: code() without, bytes() with the End action
    // that DoAction, clip actions and button actions end with. Throws
    // std::logic_error for an unknown label or an offset out of range.
    std::vector<std::uint8_t> code() const;
    std::vector<std::uint8_t> bytes() const;
    std::size_t size() const { return out_.size(); }

private:
    enum class FixKind { Branch, SkipCount };
    struct Fixup {
        FixKind kind;
        std::size_t at;     // the field to patch
        std::size_t from;   // end of the action (Branch) / first action skipped
        int depth;          // nesting of the action (SkipCount)
        std::string label;
    };

    std::size_t beginAction(std::uint8_t code);          // writes code and a length placeholder
    void endAction(std::size_t start);                   // patches the length
    std::size_t placeholder16();
    void patch16(std::size_t at, std::size_t value, const char* what);
    std::size_t nested(const Body& body);                // emits body, returns its size
    std::size_t spliced(const Assembler& body);
    void noteRegister(int index) { maxRegister_ = std::max(maxRegister_, index); }
    void u8(std::uint32_t v) { out_.push_back(std::uint8_t(v)); }
    void u16(std::uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void str(const std::string& s);
    void defineFunction2Header(const Function2& f, int bodyMaxRegister, std::size_t& sizeField);

    std::vector<std::uint8_t> out_;
    std::map<std::string, std::size_t> labels_;
    std::vector<Fixup> fixups_;
    std::vector<std::pair<std::size_t, int>> actionStarts_;  // (position, nesting depth)
    int depth_ = 0;
    int maxRegister_ = -1;
    int labelCounter_ = 0;
};

}  // namespace tintara::movie::swf
