/*
 * Builds AVM1 bytecode in one growing buffer, out_, and throws std::logic_error when a size, count
 * or jump does not fit its field. Actions are written by beginAction, operand writers and
 * endAction; sizes not yet known are left as zeros and filled in by patch16. Bodies of functions,
 * with and try blocks go through nested, straight after the action that owns them. Jumps and frame
 * waits to a label leave a fixup instead, which code() resolves against labels_. Register use is
 * gathered along the way in maxRegister_, so that DefineFunction2 can work out its register count.
 */
#include "movie/swf/assembler.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tintara::movie::swf {

namespace {

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}

}  // namespace

// ---- emission helpers ----

std::size_t Assembler::beginAction(std::uint8_t code) {
    const std::size_t start = out_.size();
    // The start and nesting depth are kept for code(), which counts the actions a frame wait
    // skips.
    actionStarts_.emplace_back(start, depth_);
    u8(code);
    if (code >= 0x80) u16(0);
    return start;
}

// The length leaves out the code byte and the length field itself: an action begun at 10 and
// ending at 15 has 15 - 10 - 3 = 2. Call it before a body is emitted, since a body is not part of
// its action's payload.
void Assembler::endAction(std::size_t start) {
    if (out_[start] < 0x80) return;
    patch16(start + 1, out_.size() - start - 3, "action payload");
}

std::size_t Assembler::placeholder16() {
    const std::size_t at = out_.size();
    u16(0);
    return at;
}

void Assembler::patch16(std::size_t at, std::size_t value, const char* what) {
    if (value > 0xFFFF) throw std::logic_error(std::string(what) + " longer than 65535 bytes");
    put16(out_, at, std::uint32_t(value));
}

void Assembler::str(const std::string& s) {
    out_.insert(out_.end(), s.begin(), s.end());
    u8(0);
}

// Runs the callback on this same assembler and returns the bytes it added, 0 for an empty one. The
// body shares labels_, so its label names must differ from those outside, while the raised depth
// keeps its actions out of the skip counts of the enclosing code.
std::size_t Assembler::nested(const Body& body) {
    const std::size_t start = out_.size();
    ++depth_;
    if (body) body(*this);
    --depth_;
    return out_.size() - start;
}

// Takes in another assembler's bytes with its labels already resolved, so both may use the same
// names. Branches are relative and stay right at the new place. The register use has to be carried
// over, or a DefineFunction2 around it would reserve too few.
std::size_t Assembler::spliced(const Assembler& body) {
    const auto code = body.code();
    out_.insert(out_.end(), code.begin(), code.end());
    noteRegister(body.maxRegister_);
    return code.size();
}

// ---- generic actions ----

Assembler& Assembler::op(ActionCode code) {
    beginAction(std::uint8_t(code));
    return *this;
}

Assembler& Assembler::action(std::uint8_t code, const std::vector<std::uint8_t>& payload) {
    const std::size_t start = beginAction(code);
    out_.insert(out_.end(), payload.begin(), payload.end());
    endAction(start);
    return *this;
}

Assembler& Assembler::raw(const std::vector<std::uint8_t>& bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    return *this;
}

// ---- actions with operands ----

