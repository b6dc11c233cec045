/*
 * Reads real time from the system clock; System() shares one instance, built on first use.
 */
#include "engine/core/WallClock.h"

namespace engine {

WallClock::TimePoint WallClock::Now() const {
    return std::chrono::system_clock::now();
}

const WallClock& WallClock::System() {
    static const WallClock clock;
    return clock;
}

}  // namespace engine
