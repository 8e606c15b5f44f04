#pragma once

// Where Date and getTimer learn the time and the time zone. The program uses the real
// clock and zone; swfplay and tests install a fixed one, so that every place that
// needs the time or the local offset asks this single service.

#include <memory>

namespace tintara::movie::avm1 {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual double nowUtcMs() const = 0;
    // Local time minus UTC at the given UTC instant, in milliseconds (daylight saving
    // included).
    virtual double localOffsetMs(double utcMs) const = 0;
};

// The machine's clock and time zone.
class SystemClock : public Clock {
public:
    double nowUtcMs() const override;
    double localOffsetMs(double utcMs) const override;
};

// A clock that stands still at one instant in one zone without daylight saving.
class FixedClock : public Clock {
public:
    FixedClock(double utcMs, double offsetMs) : utcMs_(utcMs), offsetMs_(offsetMs) {}
    double nowUtcMs() const override { return utcMs_; }
    double localOffsetMs(double) const override { return offsetMs_; }

private:
    double utcMs_;
    double offsetMs_;
};

// The clock in use (a SystemClock until one is installed). Installing null restores
// the system clock.
std::shared_ptr<const Clock> currentClock();
void installClock(std::shared_ptr<const Clock> clock);

}  // namespace tintara::movie::avm1
