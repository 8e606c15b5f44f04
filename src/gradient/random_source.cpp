/*
 * Reseeds the engine from the clock's tick count, restarting the sequence next() draws from.
 */
#include "gradient/random_source.h"

#include <chrono>

namespace tintara::gradient {

void ClockRandomSource::seedFromClock() {
    engine_.seed(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace tintara::gradient
