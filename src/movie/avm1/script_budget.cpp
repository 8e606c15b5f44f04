/*
 * Meters scripts against one window of actions, runs and time, which beginRun restarts unless a
 * FrameScope holds it open. Passing a limit disables the scripts and throws ScriptAbort.
 */
#include "movie/avm1/script_budget.h"

#include "movie/avm1/heap.h"

namespace tintara::movie::avm1 {

ScriptBudget::FrameScope::FrameScope(ScriptBudget& budget) : budget_(budget), saved_(budget.window_) {
    budget_.window_ = Window{};
    budget_.window_.frame = true;
    budget_.window_.start = Clock::now();
}

void ScriptBudget::reset(const Limits& limits) {
    limits_ = limits;
    disabled_ = false;
    window_.actions = 0;
    window_.runs = 0;
    window_.start = Clock::now();
}

void ScriptBudget::beginRun() {
    running_ = true;
    if (disabled_) return;
    work_ = 0;
    Clock::time_point now = Clock::now();
    // Outside a FrameScope each run starts from zero; inside one the counts add up over its runs.
    if (!window_.frame) {
        window_.actions = 0;
        window_.runs = 0;
        window_.start = now;
    }
    if (++window_.runs > limits_.maxRuns) stop("the frame started too many scripts");
    checkClock(now);
}

void ScriptBudget::chargeAction() {
    if (disabled_) throw ScriptAbort{kDisabled};
    if (++window_.actions > limits_.maxActions) stop("the scripts ran too many actions");
    // The mask is zero on every 4096th action, which keeps clock reads rare.
    if ((window_.actions & 0xFFF) == 0) checkClock(Clock::now());
}

void ScriptBudget::chargeWork(std::size_t bytes) {
    // About a millisecond of copying or converting text.
    constexpr std::size_t kWorkPerClockRead = 1u << 20;
    work_ += bytes;
    if (work_ >= kWorkPerClockRead && running_) checkClock(Clock::now());
}

void ScriptBudget::checkClock(Clock::time_point now) {
    work_ = 0;
    if (now - window_.start > limits_.timeout) stop("the scripts ran too long");
}

void ScriptBudget::stop(const char* reason) {
    // Set before the throw, so that later actions are refused even after the exception is caught.
    disabled_ = true;
    throw ScriptAbort{reason};
}

}  // namespace tintara::movie::avm1
