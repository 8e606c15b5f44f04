#pragma once

#include <cstdint>
#include <random>

namespace tintara::gradient {

// Where "Randomize" takes its numbers from: the program's source is seeded
// from the clock; a test gives a fixed sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    // A uniform number in [0, 1).
    virtual double next() = 0;
};

class ClockRandomSource : public RandomSource {
public:
    void seedFromClock() override;
    double next() override {
        // The top 53 bits as a fraction: never 1.
        return double(engine_() >> 11) * 0x1.0p-53;
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace tintara::gradient
