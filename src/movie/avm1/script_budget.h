#pragma once

// What scripts may spend. The scripts of one frame (frame scripts, clip events,
// timers; or of one host call that runs scripts) share a clock: when they run
// longer than the movie's timeout the run is stopped and the movie's scripts
// stay disabled from then on, as when a user aborted a slow script in the
// original player. Counts of actions and runs are high backstops only (a clock
// that is read too seldom, a frame that re-queues its own script forever).

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "movie/swf/limits.h"

namespace tintara::movie::avm1 {

class ScriptBudget {
    using Clock = std::chrono::steady_clock;
    struct Window {
        bool frame = false;  // a FrameScope opened it (else it is one run's)
        std::uint64_t actions = 0;
        std::uint32_t runs = 0;
        Clock::time_point start;
    };

public:
    struct Limits {
        std::chrono::milliseconds timeout{limits::kDefaultScriptTimeoutMs};
        std::uint64_t maxActions = limits::kMaxActionsPerFrame;
        std::uint32_t maxRuns = limits::kMaxScriptRunsPerFrame;
    };

    // A new movie: scripts run again, under these limits.
    void reset(const Limits& limits);
    const Limits& limits() const { return limits_; }
    // A stop disabled the movie's scripts: no run starts any more, and a getter or
    // setter that host code reaches stops at its first action with this reason.
    bool disabled() const { return disabled_; }
    static constexpr const char* kDisabled = "the movie's scripts are disabled";

    // Starts a run entered from the host. Throws ScriptAbort when the frame's
    // time or runs are spent (the run does not start, the scripts are disabled).
    // Host code that only reads or writes properties still runs once they are.
    void beginRun();
    void endRun() { running_ = false; }
    // Counts one action; throws ScriptAbort when the budget is spent.
    void chargeAction();
    // Counts work of one action that grows with its operands (bytes of a string made
    // or scanned), so that the clock is read soon after a few huge operations and not
    // only every few thousand actions.
    void chargeWork(std::size_t bytes);

    // Brackets the scripting of one frame (or of one host call that runs scripts).
    // Scopes nest: an inner one (frames a modal dialog plays from a command handler)
    // has a clock of its own, and the outer one's is back when it ends. Outside any
    // scope each run has its own.
    class FrameScope {
    public:
        explicit FrameScope(ScriptBudget& budget);
        ~FrameScope() { budget_.window_ = saved_; }
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;

    private:
        ScriptBudget& budget_;
        Window saved_;
    };

private:
    [[noreturn]] void stop(const char* reason);
    void checkClock(Clock::time_point now);

    Limits limits_;
    Window window_;
    std::size_t work_ = 0;  // since the clock was last read
    bool running_ = false;
    bool disabled_ = false;
};

}  // namespace tintara::movie::avm1