Assembler& Assembler::pushValues(const std::vector<PushValue>& values) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::Push));
    for (const auto& pv : values) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    u8(std::uint8_t(PushType::String));
                    str(v);
                } else if constexpr (std::is_same_v<T, float>) {
                    std::uint32_t bits;
                    std::memcpy(&bits, &v, 4);
                    u8(std::uint8_t(PushType::Float));
                    u16(bits & 0xFFFF);
                    u16(bits >> 16);
                } else if constexpr (std::is_same_v<T, PushNull>) {
                    u8(std::uint8_t(PushType::Null));
                } else if constexpr (std::is_same_v<T, PushUndefined>) {
                    u8(std::uint8_t(PushType::Undefined));
                } else if constexpr (std::is_same_v<T, PushRegister>) {
                    u8(std::uint8_t(PushType::Register));
                    u8(v.index);
                    noteRegister(v.index);
                } else if constexpr (std::is_same_v<T, bool>) {
                    u8(std::uint8_t(PushType::Boolean));
                    u8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, double>) {
                    // High 32-bit half first, each half little-endian.
                    std::uint64_t bits;
                    std::memcpy(&bits, &v, 8);
                    u8(std::uint8_t(PushType::Double));
                    const auto hi = std::uint32_t(bits >> 32), lo = std::uint32_t(bits);
                    // 1.0 has the halves 3FF00000 and 0, so it is written as 00 00 F0 3F 00 00 00
                    // 00.
                    u16(hi & 0xFFFF);
                    u16(hi >> 16);
                    u16(lo & 0xFFFF);
                    u16(lo >> 16);
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    const auto bits = std::uint32_t(v);
                    u8(std::uint8_t(PushType::Integer));
                    u16(bits & 0xFFFF);
                    u16(bits >> 16);
                } else {
                    // What remains is a constant pool index; a new alternative in the variant
                    // would land here too. Index 5 takes one byte and 300 two, and wide forces two
                    // for a small index.
                    if (v.wide || v.index > 0xFF) {
                        u8(std::uint8_t(PushType::Constant16));
                        u16(v.index);
                    } else {
                        u8(std::uint8_t(PushType::Constant8));
                        u8(v.index);
                    }
                }
            },
            pv.value());
    }
    endAction(start);
    return *this;
}

Assembler& Assembler::ConstantPool(const std::vector<std::string>& strings) {
    if (strings.size() > 0xFFFF) throw std::logic_error("constant pool holds at most 65535 strings");
    const std::size_t start = beginAction(std::uint8_t(ActionCode::ConstantPool));
    u16(std::uint32_t(strings.size()));
    for (const auto& s : strings) str(s);
    endAction(start);
    return *this;
}

Assembler& Assembler::GotoFrame(std::uint16_t frame) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::GotoFrame));
    u16(frame);
    endAction(start);
    return *this;
}

Assembler& Assembler::GetURL(const std::string& url, const std::string& target) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::GetURL));
    str(url);
    str(target);
    endAction(start);
    return *this;
}

Assembler& Assembler::GetURL2(UrlMethod method, bool loadTarget, bool loadVariables) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::GetURL2));
    // As movies store it (and players read it): variables flag, target flag, method in the low bits.
    u8((loadVariables ? 0x80 : 0) | (loadTarget ? 0x40 : 0) | std::uint32_t(method));
    endAction(start);
    return *this;
}

Assembler& Assembler::GotoFrame2(bool play, std::optional<std::uint16_t> sceneBias) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::GotoFrame2));
    // The bias is written exactly when its bit is set, even for a bias of 0. Playing with a bias
    // of 10 gives 03 0A 00.
    u8((sceneBias ? 0x02 : 0) | (play ? 0x01 : 0));
    if (sceneBias) u16(*sceneBias);
    endAction(start);
    return *this;
}

Assembler& Assembler::StoreRegister(std::uint8_t index) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::StoreRegister));
    u8(index);
    endAction(start);
    noteRegister(index);
    return *this;
}

Assembler& Assembler::StrictMode(bool on) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::StrictMode));
    u8(on ? 1 : 0);
    endAction(start);
    return *this;
}

Assembler& Assembler::SetTarget(const std::string& target) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::SetTarget));
    str(target);
    endAction(start);
    return *this;
}

Assembler& Assembler::GoToLabel(const std::string& label) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::GoToLabel));
    str(label);
    endAction(start);
    return *this;
}

Assembler& Assembler::WaitForFrame(std::uint16_t frame, std::uint8_t skipCount) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::WaitForFrame));
    u16(frame);
    u8(skipCount);
    endAction(start);
    return *this;
}

