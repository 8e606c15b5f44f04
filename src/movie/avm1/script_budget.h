#pragma once

// What scripts may spend: each run entered from the host has its own action
// count and wall clock, and the runs of one frame share a frame budget, so
// that many runs (a goto that re-queues its own frame script, a thousand
// looping intervals) cannot hold a frame much longer than one runaway run.

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tintara::movie::avm1 {

class ScriptBudget {
    using Clock = std::chrono::steady_clock;
    struct RunState {
        std::uint64_t actions = 0;
        Clock::time_point start;
    };
    struct FrameState {
        bool active = false;
        bool spent = false;  // a frame limit stopped a run
        bool told = false;   // and the host heard of it
        const char* reason = "";
        std::uint64_t actions = 0;
        std::uint32_t runs = 0;
        Clock::time_point start;
    };

public:
    // Starts a run entered from the host. Throws ScriptAbort when the frame's
    // budget is already spent: the run does not start.
    void beginRun();
    void endRun() { running_ = false; }
    // Counts one action; throws ScriptAbort when the run's or the frame's budget is spent.
    void chargeAction();
    // Counts work of one action that grows with its operands (bytes of a string made
    // or scanned), so that the clock is read soon after a few huge operations and not
    // only every few thousand actions.
    void chargeWork(std::size_t bytes);
    // Whether the host is to hear of a stopped run: of every stopped run, but once
    // a frame's budget is spent only of the first run it stops.
    bool tellHost();

    // Brackets the scripting of one frame (or of one host call that runs scripts).
    // Scopes nest: an inner one (frames a modal dialog plays from a command handler)
    // has a budget of its own, and the outer one's is back when it ends. Outside any
    // scope a run has only its own budget.
    class FrameScope {
    public:
        explicit FrameScope(ScriptBudget& budget);
        ~FrameScope() { budget_.frame_ = saved_; }
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;

    private:
        ScriptBudget& budget_;
        FrameState saved_;
    };

private:
    [[noreturn]] void spendFrame(const char* reason);
    void checkClock(Clock::time_point now);

    RunState run_;
    FrameState frame_;
    std::size_t work_ = 0;  // since the clock was last read
    bool running_ = false;
};

}  // namespace tintara::movie::avm1
