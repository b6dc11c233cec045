#pragma once
// The device's calendar clock (real date and time, running whether or not the game does), behind an
// interface so that anything measuring real elapsed time can be handed a clock a test sets by hand.
#include <chrono>

namespace engine {

class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~WallClock() = default;
    /// The current instant (the system clock unless overridden).
    virtual TimePoint Now() const;

    /// The system clock; lives for the whole process.
    static const WallClock& System();
};

}  // namespace engine