Assembler& Assembler::WaitForFrame(std::uint16_t frame, const std::string& skipTo) {
    WaitForFrame(frame, std::uint8_t(0));
    // The skip count is the action's last byte, hence size - 1, and counting starts with the
    // action after it.
    fixups_.push_back({FixKind::SkipCount, out_.size() - 1, out_.size(), depth_, skipTo});
    return *this;
}

Assembler& Assembler::WaitForFrame2(std::uint8_t skipCount) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::WaitForFrame2));
    u8(skipCount);
    endAction(start);
    return *this;
}

Assembler& Assembler::WaitForFrame2(const std::string& skipTo) {
    WaitForFrame2(std::uint8_t(0));
    fixups_.push_back({FixKind::SkipCount, out_.size() - 1, out_.size(), depth_, skipTo});
    return *this;
}

Assembler& Assembler::Jump(const std::string& label) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::Jump));
    const std::size_t at = placeholder16();
    endAction(start);
    // Stored after endAction because a branch is measured from the end of its own action, not from
    // its start.
    fixups_.push_back({FixKind::Branch, at, out_.size(), depth_, label});
    return *this;
}

Assembler& Assembler::If(const std::string& label) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::If));
    const std::size_t at = placeholder16();
    endAction(start);
    fixups_.push_back({FixKind::Branch, at, out_.size(), depth_, label});
    return *this;
}

Assembler& Assembler::DefineFunction(const std::string& name, const std::vector<std::string>& params,
                                     const Body& body) {
    if (params.size() > 0xFFFF) throw std::logic_error("too many parameters");
    const std::size_t start = beginAction(std::uint8_t(ActionCode::DefineFunction));
    str(name);
    u16(std::uint32_t(params.size()));
    for (const auto& p : params) str(p);
    const std::size_t sizeAt = placeholder16();
    endAction(start);
    patch16(sizeAt, nested(body), "function body");
    return *this;
}

Assembler& Assembler::DefineFunction(const std::string& name, const std::vector<std::string>& params,
                                     const Assembler& body) {
    return DefineFunction(name, params, [&](Assembler& a) { a.spliced(body); });
}

// Emits the header with a register count of 0 and sets it once the body is known. Without a given
// count it is one more than the highest register used by a parameter, the body or the preloads, as
// numbering starts at 0. Parameters in 2 and 3, a body using 5 and two preloads give a count of 6.
Assembler& Assembler::DefineFunction2(const Function2& f, const Body& body) {
    if (f.params.size() > 0xFFFF) throw std::logic_error("too many parameters");
    const std::size_t start = beginAction(std::uint8_t(ActionCode::DefineFunction2));
    str(f.name);
    u16(std::uint32_t(f.params.size()));
    const std::size_t countAt = out_.size();
    u8(0);
    u16(f.flags);
    int highest = 0;
    for (const auto& [r, name] : f.params) {
        u8(r);
        str(name);
        highest = std::max(highest, int(r));
    }
    const std::size_t sizeAt = placeholder16();
    endAction(start);

    // Registers of the function are its own: measure the body's use alone.
    const int outerMax = maxRegister_;
    // -1 stands for no register used. The outer value comes back afterwards, so an inner function
    // does not enlarge the one around it.
    maxRegister_ = -1;
    patch16(sizeAt, nested(body), "function body");
    highest = std::max(highest, maxRegister_);
    maxRegister_ = outerMax;

    // Preloaded values take registers 1, 2, ... in this order.
    int preloads = 0;
    for (std::uint16_t flag : {fn2::PreloadThis, fn2::PreloadArguments, fn2::PreloadSuper, fn2::PreloadRoot,
                               fn2::PreloadParent, fn2::PreloadGlobal})
        if (f.flags & flag) ++preloads;
    highest = std::max(highest, preloads);
    // 254 is the last register whose count, 255, still fits the byte; a count given by the caller
    // is taken as it is.
    if (!f.registerCount && highest > 254) throw std::logic_error("function uses more than 255 registers");
    out_[countAt] = f.registerCount.value_or(std::uint8_t(highest + 1));
    return *this;
}

