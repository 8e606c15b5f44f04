/*
 * Reads the machine's UTC time and zone offset, and keeps the one clock shared by the whole
 * process. Both functions that touch the shared pointer hold the mutex, and a reader leaves with
 * its own reference, so replacing the clock never destroys one still in use.
 */
#include "movie/avm1/builtins/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace tintara::movie::avm1 {

double SystemClock::nowUtcMs() const {
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

double SystemClock::localOffsetMs(double utcMs) const {
    // NaN would pass the range test below, as both comparisons are false for it, and it cannot be
    // converted to time_t.
    if (!std::isfinite(utcMs)) return 0;
    // Outside time_t's comfortable range the zone's rules mean little; use today's.
    double seconds = std::floor(utcMs / 1000);
    if (seconds < -1e11 || seconds > 1e11) seconds = std::floor(nowUtcMs() / 1000);
    std::time_t t = std::time_t(seconds);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
    std::tm utc{};
    gmtime_s(&utc, &t);
    // mktime reads both structures as local time, so they need the same daylight flag or the
    // summer hour would cancel out. In a UTC+1 zone in summer, noon UTC compares 14:00 with 12:00
    // and gives 7200000.
    utc.tm_isdst = local.tm_isdst;
    return std::difftime(std::mktime(&local), std::mktime(&utc)) * 1000.0;
#else
    localtime_r(&t, &local);
    return double(local.tm_gmtoff) * 1000.0;
#endif
}

namespace {
std::mutex gClockMutex;
std::shared_ptr<const Clock> gClock;
}  // namespace

std::shared_ptr<const Clock> currentClock() {
    static const auto kSystem = std::make_shared<const SystemClock>();
    std::lock_guard lock(gClockMutex);
    return gClock ? gClock : kSystem;
}

void installClock(std::shared_ptr<const Clock> clock) {
    std::lock_guard lock(gClockMutex);
    gClock = std::move(clock);
}

}  // namespace tintara::movie::avm1
