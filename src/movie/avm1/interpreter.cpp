/*
 * Executes AVM1 bytecode for timeline scripts and script functions on one shared value stack. An
 * entry point builds a frame (code, scope chain, target clip, stack floor), pushes it on the Vm's
 * frame list and lets an Interpreter loop over the bytes. With and try bodies run as nested loops
 * that hand returns and outside jumps back as an Outcome, while script exceptions travel as C++
 * exceptions. Names and clip paths are resolved against the frame's scope chain and current
 * target, and timeline effects go out through the host.
 */
#include "movie/avm1/interpreter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "movie/avm1/array_object.h"
#include "movie/avm1/convert.h"
#include "movie/avm1/builtins/utf16_text.h"
#include "movie/swf/action_table.h"

namespace tintara::movie::avm1 {

using swf::ActionCode;

namespace {

// Bounds-checked reading of an action's payload: past the end everything reads
// as zero or empty, so a malformed payload cannot reach outside the code.
class Payload {
public:
    // The end comes from a length stored in the movie, so it is cut to the real size of the code
    // before anything is read.
    Payload(std::span<const std::uint8_t> bytes, std::size_t pos, std::size_t end)
        : b_(bytes), pos_(pos), end_(std::min(end, bytes.size())) {}
    bool atEnd() const { return pos_ >= end_; }
    std::size_t pos() const { return pos_; }
    // Past the end the position still advances, so pos_ may lie beyond end_. That is why atEnd()
    // tests with >= and not ==.
    std::uint8_t u8() { return pos_ < end_ ? b_[pos_++] : (pos_++, 0); }
    // Low byte first, read in two statements because the order of two u8() calls inside one
    // expression would not be fixed. The bytes 34 12 give 0x1234.
    std::uint16_t u16() {
        std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32() {
        std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    // Reads up to a zero byte or the end of the payload. The extra step skips the terminator; when
    // the terminator is missing it moves the position past the end, which later reads take as
    // empty.
    std::string str() {
        std::string s;
        while (pos_ < end_ && b_[pos_] != 0) s.push_back(static_cast<char>(b_[pos_++]));
        ++pos_;
        return s;
    }

private:
    std::span<const std::uint8_t> b_;
    std::size_t pos_, end_;
};

// GetProperty/SetProperty indices, as names the clip objects answer.
constexpr const char* kPropertyNames[] = {
    "_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha", "_visible",
    "_width", "_height", "_rotation", "_target", "_framesloaded", "_name", "_droptarget", "_url",
    "_highquality", "_focusrect", "_soundbuftime", "_quality", "_xmouse", "_ymouse",
};

const char* propertyName(double index) {
    // Written as a negated range test so that NaN is refused too, since it fails both comparisons.
    // 22 is the length of the table above. A fraction is truncated: 4.7 selects entry 4,
    // "_currentframe".
    if (!(index >= 0 && index < 22)) return nullptr;
    return kPropertyNames[static_cast<int>(index)];
}


// Keywords follow the same case rule as variable names: exact where the Vm is case sensitive,
// otherwise ignoring case.
bool nameIs(Vm& vm, std::string_view name, std::string_view keyword) {
    return vm.caseSensitive() ? name == keyword : equalsIgnoreCase(name, keyword);
}

// _levelN: the level number, or -1.
int levelNumber(Vm& vm, std::string_view name) {
    // At least one character must follow the six of "_level", so "_level" alone gives -1 and can
    // still be an ordinary variable name. "_level12" gives 12 and "_level1a" gives -1.
    if (name.size() <= 6 || !nameIs(vm, name.substr(0, 6), "_level")) return -1;
    int n = 0;
    for (char c : name.substr(6)) {
        // The limit is tested before the multiplication, so n never exceeds 100000 * 10 + 9 and
        // the int cannot overflow on a long run of digits.
        if (c < '0' || c > '9' || n > 100000) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::uint32_t nextRandom() {
    // One sequence a thread: players on several threads at once do not share it.
    thread_local std::uint32_t state = 0x12345678u;
    // A xorshift step. It maps zero to zero and nonzero states to nonzero ones, so the seed must
    // not be 0 or the sequence would stick there. With a fixed seed, each thread starts the same
    // sequence.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// What the callee of a DefineFunction v1 function sees when it asks for
// `arguments`: an array of the arguments with callee and caller.
ArrayObject* makeArguments(Vm& vm, const CallInfo& info, FunctionObject* callee) {
    ArrayObject* a = vm.newArray();
    for (const Value& v : info.args) a->push(v);
    // Both properties are hidden from for..in, so a script looping over `arguments` meets just the
    // passed values. A call made from timeline code has no calling function, and its caller is
    // null.
    a->define("callee", Value(callee), prop::kDontEnum);
    a->define("caller", info.caller ? Value(info.caller) : Value(Null{}), prop::kDontEnum);
    return a;
}

// Keeps vm.frames in step with the C++ stack. The list holds the address of a frame that is a
// local variable, so the guard is declared after the frame: it is destroyed first, also when an
// exception unwinds the call.
struct FramePush {
    Vm& vm;
    explicit FramePush(Vm& vm, Vm::Frame* f) : vm(vm) { vm.frames.push_back(f); }
    ~FramePush() { vm.frames.pop_back(); }
};

}  // namespace

// Handles super(...). The constructor is the `__constructor__` that Extends stored on the
// prototype. For C extends B extends A, a base of C.prototype finds B; passing its proto(),
// B.prototype, as the callee's base lets a super() inside B find A in turn. Without that step B
// would find itself again.
void Interpreter::callSuperConstructor(SuperObject& sup, std::size_t argc) {
    Value ctor;  // never from __resolve
    if (sup.base) vm_.lookup(sup.base, "__constructor__", ctor);
    auto* native = dynamic_cast<NativeFunction*>(ctor.objectOrNull());
    if (native && native->superBuildsPart() && sup.thisObj) {
        // The class makes its instances itself: the one made here serves `this` from
        // now on. A second super() converts its arguments but changes nothing.
        std::vector<Value> args;
        // The first argument lies on top of the stack, so popping fills the list in call order. It
        // stops at the frame's floor when fewer values are there than argc says.
        for (std::size_t i = 0; i < argc && vm_.stack.size() > f_.stackBase; ++i) args.push_back(pop());
        CallInfo info;
        // The native constructor gets a fresh stand-alone object as its `this`, with the same
        // prototype as the real one. The comparison below then shows whether it returned an object
        // of its own, and the first such object is kept as the native part.
        info.thisValue = Value(vm_.newObject(sup.thisObj->proto()));
        info.args = args;
        info.isConstruct = true;
        Value made = vm_.invoke(native, info);
        if (Object* o = made.objectOrNull(); o && o != info.thisValue.asObject() && !sup.thisObj->nativePart())
            sup.thisObj->setNativePart(o);
        // A call leaves exactly one value on the stack, and super() through a native part yields
        // undefined.
        push(Value());
        return;
    }
    callFunction(ctor, Value(sup.thisObj), sup.base ? sup.base->proto() : nullptr, argc);
}

// A read of `__proto__` on super is passed to the object one step up the chain, so the script sees
// that object's answer and not the link of the SuperObject itself. Other names are looked up as on
// a plain object.
bool SuperObject::getOwn(Vm& vm, std::string_view name, Object* thisObj, Value& out) {
    if (proto() && (vm.caseSensitive() ? name == "__proto__" : equalsIgnoreCase(name, "__proto__")))
        return proto()->getOwn(vm, name, thisObj, out);
    return Object::getOwn(vm, name, thisObj, out);
}

// The two pointers are plain members that the base class knows nothing of. If they were not marked
// here, a collection could free `this` or the base prototype while a kept super value still refers
// to them.
void SuperObject::trace(Tracer& tracer) {
    tracer.mark(thisObj);
    tracer.mark(base);
    Object::trace(tracer);
}

// The scope chain is what makes the function a closure: marking it keeps the captured locals alive
// after the defining call has returned. The definition is held by shared_ptr and is not part of
// the collected heap.
void ScriptFunction::trace(Tracer& tracer) {
    tracer.mark(scope_);
    tracer.mark(target_);
    Object::trace(tracer);
}

// Strings inside the interpreter are UTF-8. Code before version 6 stores literals in Windows-1252,
// so the byte E9 becomes the two bytes C3 A9. Pure ASCII is the same in both encodings and skips
// the conversion.
Str Interpreter::literal(std::string s) const {
    if (f_.version >= 6 || std::all_of(s.begin(), s.end(), [](char ch) { return (unsigned char)ch < 0x80; }))
        return Str(std::move(s));
    return Str(windows1252ToUtf8(s));
}

// ---- entry points -----------------------------------------------------------------

void Vm::runActions(const std::shared_ptr<const CodeBlock>& code, Object* clip) {
    if (!code) return;
    // Filled as the last step of the run, so a script that is stopped or throws leaves it empty
    // and none of its stack is taken over below.
    std::optional<std::vector<Value>> kept;
    guardedRun([&] {
        Frame f;
        f.code = code;
        f.version = code->swfVersion;
        // The chain for timeline code has two links: the clip first, then the global object.
        // Function calls put a Local link in front of a chain like this one.
        Scope* globalScope = heap_.make<Scope>(ScopeKind::Global, realm_->global, nullptr);
        f.scope = heap_.make<Scope>(ScopeKind::Target, clip, globalScope);
        f.target = f.baseTarget = clip;
        f.thisValue = Value(clip);
        // The floor is 0, not the current height, so that this script can pop the values an
        // earlier script of the frame left behind.
        f.stackBase = 0;
        FramePush guard(*this, &f);
        Interpreter(*this, f).runAll();
        kept = stack;
    });
    // Values a script that ends normally leaves behind stay for the next script of
    // the frame (the reference player shares one stack), but not without bound.
    if (kept && !hostEntries_) stack = std::move(*kept);
    // The newest values are the ones kept: with 5000 on the stack the 904 at the bottom are
    // erased. Without the limit a looping movie whose script pushes more than it pops would grow
    // the stack with each frame.
    constexpr std::size_t kMaxCarriedStack = 4096;
    if (stack.size() > kMaxCarriedStack) stack.erase(stack.begin(), stack.end() - kMaxCarriedStack);
}

// Runs the body in a new frame: choose the scope chain, bind `this`, `arguments`, `super` and the
// parameters to registers or locals, interpret, then cut the stack back. The arguments come in
// through the CallInfo, not on the stack.
Value ScriptFunction::call(Vm& vm, const CallInfo& info) {
    const Definition& d = *def_;
    Vm::Frame f;
    f.code = d.code;
    f.version = d.code->swfVersion;
    f.pool = d.constantPool;
    f.thisValue = info.thisValue;
    f.callee = this;
    f.baseProto = info.baseProto;
    // The height at entry becomes the floor for pop(), so a body that pops too much gets undefined
    // and cannot take values belonging to its caller.
    f.stackBase = vm.stack.size();

    // Must be read before this call's own frame is pushed below; afterwards the last entry would
    // be the callee itself.
    Object* caller = vm.frames.empty() ? nullptr : vm.frames.back()->target;
    // The locals object has no prototype, so names such as `toString` are not found on it by
    // inheritance and the lookup moves on to the next scope.
    Object* locals = vm.newObject(nullptr);
    Scope* parent = scope_;
    f.target = f.baseTarget = target_;
    if (f.version < 6) {
        // Version 5 functions have no closures: they run on the clip they are
        // called on, or else on the caller's timeline.
        Object* thisClip = info.thisValue.objectOrNull();
        // The order matters: a clip used as `this` wins, then the timeline of the calling frame,
        // and the defining timeline serves when neither exists. The captured scope_ is left out of
        // the chain for these versions.
        Object* timeline = thisClip && thisClip->isDisplayObject() ? thisClip : caller ? caller : target_;
        Scope* g = vm.heap().make<Scope>(ScopeKind::Global, vm.global(), nullptr);
        parent = vm.heap().make<Scope>(ScopeKind::Target, timeline, g);
        f.target = f.baseTarget = timeline;
    }
    f.scope = vm.heap().make<Scope>(ScopeKind::Local, locals, parent);

    FramePush guard(vm, &f);
    auto argAt = [&](std::size_t i) { return i < info.args.size() ? info.args[i] : Value(); };
    Object* thisObj = info.thisValue.objectOrNull();
    // Super starts from the prototype the running method was found on, not from `this`. Otherwise
    // an inherited method calling super would start again at the bottom of the chain and reach
    // itself. `this`'s own prototype is the fallback when the caller passed no base.
    auto superObject = [&]() -> Value {
        if (!thisObj) return Value();
        Object* base = info.baseProto ? info.baseProto : thisObj->proto();
        // A clip as the prototype gives a super that finds nothing, not even a constructor.
        if (base && base->isDisplayObject()) base = nullptr;
        return Value(vm.heap().make<SuperObject>(thisObj, base));
    };

    if (d.isFunction2) {
        f.ownRegisters = true;
        // Register 0 exists even if the header asks for none. Preloading starts at register 1,
        // because a parameter with register number 0 means a named local.
        f.registers.resize(std::max<std::size_t>(d.registerCount, 1));
        std::size_t r = 1;
        auto preload = [&](Value v) {
            // The counter moves on even when the register does not exist, so the order stays
            // fixed. With a count of 3 and this, arguments and super preloaded, registers 1 and 2
            // hold the first two and super is dropped.
            if (r < f.registers.size()) f.registers[r] = std::move(v);
            ++r;
        };
        // Preloading and suppressing `this` or `super` at once takes their register
        // and leaves it empty; `arguments` is preloaded all the same.
        if (d.flags & fn2::kPreloadThis) preload(d.flags & fn2::kSuppressThis ? Value() : info.thisValue);
        else if (!(d.flags & fn2::kSuppressThis)) locals->define("this", info.thisValue);
        // A preloaded value goes to its register and gets no named local. Without the preload flag
        // it becomes a local, unless the suppress flag is set.
        if (d.flags & fn2::kPreloadArguments) preload(Value(makeArguments(vm, info, this)));
        else if (!(d.flags & fn2::kSuppressArguments)) locals->define("arguments", Value(makeArguments(vm, info, this)));
        if (d.flags & fn2::kPreloadSuper) preload(d.flags & fn2::kSuppressSuper ? Value() : superObject());
        else if (!(d.flags & fn2::kSuppressSuper)) locals->define("super", superObject());
        // The registers take the clips themselves, not variables named _root or _parent.
        auto clipOrNothing = [](Value v) { return v.isObject() && v.asObject()->isDisplayObject() ? v : Value(); };
        if (d.flags & fn2::kPreloadRoot) {
            // The root is asked of the function's own timeline first, so a clip on another level
            // gets that level's root. Level 0 steps in when this yields no clip.
            Value root = f.target ? clipOrNothing(vm.get(f.target, "_root")) : Value();
            if (Object* level0 = vm.host().level(0); root.isUndefined() && level0) root = clipOrNothing(Value(level0));
            preload(root);
        }
        if (d.flags & fn2::kPreloadParent) {
            // A timeline without a parent takes no register: the next preload moves up.
            Value parent = f.target ? clipOrNothing(vm.get(f.target, "_parent")) : Value();
            if (!parent.isUndefined()) preload(parent);
        }
        if (d.flags & fn2::kPreloadGlobal) preload(Value(vm.global()));
        // Parameters are bound after the preloads, so one that names the same register replaces
        // the preloaded value. Parameters without a matching argument become undefined, and a
        // register number outside the frame is ignored.
        for (std::size_t i = 0; i < d.params.size(); ++i) {
            const Param& p = d.params[i];
            if (p.reg != 0 && p.reg < f.registers.size()) f.registers[p.reg] = argAt(i);
            else if (p.reg == 0) locals->define(p.name, argAt(i));
        }
    } else {
        locals->define("this", info.thisValue);
        locals->define("arguments", Value(makeArguments(vm, info, this)));
        // Before version 6 no `super` local is made, so the name goes through the ordinary scope
        // lookup there.
        if (f.version >= 6) locals->define("super", superObject());
        for (std::size_t i = 0; i < d.params.size(); ++i) locals->define(d.params[i].name, argAt(i));
    }

    Interpreter interp(vm, f);
    Value result = interp.runAll();
    // Drops what the body pushed and did not use, so the caller finds the stack as it was before
    // the call. pop() cannot go below the floor, so the height is never less than stackBase here.
    if (vm.stack.size() > f.stackBase) vm.stack.resize(f.stackBase);
    return result;
}

// ---- the loop -----------------------------------------------------------------

Value Interpreter::runAll() {
    const auto& bytes = f_.code->bytes;
    std::size_t start = 0, end = bytes.size();
    if (f_.callee) {
        if (auto* sf = dynamic_cast<ScriptFunction*>(f_.callee)) {
            start = sf->definition().start;
            end = sf->definition().end;
        }
    }
    run(start, end);
    return returnValue_;
}

// An empty stack, as seen from this frame, yields undefined instead of an error. Actions can
// therefore pop their operands without checking the height first.
Value Interpreter::pop() {
    auto& s = vm_.stack;
    if (s.size() <= f_.stackBase) return Value();
    Value v = std::move(s.back());
    s.pop_back();
    return v;
}

// The count itself is popped before the height is measured. With 5 values left and a floor of 2, a
// count of 10 gives 3, and a negative count gives 0. Comparing as doubles comes before the cast,
// which would be undefined for a huge value.
std::size_t Interpreter::popCount() {
    // The values a count can take are the ones on the stack: a count of 1e15 pops what is there.
    const double n = vm_.toInteger(pop());
    const std::size_t held = vm_.stack.size() - std::min(vm_.stack.size(), f_.stackBase);
    return n <= 0 ? 0 : n >= double(held) ? held : static_cast<std::size_t>(n);
}

Value Interpreter::boolValue(bool b) const {
    // Version 4 code makes booleans too; they only print as 1 and 0 there.
    return Value(b);
}

// Executes the actions in [start, end) and tells how it stopped: Normal when it ran off the end,
// Return for a return or an End action, Jump with an absolute position when a branch leaves the
// range. With and try call it again for their bodies.
Interpreter::Outcome Interpreter::run(std::size_t start, std::size_t end) {
    const auto bytes = f_.code->bytes;
    end = std::min(end, bytes.size());
    std::size_t pc = start;
    std::size_t skip = 0;  // WaitForFrame: actions left to skip

    // A target equal to `end` counts as inside: the loop then stops normally. A target outside is
    // handed to the enclosing run(), which tests it against its own wider range, so one jump can
    // leave several nested blocks.
    auto branch = [&](std::size_t target, Outcome& out) -> bool {
        if (target >= start && target <= end) {
            pc = target;
            return false;
        }
        out = Outcome{Flow::Jump, target};
        return true;
    };

    while (pc < end) {
        // Charged before the skip test and for each pass, so an empty endless loop also uses up
        // the action budget.
        vm_.chargeAction();
        std::size_t at = pc;
        auto code = static_cast<ActionCode>(bytes[pc]);
        std::size_t payload = pc + 1, payloadEnd = pc + 1;
        // Codes from 0x80 up carry a two-byte length, low byte first, and then the payload; lower
        // codes are one byte. For 81 02 00 05 00 the payload starts at pc + 3, is 2 bytes long,
        // and the next action is at pc + 5.
        if (bytes[pc] >= 0x80) {
            if (pc + 3 > end) break;
            std::size_t len = bytes[pc + 1] | (bytes[pc + 2] << 8);
            payload = pc + 3;
            payloadEnd = payload + len;
            if (payloadEnd > end) break;  // a truncated action ends the block
        }
        std::size_t next = payloadEnd;
        // Set before the action runs, so that jumps, function definitions and nested blocks can
        // overwrite it. Branch offsets count from `next`, the byte after the action.
        pc = next;
        if (skip > 0) {
            --skip;
            continue;
        }
        Payload in(bytes, payload, payloadEnd);
        Vm& vm = vm_;
        (void)at;

        switch (code) {
        case ActionCode::End: return Outcome{Flow::Return, 0};

        // ---- timeline ----
        case ActionCode::NextFrame:
            // There may be no timeline to act on, as after a tellTarget that found nothing. The
            // timeline actions then do nothing, while the script goes on.
            if (Object* t = timeline()) vm.host().nextFrame(t);
            break;
        case ActionCode::PreviousFrame:
            if (Object* t = timeline()) vm.host().prevFrame(t);
            break;
        case ActionCode::Play:
            if (Object* t = timeline()) vm.host().play(t);
            break;
        case ActionCode::Stop:
            if (Object* t = timeline()) vm.host().stop(t);
            break;
        case ActionCode::ToggleQuality: vm.host().toggleQuality(); break;
        case ActionCode::StopSounds: vm.host().stopSounds(); break;
        case ActionCode::GotoFrame: {
            int frame = in.u16();
            if (Object* t = timeline()) vm.host().gotoFrame(t, frame, false);
            break;
        }
        case ActionCode::GoToLabel: {
            std::string label = in.str();
            if (Object* t = timeline()) vm.host().gotoLabel(t, label, false);
            break;
        }
        case ActionCode::GotoFrame2: {
            std::uint8_t flags = in.u8();
            // The bias word is present just when bit 2 is set; bit 1 says whether to play after
            // the jump.
            int bias = (flags & 2) ? in.u16() : 0;
            gotoFrame2(pop(), flags & 1, bias);
            break;
        }
        case ActionCode::WaitForFrame: {
            int frame = in.u16();
            int count = in.u8();
            // The frame is counted from 0 and framesLoaded is a count, so frame 4 is there once 5
            // frames are loaded. Otherwise the next `count` actions are passed over, counted as
            // actions and not as bytes.
            if (Object* t = timeline(); !t || vm.host().framesLoaded(t) <= frame) skip = count;
            break;
        }
        case ActionCode::WaitForFrame2: {
            int count = in.u8();
            Value frame = pop();
            double n = vm.toNumber(frame);
            // Here the frame is counted from 1, so frame 5 needs 5 loaded frames. The test !(n >=
            // 1) also catches NaN, which a label converts to, and skips in that case.
            if (Object* t = timeline(); !t || !(n >= 1) || vm.host().framesLoaded(t) < n) skip = count;
            break;
        }
        case ActionCode::SetTarget: {
            std::string name = in.str();
            // An empty name ends a tellTarget block by going back to the clip the frame started
            // on.
            setTarget(name.empty() ? f_.baseTarget : resolveTellTarget(name));
            break;
        }
        case ActionCode::SetTarget2: {
            Value t = pop();
            // A clip is taken as it is; anything else names a path (objects by toString).
            if (t.isObject() && t.asObject()->isDisplayObject()) setTarget(t.asObject());
            else {
                Str name = vm.toString(t);
                setTarget(name.isEmpty() ? f_.baseTarget : resolveTellTarget(name.view()));
            }
            break;
        }
        case ActionCode::GetURL: {
            std::string url = in.str();
            std::string target = in.str();
            vm.host().getUrl(url, target, 0, false, false);
            break;
        }
        case ActionCode::GetURL2: {
            std::uint8_t flags = in.u8();
            Str target = vm.toString(pop());
            Str url = vm.toString(pop());
            vm.host().getUrl(url.view(), target.view(), flags & 3, flags & 0x40 ? true : false, flags & 0x80 ? true : false);
            break;
        }
        case ActionCode::Call: {
            Value frame = pop();
            Str s = vm.toString(frame);
            std::string_view text = s.view();
            Object* clip = timeline();
            // The last colon separates the clip path from the frame: "a:b:5" runs frame "5" of the
            // clip "a:b". Without a colon the current timeline is used.
            if (auto colon = text.rfind(':'); colon != std::string_view::npos) {
                clip = resolvePathTarget(text.substr(0, colon));
                text = text.substr(colon + 1);
            }
            if (clip) vm.host().callFrame(clip, text);
            break;
        }
        case ActionCode::CloneSprite: {
            double depth = vm.toNumber(pop());
            Str name = vm.toString(pop());
            Object* source = clipOf(pop());
            if (source) vm.host().cloneSprite(source, name.view(), saturatingInt(toInteger(depth)));
            break;
        }
        case ActionCode::RemoveSprite: {
            if (Object* clip = clipOf(pop())) vm.host().removeSprite(clip);
            break;
        }
        case ActionCode::StartDrag: {
            Object* clip = clipOf(pop());
            bool lock = vm.toBoolean(pop());
            bool constrain = vm.toBoolean(pop());
            std::optional<DragBounds> bounds;
            // The four limits are on the stack just when the constrain flag is true. Popping them
            // regardless would take values that belong to later actions. Bottom is on top, then
            // right, top and left.
            if (constrain) {
                DragBounds b;
                b.bottom = vm.toNumber(pop());
                b.right = vm.toNumber(pop());
                b.top = vm.toNumber(pop());
                b.left = vm.toNumber(pop());
                bounds = b;
            }
            if (clip) vm.host().startDrag(clip, lock, bounds);
            break;
        }
        case ActionCode::EndDrag: vm.host().endDrag(); break;
        case ActionCode::GetProperty: {
            double index = vm.toNumber(pop());
            Object* clip = clipOf(pop());
            const char* name = propertyName(index);
            // An unknown index or a missing clip still pushes undefined, so the stack stays
            // balanced for the code that follows.
            push(clip && name ? vm.get(clip, name) : Value());
            break;
        }
        case ActionCode::SetProperty: {
            Value value = pop();
            double index = vm.toNumber(pop());
            Object* clip = clipOf(pop());
            if (const char* name = propertyName(index); clip && name) vm.set(clip, Str(name), value);
            break;
        }

        // ---- stack and registers ----
        case ActionCode::Push:
            // One Push action can hold many values, each with its own type byte, so the loop reads
            // until the payload is used up.
            while (!in.atEnd()) {
                auto type = static_cast<swf::PushType>(in.u8());
                switch (type) {
                case swf::PushType::String: push(Value(literal(in.str()))); break;
                case swf::PushType::Float: {
                    std::uint32_t bits = in.u32();
                    float fv;
                    std::memcpy(&fv, &bits, 4);
                    push(Value(static_cast<double>(fv)));
                    break;
                }
                case swf::PushType::Null: push(Value(Null{})); break;
                case swf::PushType::Undefined: push(Value()); break;
                case swf::PushType::Register: {
                    Value* r = f_.reg(vm, in.u8());
                    push(r ? *r : Value());
                    break;
                }
                case swf::PushType::Boolean: push(Value(in.u8() != 0)); break;
                case swf::PushType::Double: {
                    // The 8 bytes are two words with the high one first, each with its low byte
                    // first. The value 1.0 (0x3FF0000000000000) is stored as 00 00 F0 3F 00 00 00
                    // 00.
                    std::uint64_t hi = in.u32();
                    std::uint64_t lo = in.u32();
                    std::uint64_t bits = (hi << 32) | lo;
                    double dv;
                    std::memcpy(&dv, &bits, 8);
                    push(Value(dv));
                    break;
                }
                case swf::PushType::Integer: push(Value(static_cast<double>(static_cast<std::int32_t>(in.u32())))); break;
                case swf::PushType::Constant8:
                case swf::PushType::Constant16: {
                    std::size_t i = type == swf::PushType::Constant8 ? in.u8() : in.u16();
                    // An index outside the pool, or code that has set no pool, gives undefined.
                    // The value is pushed either way, so the operands after it keep their places.
                    push(f_.pool && i < f_.pool->size() ? Value((*f_.pool)[i]) : Value());
                    break;
                }
                default: in = Payload(bytes, payloadEnd, payloadEnd); break;  // unknown type: stop reading
                }
            }
            break;
        case ActionCode::Pop: pop(); break;
        case ActionCode::PushDuplicate: {
            Value v = pop();
            push(v);
            push(v);
            break;
        }
        case ActionCode::StackSwap: {
            Value a = pop();
            Value b = pop();
            push(a);
            push(b);
            break;
        }
        case ActionCode::StoreRegister: {
            Value v = pop();
            // The value goes back on the stack afterwards: storing copies the top and does not
            // consume it. A register that does not exist is ignored.
            if (Value* r = f_.reg(vm, in.u8())) *r = v;
            push(v);
            break;
        }
        case ActionCode::ConstantPool: {
            // A new pool is built each time and the old one is left untouched, because functions
            // defined earlier share it and index into it when they are called. A list cut short
            // gives a shorter pool.
            auto pool = std::make_shared<std::vector<Str>>();
            std::size_t count = in.u16();
            for (std::size_t i = 0; i < count && !in.atEnd(); ++i) pool->push_back(literal(in.str()));
            f_.pool = pool;
            break;
        }
        case ActionCode::StrictMode: break;

        // ---- arithmetic ----
        case ActionCode::Add: {
            // The right operand is on top of the stack. It is held unconverted while the left one
            // is converted, since converting an object can run script code and the order can be
            // seen.
            Value av = pop();
            double b = vm.toNumber(pop());
            double a = vm.toNumber(av);
            push(Value(b + a));
            break;
        }
        case ActionCode::Subtract: {
            // Subtract, Divide and the string actions convert their right operand first.
            double a = vm.toNumber(pop());
            double b = vm.toNumber(pop());
            push(Value(b - a));
            break;
        }
        case ActionCode::Multiply: {
            Value av = pop();
            double b = vm.toNumber(pop());
            double a = vm.toNumber(av);
            push(Value(b * a));
            break;
        }
        case ActionCode::Divide: {
            double a = vm.toNumber(pop());
            double b = vm.toNumber(pop());
            // SWF 4 players printed an error text instead of an infinity.
            if (a == 0 && f_.version < 5) push(Value("#ERROR#"));
            else push(Value(b / a));
            break;
        }
        case ActionCode::Modulo: {
            Value av = pop();
            double b = vm.toNumber(pop());
            double a = vm.toNumber(av);
            // fmod keeps the sign of the left operand, so -7 modulo 3 is -1. A right operand of 0
            // gives NaN.
            push(Value(std::fmod(b, a)));
            break;
        }
        case ActionCode::Increment: push(Value(vm.toNumber(pop()) + 1)); break;
        case ActionCode::Decrement: push(Value(vm.toNumber(pop()) - 1)); break;
        // int() wraps to 32 bits: int(0xffffffff) is -1.
        case ActionCode::ToInteger: push(Value(static_cast<double>(vm.toInt32(pop())))); break;
        case ActionCode::ToNumber: push(Value(vm.toNumber(pop()))); break;
        case ActionCode::ToString: push(Value(vm.toString(pop()))); break;
        case ActionCode::Add2: {
            // Like Subtract, the right operand is made primitive first.
            Value a = vm.toPrimitive(pop());
            Value b = vm.toPrimitive(pop());
            // The choice is made after both are primitive: one string is enough to join them as
            // text, so 5 and "3" give "53". Otherwise both are added as numbers.
            if (a.isString() || b.isString()) {
                Str sb = vm.toString(b);
                Str sa = vm.toString(a);
                push(Value(vm.concatenate(sb, sa)));
            } else {
                push(Value(vm.toNumber(b) + vm.toNumber(a)));
            }
            break;
        }
        case ActionCode::BitAnd:
        case ActionCode::BitOr:
        case ActionCode::BitXor:
        case ActionCode::BitLShift:
        case ActionCode::BitRShift:
        case ActionCode::BitURShift: {
            Value av = pop();
            Value bv = pop();
            std::int32_t b = vm.toInt32(bv);
            std::int32_t a = vm.toInt32(av);
            double r = 0;
            switch (code) {
            case ActionCode::BitAnd: r = b & a; break;
            case ActionCode::BitOr: r = b | a; break;
            case ActionCode::BitXor: r = b ^ a; break;
            // Shifted as unsigned and then read as signed, so bits moved into the sign position
            // are well defined. Just the low five bits of the count matter: a shift by 33 is a
            // shift by 1.
            case ActionCode::BitLShift: r = static_cast<std::int32_t>(static_cast<std::uint32_t>(b) << (a & 31)); break;
            case ActionCode::BitRShift: r = b >> (a & 31); break;
            default: {
                // For -1 shifted by 0 the unsigned result is 4294967295; up to version 8 the
                // script gets -1 instead.
                std::uint32_t u = static_cast<std::uint32_t>(b) >> (a & 31);
                // Up to version 8 the result is read back as a signed integer.
                r = f_.version <= 8 ? static_cast<double>(static_cast<std::int32_t>(u)) : static_cast<double>(u);
                break;
            }
            }
            push(Value(r));
            break;
        }

        // ---- comparison and logic ----
        case ActionCode::Equals: {
            // Unlike the other operators, SWF 4 equality converts its right operand first.
            double a = vm.toNumber(pop());
            double b = vm.toNumber(pop());
            push(boolValue(a == b));
            break;
        }
        case ActionCode::Less: {
            Value av = pop();
            double b = vm.toNumber(pop());
            double a = vm.toNumber(av);
            push(boolValue(b < a));
            break;
        }
        case ActionCode::And: {
            bool a = vm.toBoolean(pop());
            // Both operands are already on the stack, so both are popped and converted whatever
            // the first one says. Short-circuiting in the && below affects neither pop.
            bool b = vm.toBoolean(pop());
            push(boolValue(a && b));
            break;
        }
        case ActionCode::Or: {
            bool a = vm.toBoolean(pop());
            bool b = vm.toBoolean(pop());
            push(boolValue(a || b));
            break;
        }
        case ActionCode::Not: push(boolValue(!vm.toBoolean(pop()))); break;
        case ActionCode::Equals2: {
            Value a = pop();
            Value b = pop();
            push(Value(vm.looseEquals(b, a)));
            break;
        }
        case ActionCode::StrictEquals: {
            Value a = pop();
            Value b = pop();
            push(Value(b.strictEquals(a)));
            break;
        }
        case ActionCode::Less2: {
            Value a = pop();
            Value b = pop();
            push(vm.lessThan(b, a));
            break;
        }
        case ActionCode::Greater: {
            Value a = pop();
            Value b = pop();
            // "Left greater than right" is asked as "right less than left", so both operators
            // share one comparison.
            push(vm.lessThan(a, b));
            break;
        }
        case ActionCode::StringEquals:
        case ActionCode::StringLess:
        case ActionCode::StringGreater: {
            Value av = pop();
            Value bv = pop();
            // The version 4 comparisons convert their right operand first.
            Str a, b;
            if (code == ActionCode::StringGreater) {
                b = vm.toString(bv);
                a = vm.toString(av);
            } else {
                a = vm.toString(av);
                b = vm.toString(bv);
            }
            // Compares bytes as unsigned values. For UTF-8 this is the same order as by code
            // point.
            int c = b.view().compare(a.view());
            bool r = code == ActionCode::StringEquals ? c == 0 : code == ActionCode::StringLess ? c < 0 : c > 0;
            push(boolValue(r));
            break;
        }

        // ---- strings ----
        case ActionCode::StringAdd: {
            Str a = vm.toString(pop());
            Str b = vm.toString(pop());
            push(Value(vm.concatenate(b, a)));
            break;
        }
        case ActionCode::StringLength:
        case ActionCode::MBStringLength: {
            Str s = vm.toString(pop());
            // The length is charged as work because one action on a very long string takes far
            // longer than an ordinary one.
            vm.chargeWork(s.size());
            // Strings hold UTF-8 in every version (old movies' literals are decoded), so
            // both count characters.
            push(Value(static_cast<double>(utf16Length(s.view()))));
            break;
        }
        case ActionCode::StringExtract:
        case ActionCode::MBStringExtract: {
            double count = vm.toInteger(pop());
            double index = vm.toInteger(pop()) - 1;  // 1-based
            Str s = vm.toString(pop());
            vm.chargeWork(s.size());
            auto extract = [&](auto str) {
                using S = decltype(str);
                // Index and count are in UTF-16 units. For "hello" with index 2 and count 3, index
                // becomes 1 and the result is "ell". An index of 0 or less starts at the first
                // character, one past the end gives an empty string, and a negative or too large
                // count means the rest.
                double len = static_cast<double>(str.size());
                if (index < 0) index = 0;
                if (index > len) index = len;
                if (count < 0 || index + count > len) count = len - index;
                return S(str.substr(static_cast<std::size_t>(index), static_cast<std::size_t>(count)));
            };
            push(Value(Str(fromUtf16(extract(toUtf16(s.view()))))));
            break;
        }
        case ActionCode::CharToAscii:
        case ActionCode::MBCharToAscii: {
            Str s = vm.toString(pop());
            if (s.isEmpty()) {
                push(Value(0.0));
                break;
            }
            // Strings hold UTF-8 in every version: the first character's code.
            push(Value(static_cast<double>(toUtf16(s.view())[0])));
            break;
        }
        case ActionCode::AsciiToChar:
        case ActionCode::MBAsciiToChar: {
            double n = vm.toInteger(pop());
            bool units = code == ActionCode::MBAsciiToChar || f_.version >= 6;
            if (units) {
                // Keeps the low 16 bits, so 65601 wraps to 65 and gives "A". Code 0 gives an empty
                // string instead of a string holding a zero character.
                char16_t c = static_cast<char16_t>(static_cast<std::uint32_t>(avm1::toInt32(n)) & 0xFFFF);
                push(Value(Str(c == 0 ? std::string() : fromUtf16(std::u16string_view(&c, 1)))));
            } else {
                // A byte of the system code page, as old movies' literals.
                char c = static_cast<char>(static_cast<std::uint32_t>(avm1::toInt32(n)) & 0xFF);
                push(Value(Str(c == 0 ? std::string() : windows1252ToUtf8(std::string_view(&c, 1)))));
            }
            break;
        }

        // ---- variables and members ----
        case ActionCode::GetVariable: {
            Str name = vm.toString(pop());
            push(getVariable(name.view()));
            break;
        }
        case ActionCode::SetVariable: {
            Value value = pop();
            Str name = vm.toString(pop());
            setVariable(name.view(), value);
            break;
        }
        case ActionCode::DefineLocal: {
            Value value = pop();
            Str name = vm.toString(pop());
            defineLocal(name, value);
            break;
        }
        case ActionCode::DefineLocal2: {
            Str name = vm.toString(pop());
            Scope* s = localScope();
            // A declaration without a value must not overwrite: `var x;` leaves an x that the
            // scope object already has as its own and creates it as undefined otherwise.
            if (s && !s->object->hasOwn(vm, name.view())) vm.set(s->object, name, Value());
            break;
        }
        case ActionCode::GetMember: {
            Value name = pop();
            Value obj = pop();
            push(vm.getMember(obj, vm.toString(name).view()));
            break;
        }
        case ActionCode::SetMember: {
            Value value = pop();
            Value name = pop();
            Value obj = pop();
            if (Object* o = obj.objectOrNull()) vm.set(o, vm.toString(name), value);
            break;
        }
        case ActionCode::Delete: {
            Str name = vm.toString(pop());
            Value obj = pop();
            push(Value(obj.isObject() && vm.deleteProperty(obj.asObject(), name.view())));
            break;
        }
        case ActionCode::Delete2: {
            Str name = vm.toString(pop());
            bool done = false;
            // Walks from the innermost scope outwards and asks just the first object that has the
            // name. If that object refuses the deletion, false is pushed and outer scopes with the
            // same name are left alone.
            for (Scope* s = f_.scope; s && !done; s = s->parent)
                if (s->object && vm.has(s->object, name.view())) {
                    push(Value(vm.deleteProperty(s->object, name.view())));
                    done = true;
                }
            if (!done) push(Value(false));
            break;
        }
        case ActionCode::Trace: {
            Str s = vm.toTraceString(pop());
            std::string text = s.str();
            for (std::size_t i = 0; i < text.size(); ++i)
                if (text[i] == '\r') text[i] = '\n';
            vm.host().trace(text);
            break;
        }
        case ActionCode::GetTime: push(Value(vm.host().timer())); break;
        case ActionCode::RandomNumber: {
            double max = vm.toInteger(pop());
            // The quotient is at least 0 and below 1, so the result runs from 0 to max - 1. A
            // maximum below 1 gives 0.
            push(Value(max >= 1 ? std::floor((nextRandom() / 4294967296.0) * max) : 0.0));
            break;
        }
        case ActionCode::TypeOf: push(Value(vm.typeOf(pop()))); break;
        case ActionCode::TargetPath: {
            Value v = pop();
            Object* o = v.objectOrNull();
            push(o && o->isDisplayObject() ? Value(vm.host().targetPath(o)) : Value());
            break;
        }

        // ---- objects ----
        case ActionCode::InitArray: {
            double n = vm.toInteger(pop());
            ArrayObject* a = vm.newArray();
            std::vector<Value> items;
            for (double i = 0; i < n && vm.stack.size() > f_.stackBase; ++i) items.push_back(pop());
            // Elements are made from index 0 up, so for..in visits the last one first.
            for (std::size_t i = 0; i < items.size(); ++i) a->setAt(i, std::move(items[i]));
            // When the stack held fewer values than the count says, the array still gets the
            // stated length, with the tail missing. A count of a million or more is not honoured,
            // so a bad number cannot ask for a huge array.
            if (items.size() < n && n < 1e6) a->resize(static_cast<std::size_t>(n));
            push(Value(a));
            break;
        }
        case ActionCode::InitObject: {
            double n = vm.toInteger(pop());
            // A count the stack cannot hold makes nothing of it and pops nothing.
            if (n < 0 || n * 2 > static_cast<double>(vm.stack.size() - std::min(vm.stack.size(), f_.stackBase))) {
                push(Value());
                break;
            }
            Object* o = vm.newObject();
            for (double i = 0; i < n && vm.stack.size() > f_.stackBase; ++i) {
                // Each pair has its value on top of its name. The pair pushed last is set first,
                // so when a name occurs twice the pair that was pushed first decides the final
                // value.
                Value value = pop();
                Str name = vm.toString(pop());
                vm.set(o, name, value);
            }
            push(Value(o));
            break;
        }
        case ActionCode::Enumerate:
        case ActionCode::Enumerate2: {
            Value v = pop();
            Object* o = nullptr;
            if (code == ActionCode::Enumerate) {
                Str name = vm.toString(v);
                o = getVariable(name.view()).objectOrNull();
            } else {
                o = v.objectOrNull();
            }
            // The null goes in first and is therefore popped last: it marks the end of the for..in
            // loop. A value that is no object pushes just the null and the loop body does not run.
            push(Value(Null{}));
            if (o)
                for (Str& k : vm.enumerate(o)) push(Value(std::move(k)));
            break;
        }
        case ActionCode::CallFunction: {
            Str name = vm.toString(pop());
            // Stays undefined unless the lookup finds the function on an object, so a function
            // held in a local variable is called with no `this`.
            Value thisValue;
            Value fn;
            std::string_view path, var;
            if (splitVariablePath(name.view(), path, var)) {
                // "a.b.f"(): f called on what the path names.
                if (Object* target = resolveVariableTarget(path)) {
                    fn = vm.get(target, var);
                    thisValue = Value(target);
                }
            } else if (name.view().find('/') != std::string_view::npos) {
                fn = getVariable(name.view());
            } else {
                fn = lookupName(name.view(), &thisValue);
            }
            // The count and the arguments lie under the name, so they are popped after the name
            // has been resolved. This also holds when no function was found; callFunction then
            // discards them.
            std::size_t argc = popCount();
            // A plain call whose name yields the super object is a super(...) call and goes to the
            // parent constructor.
            if (auto* sup = dynamic_cast<SuperObject*>(fn.objectOrNull())) callSuperConstructor(*sup, argc);
            else callFunction(fn, thisValue, nullptr, argc);
            break;
        }
        case ActionCode::CallMethod: callMethodAction(); break;
        case ActionCode::NewObject:
        case ActionCode::NewMethod: {
            Value ctor;
            if (code == ActionCode::NewObject) {
                Str name = vm.toString(pop());
                ctor = lookupName(name.view());
            } else {
                Value name = pop();
                Value obj = pop();
                // An undefined or empty method name means that the object itself is the
                // constructor, as in `new (expr)()`.
                Str n = name.isUndefined() ? Str() : vm.toString(name);
                ctor = n.isEmpty() ? obj : vm.getMember(obj, n.view());
            }
            std::size_t argc = popCount();
            std::vector<Value> args;
            for (std::size_t i = 0; i < argc && vm.stack.size() > f_.stackBase; ++i) args.push_back(pop());
            push(vm.construct(ctor, args));
            break;
        }
        case ActionCode::InstanceOf: {
            Value ctor = pop();
            Value obj = pop();
            push(Value(vm.instanceOf(obj.objectOrNull(), ctor.objectOrNull())));
            break;
        }
        case ActionCode::CastOp: {
            // The operands lie the other way round than for InstanceOf: here the object is on top
            // and the constructor below it. A failed cast gives null and not an exception.
            Value obj = pop();
            Value ctor = pop();
            push(vm.instanceOf(obj.objectOrNull(), ctor.objectOrNull()) ? obj : Value(Null{}));
            break;
        }
        case ActionCode::ImplementsOp: {
            Value ctor = pop();
            double n = vm.toInteger(pop());
            std::vector<Object*> ifaces;
            for (double i = 0; i < n && vm.stack.size() > f_.stackBase; ++i)
                if (Object* o = pop().objectOrNull()) ifaces.push_back(o);
            if (Object* c = ctor.objectOrNull())
                if (Object* proto = vm.get(c, "prototype").objectOrNull()) proto->interfaces() = std::move(ifaces);
            break;
        }
        case ActionCode::Extends: {
            Value superclass = pop();
            Value subclass = pop();
            Object* sup = superclass.objectOrNull();
            Object* sub = subclass.objectOrNull();
            if (!sup || !sub) break;
            // The subclass gets a new prototype object that inherits from the parent's, so methods
            // added to it do not reach the parent class.
            Object* proto = vm.newObject(vm.get(sup, "prototype").objectOrNull());
            // This hidden link is what callSuperConstructor looks up for super(). It must name the
            // parent class and not the subclass.
            proto->define("__constructor__", superclass, prop::kDontEnum);
            if (f_.version < 7) proto->define("constructor", superclass, prop::kDontEnum);
            vm.set(sub, Str("prototype"), Value(proto));
            break;
        }
        // Leaves run() as a C++ exception, passing through nested calls and with blocks until a
        // runTry catches it.
        case ActionCode::Throw: throw ScriptThrow{pop()};

        // ---- control flow ----
        case ActionCode::Jump: {
            // The offset is signed and counts from the end of the action. A Jump takes 5 bytes, so
            // -5 leads back to itself. A sum below zero turns into a huge unsigned position, fails
            // the range test in branch() and ends the block.
            auto offset = static_cast<std::int16_t>(in.u16());
            Outcome out;
            if (branch(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(next) + offset), out)) return out;
            break;
        }
        case ActionCode::If: {
            auto offset = static_cast<std::int16_t>(in.u16());
            if (vm.toBoolean(pop())) {
                Outcome out;
                if (branch(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(next) + offset), out)) return out;
            }
            break;
        }
        case ActionCode::Return:
            // The value is kept in a member while the Outcome unwinds the nested runs, and runAll
            // hands it out at the end. An End action stops in the same way but leaves the member
            // as it was.
            returnValue_ = pop();
            return Outcome{Flow::Return, 0};
        case ActionCode::DefineFunction:
        case ActionCode::DefineFunction2:
            // Moves pc behind the function body, which follows the action directly in the code.
            // Without that the body would run at the point of definition.
            defineFunction(payload, payloadEnd, code == ActionCode::DefineFunction2, pc, end);
            break;
        case ActionCode::With: {
            std::size_t size = in.u16();
            std::size_t bodyEnd = std::min(next + size, end);
            Value v = pop();
            Object* o = vm.toObject(v);
            if (!o) {
                pc = bodyEnd;  // with (undefined) skips its body
                break;
            }
            // The body runs in a nested run() so that each way out of it (its end, a return, a
            // jump or an exception) passes the restoring of the scope here. If the scope stayed,
            // later names would still be looked up in the with object.
            Scope* saved = f_.scope;
            if (o) f_.scope = vm.heap().make<Scope>(ScopeKind::With, o, f_.scope);
            Outcome out;
            try {
                out = run(next, bodyEnd);
            } catch (...) {
                f_.scope = saved;
                throw;
            }
            f_.scope = saved;
            // Set before the jump test below: a jump landing inside this range overwrites it, and
            // a normal end continues after the body.
            pc = bodyEnd;
            if (out.flow == Flow::Return) return out;
            if (out.flow == Flow::Jump && branch(out.target, out)) return out;
            break;
        }
        case ActionCode::Try: {
            Outcome out = runTry(payload, payloadEnd, end);
            if (out.flow == Flow::Return) return out;
            // runTry leaves the position after the whole statement in out.target.
            if (out.flow == Flow::Jump && branch(out.target, out)) return out;
            break;
        }
        default: break;  // FSCommand2 and unknown actions: skipped by their length
        }
    }
    return Outcome{};
}

// The three bodies follow the payload without gaps. With payloadEnd 20 and sizes 10, 5 and 4, try
// is 20 to 30, catch 30 to 35 and finally 35 to 39. Each end is cut to the enclosing block, so a
// wrong size cannot run past it.
Interpreter::Outcome Interpreter::runTry(std::size_t payload, std::size_t payloadEnd, std::size_t end) {
    Vm& vm = vm_;
    Payload in(f_.code->bytes, payload, payloadEnd);
    std::uint8_t flags = in.u8();
    std::size_t trySize = in.u16(), catchSize = in.u16(), finallySize = in.u16();
    bool hasCatch = flags & 1, hasFinally = flags & 2, catchInRegister = flags & 4;
    std::uint8_t catchReg = 0;
    std::string catchName;
    if (catchInRegister) catchReg = in.u8();
    else catchName = in.str();

    std::size_t tryStart = payloadEnd;
    std::size_t tryEnd = std::min(tryStart + trySize, end);
    std::size_t catchEnd = std::min(tryEnd + catchSize, end);
    std::size_t finallyEnd = std::min(catchEnd + finallySize, end);
    Scope* savedScope = f_.scope;
    Object* savedTarget = f_.target;

    Outcome out;
    bool thrown = false;
    Value exception;
    // Noted before the body starts, so that half-finished expressions of the try block can be
    // cleared before the catch body runs.
    std::size_t height = vm.stack.size();
    try {
        out = run(tryStart, tryEnd);
    } catch (ScriptThrow& t) {
        thrown = true;
        exception = t.value;
    }
    if (thrown && hasCatch) {
        thrown = false;
        // The exception may have come from a point where scope or tellTarget had changed, so both
        // go back to what they were at the start of the statement.
        f_.scope = savedScope;
        f_.target = savedTarget;
        // What the try block pushed is gone; what it popped stays popped.
        if (vm.stack.size() > height) vm.stack.resize(height);
        if (catchInRegister) {
            if (Value* r = f_.reg(vm, catchReg)) *r = exception;
        } else {
            defineLocal(Str(catchName), exception);
        }
        // An exception thrown by the catch body is held back like the first one, so that finally
        // can run before it goes further.
        try {
            out = run(tryEnd, catchEnd);
        } catch (ScriptThrow& t) {
            thrown = true;
            exception = t.value;
        }
    }
    if (hasFinally) {
        f_.scope = savedScope;
        // A return in the try or catch body has already stored its value. It is put back once
        // finally has ended normally, so the pending return still delivers it.
        Value savedReturn = returnValue_;
        Outcome fin = run(catchEnd, finallyEnd);
        if (fin.flow != Flow::Normal) return fin;  // a return or branch in finally wins
        returnValue_ = savedReturn;
    }
    // The exception goes on to an outer try just now, after finally has run. A finally that itself
    // returned or jumped has left above and thereby dropped it.
    if (thrown) throw ScriptThrow{exception};
    // The caller's pc still points at the start of the try body, so a normal end is reported as a
    // jump past the whole statement. Reporting Normal would make the caller run the three bodies
    // again in a row.
    if (out.flow == Flow::Normal) return Outcome{Flow::Jump, finallyEnd};
    return out;
}

void Interpreter::defineFunction(std::size_t payload, std::size_t payloadEnd, bool v2, std::size_t& next,
                                 std::size_t end) {
    Vm& vm = vm_;
    Payload in(f_.code->bytes, payload, payloadEnd);
    auto def = std::make_shared<ScriptFunction::Definition>();
    // Shares the code instead of copying the body, so a function that outlives its defining script
    // keeps the bytes alive.
    def->code = f_.code;
    def->name = Str(in.str());
    def->isFunction2 = v2;
    std::size_t count = in.u16();
    if (v2) {
        def->registerCount = in.u8();
        def->flags = in.u16();
    }
    for (std::size_t i = 0; i < count && !in.atEnd(); ++i) {
        ScriptFunction::Param p;
        if (v2) p.reg = in.u8();
        p.name = Str(in.str());
        def->params.push_back(std::move(p));
    }
    // The body's size is the last field of the header and is not part of the action's own length.
    // The body begins where the payload ends and is cut to the enclosing block.
    std::size_t size = in.u16();
    def->start = payloadEnd;
    def->end = std::min(payloadEnd + size, end);
    // Constant indices in the body refer to the pool in force at this point. Keeping it lets the
    // function be called later from code with another pool.
    def->constantPool = f_.pool;
    next = def->end;

    // The current scope becomes the closure, and the current target, which tellTarget may have
    // changed, becomes the timeline the body runs on.
    auto* fn = vm.heap().make<ScriptFunction>(vm.realm().functionProto, def, f_.scope, f_.target);
    Object* proto = vm.newObject();
    // Function and prototype refer to each other, so that an object made with `new` can find its
    // constructor. Both links are hidden from for..in.
    proto->define("constructor", Value(fn), prop::kDontEnum);
    fn->define("prototype", Value(proto), prop::kDontEnum | prop::kDontDelete);
    // An anonymous function is an expression whose value goes on the stack; a named one is a
    // statement that defines a variable and pushes nothing.
    if (def->name.isEmpty()) push(Value(fn));
    else defineLocal(def->name, Value(fn));
}

// ---- calls --------------------------------------------------------------------

void Interpreter::callFunction(const Value& fn, const Value& thisValue, Object* baseProto, std::size_t argc) {
    std::vector<Value> args;
    args.reserve(std::min<std::size_t>(argc, 256));
    for (std::size_t i = 0; i < argc && vm_.stack.size() > f_.stackBase; ++i) args.push_back(pop());
    Object* fo = fn.objectOrNull();
    if (!fo || !fo->asFunction()) {
        push(Value());
        return;
    }
    CallInfo info;
    info.thisValue = thisValue;
    // This is a view of the local vector, which has to stay unchanged until invoke returns.
    info.args = args;
    // Without a known place where the function was found, super starts at the prototype of `this`.
    info.baseProto = baseProto ? baseProto : (thisValue.isObject() ? thisValue.asObject()->proto() : nullptr);
    info.caller = f_.callee;
    push(vm_.invoke(fo->asFunction(), info));
}

void Interpreter::callMethodAction() {
    Vm& vm = vm_;
    Value nameValue = pop();
    Value objValue = pop();
    std::size_t argc = popCount();
    Str name = nameValue.isUndefined() ? Str() : vm.toString(nameValue);

    if (auto* sup = dynamic_cast<SuperObject*>(objValue.objectOrNull())) {
        if (name.isEmpty()) {
            callSuperConstructor(*sup, argc);
            return;
        }
        // The search starts above the current class but passes the real `this` along for the
        // lookup. The object that holds the method becomes the new base, so a super call inside
        // that method continues from there and not from the same place again.
        Object* holder = nullptr;
        Value fn;
        for (Object* o = sup->proto(); o && !holder; o = o->proto())
            if (o->getOwn(vm, name.view(), sup->thisObj, fn)) holder = o;
        callFunction(fn, Value(sup->thisObj), holder, argc);
        return;
    }
    if (name.isEmpty()) {
        // An empty method name calls the object itself.
        callFunction(objValue, Value(), nullptr, argc);
        return;
    }
    // A primitive such as a string is wrapped so that its methods can be found, and the wrapper
    // then serves as `this`.
    Object* obj = objValue.isObject() ? objValue.asObject() : vm.toObject(objValue);
    if (!obj) {
        // Nothing can be called on undefined or null, but the arguments are still taken off and
        // one undefined is pushed, as a real call would do.
        for (std::size_t i = 0; i < argc; ++i) pop();
        push(Value());
        return;
    }
    Value fn;
    Object* holder = vm.findMethod(obj, name.view(), fn);
    if (!holder) fn = vm.get(obj, name.view());  // __resolve
    // A method of the object itself counts as found on its prototype (for super).
    callFunction(fn, Value(obj), holder == obj ? obj->proto() : holder, argc);
}

// ---- variables ----------------------------------------------------------------

bool Interpreter::splitVariablePath(std::string_view name, std::string_view& path, std::string_view& var) const {
    // The variable is what follows the last ':' or '.'; the path before it names the object.
    std::size_t cut = name.find_last_of(":.");
    // "a.b.c" splits into "a.b" and "c", "/clip:x" into "/clip" and "x", and ":x" into an empty
    // path and "x". A name with slashes but neither ':' nor '.' is not split; getVariable treats
    // it as a clip path.
    if (cut == std::string_view::npos) return false;
    path = name.substr(0, cut);
    var = name.substr(cut + 1);
    return true;
}

// Three forms of name are told apart: a path with a variable at its end, a slash path that names a
// clip, and a plain name that goes to lookupName.
Value Interpreter::getVariable(std::string_view name) {
    std::string_view path, var;
    if (splitVariablePath(name, path, var)) {
        if (path.empty() || path[0] == '/') {
            // An empty path or one from the root does not depend on the scope chain, so it is
            // resolved once.
            Object* target = resolveVariableTarget(path);
            return target ? vm_.get(target, var) : Value();
        }
        // A relative path is tried from each object of the scope chain: the first
        // one whose path leads to an object holding the variable answers.
        Object* first = nullptr;
        for (Scope* s = f_.scope; s; s = s->parent) {
            if (!s->object) continue;
            Object* target = walkPath(s->object, path, true);
            if (!target) continue;
            if (vm_.has(target, var)) return vm_.get(target, var);
            if (!first) first = target;
        }
        // The path led somewhere but no object had the variable; the first object reached still
        // gets the plain read.
        return first ? vm_.get(first, var) : Value();
    }
    if (name.find('/') != std::string_view::npos) {
        Object* clip = resolvePathTarget(name);
        return clip ? Value(clip) : Value();
    }
    return lookupName(name);
}

void Interpreter::setVariable(std::string_view name, const Value& value) {
    std::string_view path, var;
    if (splitVariablePath(name, path, var)) {
        // A path that leads to no object drops the assignment without an error.
        if (Object* target = resolveVariableTarget(path)) vm_.set(target, vm_.makeString(std::string(var)), value);
        return;
    }
    setName(name, value);
}

// The order is _levelN, the scope chain from the inside out, then _global and `this`, and last
// undefined. Because the two keywords come after the chain, a variable of the same name hides
// them, while a level name cannot be hidden.
Value Interpreter::lookupName(std::string_view name, Value* thisOut) {
    Vm& vm = vm_;
    if (int n = levelNumber(vm, name); n >= 0) {
        Object* level = vm.host().level(n);
        return level ? Value(level) : Value();
    }
    for (Scope* s = f_.scope; s; s = s->parent) {
        Object* o = scopeObject(s);
        if (!o) continue;
        // In place of a removed clip the root lends its variables, not its
        // timeline properties (_root, _parent, _x...).
        if (o != s->object && !name.empty() && name[0] == '_') continue;
        Value out;
        if (vm.lookup(o, name, out)) {
            // A function found on a with object, a clip or the global object is called with that
            // object as `this`. One found among the locals of a function gets none.
            if (thisOut && s->kind != ScopeKind::Local) *thisOut = Value(o);
            return out;
        }
    }
    // A variable named _global shadows the global object.
    if (f_.version >= 6 && nameIs(vm, name, "_global")) return Value(vm.global());
    // `this` is a local of functions; where there is none (timeline code, or a
    // DefineFunction2 that keeps `this` in a register) it is the timeline.
    if (nameIs(vm, name, "this") && (f_.version >= 6 || !f_.callee)) {
        Object* clip = timeline();
        return clip ? Value(clip) : Value();
    }
    return Value();
}

// Assigns to the innermost scope that has the name. A Target or Global link takes it whether it
// has the name or not, so `x = 5` in a function without a local x creates x on the timeline and
// not in the function.
void Interpreter::setName(std::string_view name, const Value& value, bool ownOnly) {
    Vm& vm = vm_;
    Str key = vm.makeString(std::string(name));
    for (Scope* s = f_.scope; s; s = s->parent) {
        Object* o = scopeObject(s);
        if (!o) continue;
        if (s->kind == ScopeKind::Target || s->kind == ScopeKind::Global ||
            (ownOnly ? o->hasOwn(vm, name) : vm.has(o, name))) {
            vm.set(o, key, value);
            return;
        }
    }
}

// With links are passed over, so `var y` inside with(o) in a function becomes a local of the
// function and not a property of o.
Scope* Interpreter::localScope() {
    for (Scope* s = f_.scope; s; s = s->parent)
        if ((s->kind == ScopeKind::Local || s->kind == ScopeKind::Target) && s->object) return s;
    return nullptr;
}

void Interpreter::defineLocal(Str name, const Value& value) {
    Scope* s = localScope();
    if (!s) return;
    // Outside functions `var x` is an assignment: inside with(o) it writes o.x
    // when o itself has an x (one it inherits does not count).
    if (s->kind == ScopeKind::Target) {
        setName(name.view(), value, true);
        return;
    }
    vm_.set(s->object, std::move(name), value);
}

// ---- targets ------------------------------------------------------------------

Object* Interpreter::timeline() const {
    if (targetLost_) return nullptr;
    if (f_.target && !f_.target->isRemovedClip()) return f_.target;
    if (f_.baseTarget && !f_.baseTarget->isRemovedClip()) return f_.baseTarget;
    if (!f_.target && !f_.baseTarget) return nullptr;
    return vm_.host().level(0);
}

// A script may go on running, or a closure be called, after its clip was removed. Its Target link
// then answers with what timeline() gives; other links give their own object.
Object* Interpreter::scopeObject(const Scope* s) const {
    if (s->kind == ScopeKind::Target && s->object && s->object->isRemovedClip()) return timeline();
    return s->object;
}

// An object is returned as it is, clip or not. Other values are read as a path, and an empty text
// means the current timeline.
Object* Interpreter::clipOf(const Value& v) {
    if (Object* o = v.objectOrNull()) return o;
    Str path = vm_.toString(v);
    if (path.isEmpty()) return timeline();
    return resolvePathTarget(path.view());
}

Object* Interpreter::walkPath(Object* start, std::string_view path, bool thisName) {
    // Names are separated by '/', ':' and '.', but after the first '/' a dot belongs to the
    // name. ':' at the start of a name is skipped, one separator may end the path, and ".."
    // (a whole name) is the parent. Anything else that leaves a name empty names nothing.
    Vm& vm = vm_;
    Object* base = f_.target ? f_.target : f_.baseTarget;  // paths start at the clip itself
    const std::size_t n = path.size();
    Object* cur = start;
    std::size_t i = 0;
    bool slash = false;
    if (n > 0 && path[0] == '/') {
        // A leading '/' starts at the root of the current clip's level, whatever `start` is, with
        // level 0 as the fallback. "/" alone names that root.
        cur = base ? vm.get(base, "_root").objectOrNull() : vm.host().level(0);
        if (!cur) cur = vm.host().level(0);
        i = 1;
        slash = true;
        if (i == n) return cur;
    }
    auto separator = [&](char c) { return c == '/' || c == ':' || (c == '.' && !slash); };
    bool first = i == 0;
    while (i < n && cur) {
        while (i < n && path[i] == ':') ++i;
        if (i == n) return nullptr;
        // Parent steps must be whole names: "../a" goes up and then to a, while "..a" names
        // nothing.
        if (path.compare(i, 2, "..") == 0) {
            if (i + 2 < n && path[i + 2] != '/' && path[i + 2] != ':') return nullptr;
            cur = vm.get(cur, "_parent").objectOrNull();
            i += 2;
        } else {
            std::size_t j = i;
            while (j < n && !separator(path[j])) ++j;
            if (j == i) return nullptr;
            std::string_view seg = path.substr(i, j - i);
            i = j;
            Value next;
            // Children of a clip come before its variables, so a child named like a variable wins.
            // After that come _levelN, `this` where it is allowed as the first name, ordinary
            // properties, and _global as the first name from version 6 on.
            if (Object* child = cur->isDisplayObject() ? cur->childByName(vm, seg) : nullptr) next = Value(child);
            else if (int level = levelNumber(vm, seg); level >= 0) next = Value(vm.host().level(level));
            else if (first && thisName && nameIs(vm, seg, "this")) next = lookupName(seg);
            else if (!vm.lookup(cur, seg, next) && first && f_.version >= 6 && nameIs(vm, seg, "_global"))
                next = Value(vm.global());
            // A name that leads to a number, a string or nothing makes cur null, which ends the
            // loop and gives null for the whole path.
            cur = next.objectOrNull();
        }
        first = false;
        if (i == n || i + 1 == n) break;  // one separator may end the path
        // From here on dots are part of the name: "a/b.c" goes to a and then to a child called
        // "b.c", while "a.b.c" takes three steps.
        if (path[i] == '/') slash = true;
        ++i;
    }
    return cur;
}

// Used where a clip is wanted: the current target is tried first and the scope chain after it. A
// path from the root is not repeated for the scopes, since its start would be the same each time.
Object* Interpreter::resolvePathTarget(std::string_view path) {
    Object* base = f_.target ? f_.target : f_.baseTarget;  // paths start at the clip itself
    if (path.empty()) return base;
    if (Object* o = walkPath(base, path)) return o;
    if (path[0] == '/') return nullptr;
    // A relative path may start at any object of the scope chain: the first one
    // from which the whole path leads to an object wins.
    for (Scope* s = f_.scope; s; s = s->parent)
        if (s->object && s->object != base)
            if (Object* o = walkPath(s->object, path)) return o;
    return nullptr;
}

// Used for the object part of a variable path. Unlike resolvePathTarget it goes straight through
// the scope chain from the inside out, so a local object named `a` comes before a clip `a` on the
// timeline, and the path may begin with `this`.
Object* Interpreter::resolveVariableTarget(std::string_view path) {
    Object* base = f_.target ? f_.target : f_.baseTarget;  // paths start at the clip itself
    if (path.empty()) return base;
    if (path[0] == '/') return walkPath(base, path, true);
    for (Scope* s = f_.scope; s; s = s->parent)
        if (s->object)
            if (Object* o = walkPath(s->object, path, true)) return o;
    return nullptr;
}

// Builds a throwaway frame with empty code around `base`, so that callers outside a running script
// get the same path rules. Nothing is executed and the frame does not enter vm.frames.
Object* Vm::resolveTarget(Object* base, std::string_view path) {
    Frame f;
    f.code = std::make_shared<CodeBlock>();
    f.version = swfVersion();
    f.target = f.baseTarget = base;
    f.thisValue = Value(base);
    Scope* g = heap_.make<Scope>(ScopeKind::Global, realm_->global, nullptr);
    f.scope = heap_.make<Scope>(ScopeKind::Target, base, g);
    return Interpreter(*this, f).resolvePathTarget(path);
}

// A null result is passed on to setTarget, which records it as a lost target.
Object* Interpreter::resolveTellTarget(std::string_view path) {
    if (Object* clip = resolvePathTarget(path)) return clip;
    // tellTarget of a missing clip acts on the root of the timeline instead; a
    // removed clip has no root, and then the actions act on nothing.
    Object* root = f_.baseTarget ? vm_.get(f_.baseTarget, "_root").objectOrNull() : nullptr;
    return root;
}

// A null clip must be told apart from having no target, because timeline() would otherwise fall
// back to the base clip and the actions would hit the wrong one. The scope link is replaced by a
// new one and not changed in place, since functions defined earlier may have captured the old
// link.
void Interpreter::setTarget(Object* clip) {
    targetLost_ = clip == nullptr && f_.baseTarget != nullptr;
    f_.target = clip;
    // The timeline link of the scope chain follows tellTarget.
    if (f_.scope && f_.scope->kind == ScopeKind::Target && clip)
        f_.scope = vm_.heap().make<Scope>(ScopeKind::Target, clip, f_.scope->parent);
}

void Interpreter::gotoFrame2(const Value& frame, bool play, int bias) {
    Vm& vm = vm_;
    Object* clip = timeline();
    auto gotoNumber = [&](std::int32_t zeroBased) {
        // Added as unsigned so that overflow wraps instead of being undefined. Frame 5 with a bias
        // of 10 is 4 counted from 0 and goes to 14.
        vm.host().gotoFrame(clip, std::int32_t(std::uint32_t(zeroBased) + std::uint32_t(bias)), play);
    };
    if (frame.isNumber()) {
        // A whole number is settled here and is not tried as a label, even when there is no clip.
        // A number such as 2.5 gives nothing and falls through to the text form.
        if (auto f = zeroBasedFrame(frame.asNumber())) {
            if (clip) gotoNumber(*f);
            return;
        }
    }
    // Anything else goes by its text ("clip:frame" names another clip): a label, else the
    // text of a whole number. A fraction, a boolean or undefined names no frame.
    const Str str = frame.isString() ? frame.asString() : vm.toString(frame);
    std::string_view text = str.view();
    if (auto colon = text.rfind(':'); colon != std::string_view::npos) {
        clip = resolvePathTarget(text.substr(0, colon));
        text = text.substr(colon + 1);
    }
    // For text the label comes first, so a frame labelled "3" wins over the third frame. Just when
    // no such label exists is the text read as a number.
    if (!clip || vm.host().gotoLabel(clip, text, play)) return;
    if (auto f = zeroBasedFrame(text)) gotoNumber(*f);
}

}  // namespace tintara::movie::avm1