Assembler& Assembler::DefineFunction2(const Function2& f, const Assembler& body) {
    return DefineFunction2(f, [&](Assembler& a) { a.spliced(body); });
}

Assembler& Assembler::Try(const TryBlock& t) {
    const bool inRegister = std::holds_alternative<std::uint8_t>(t.catchIn);
    const std::size_t start = beginAction(std::uint8_t(ActionCode::Try));
    // The flags tell a present but empty block from a missing one, as both have size 0.
    u8((inRegister ? 0x04 : 0) | (t.finallyBody ? 0x02 : 0) | (t.catchBody ? 0x01 : 0));
    const std::size_t trySizeAt = placeholder16();
    const std::size_t catchSizeAt = placeholder16();
    const std::size_t finallySizeAt = placeholder16();
    if (inRegister) {
        u8(std::get<std::uint8_t>(t.catchIn));
        noteRegister(std::get<std::uint8_t>(t.catchIn));
    } else {
        str(std::get<std::string>(t.catchIn));
    }
    endAction(start);
    // The blocks follow the header in the order of their sizes, with nothing between them, so this
    // order of calls is part of the format.
    patch16(trySizeAt, nested(t.body), "try block");
    patch16(catchSizeAt, t.catchBody ? nested(t.catchBody) : 0, "catch block");
    patch16(finallySizeAt, t.finallyBody ? nested(t.finallyBody) : 0, "finally block");
    return *this;
}

Assembler& Assembler::With(const Body& body) {
    const std::size_t start = beginAction(std::uint8_t(ActionCode::With));
    const std::size_t sizeAt = placeholder16();
    endAction(start);
    patch16(sizeAt, nested(body), "with block");
    return *this;
}

// ---- labels and idioms ----

Assembler& Assembler::label(const std::string& name) {
    // A label marks the next byte to be written and may come before or after the jumps to it.
    if (!labels_.emplace(name, out_.size()).second) throw std::logic_error("label defined twice: " + name);
    return *this;
}

std::string Assembler::newLabel() { return "$L" + std::to_string(++labelCounter_); }

Assembler& Assembler::fscommand(const std::string& command, const std::string& args) {
    return Push("FSCommand:" + command, args).GetURL2();
}

// ---- output ----

std::vector<std::uint8_t> Assembler::code() const {
    // Works on a copy, so emission can go on and code() can be called again.
    std::vector<std::uint8_t> out = out_;
    for (const auto& f : fixups_) {
        auto it = labels_.find(f.label);
        if (it == labels_.end()) throw std::logic_error("unknown label: " + f.label);
        const std::size_t target = it->second;
        if (f.kind == FixKind::Branch) {
            // A jump ending at 5 with its label at 12 stores 7; with the label at 0 it stores -5,
            // as FB FF.
            const auto offset = std::ptrdiff_t(target) - std::ptrdiff_t(f.from);
            if (offset < -32768 || offset > 32767) throw std::logic_error("branch out of range: " + f.label);
            put16(out, f.at, std::uint32_t(offset) & 0xFFFF);
        } else {
            if (target < f.from) throw std::logic_error("WaitForFrame can only skip forwards: " + f.label);
            // Counts actions, not bytes, from the one after the wait up to the label. A function
            // between them counts as one, since its body lies at a greater depth.
            const auto skipped = std::count_if(actionStarts_.begin(), actionStarts_.end(), [&](const auto& s) {
                return s.first >= f.from && s.first < target && s.second == f.depth;
            });
            if (skipped > 0xFF) throw std::logic_error("WaitForFrame skips more than 255 actions");
            out[f.at] = std::uint8_t(skipped);
        }
    }
    return out;
}

// The End byte closes a whole action list; bodies are spliced from code() without it.
std::vector<std::uint8_t> Assembler::bytes() const {
    auto out = code();
    out.push_back(0);  // End
    return out;
}

}  // namespace tintara::movie::swf
