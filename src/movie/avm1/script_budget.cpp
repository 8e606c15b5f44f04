#include "movie/avm1/script_budget.h"

#include <utility>

#include "movie/avm1/heap.h"
#include "movie/swf/limits.h"

namespace tintara::movie::avm1 {

ScriptBudget::FrameScope::FrameScope(ScriptBudget& budget) : budget_(budget), saved_(budget.frame_) {
    budget_.frame_ = FrameState{};
    budget_.frame_.active = true;
    budget_.frame_.start = Clock::now();
}

void ScriptBudget::beginRun() {
    run_.actions = 0;
    run_.start = Clock::now();
    running_ = true;
    if (!frame_.active) return;
    if (frame_.spent) spendFrame(frame_.reason);
    if (++frame_.runs > limits::kMaxScriptRunsPerFrame) spendFrame("the frame started too many scripts");
    checkClock(run_.start);
}

void ScriptBudget::chargeAction() {
    if (++run_.actions > limits::kMaxActionsPerRun) throw ScriptAbort{"the script ran too many actions"};
    if (frame_.active) {
        if (frame_.spent) spendFrame(frame_.reason);
        if (++frame_.actions > limits::kMaxActionsPerFrame) spendFrame("the frame's scripts ran too many actions");
    }
    if ((run_.actions & 0xFFF) == 0) checkClock(Clock::now());
}

void ScriptBudget::chargeWork(std::size_t bytes) {
    // About a millisecond of copying or converting text.
    constexpr std::size_t kWorkPerClockRead = 1u << 20;
    work_ += bytes;
    if (work_ >= kWorkPerClockRead && running_) checkClock(Clock::now());
}

void ScriptBudget::checkClock(Clock::time_point now) {
    work_ = 0;
    if (now - run_.start > std::chrono::milliseconds(limits::kScriptWallClockMs))
        throw ScriptAbort{"the script ran too long"};
    if (frame_.active && now - frame_.start > std::chrono::milliseconds(limits::kFrameScriptWallClockMs))
        spendFrame("the frame's scripts ran too long");
}

void ScriptBudget::spendFrame(const char* reason) {
    frame_.spent = true;
    frame_.reason = reason;
    throw ScriptAbort{reason};
}

bool ScriptBudget::tellHost() { return !frame_.spent || !std::exchange(frame_.told, true); }

}  // namespace tintara::movie::avm1
