#pragma once
// A wall clock that stands still until the test moves it.
#include <chrono>

#include "engine/core/WallClock.h"

namespace testing_support {

class ManualClock : public engine::WallClock {
  public:
    explicit ManualClock(TimePoint start) : _now(start) {}
    TimePoint Now() const override { return _now; }
    void Set(TimePoint when) { _now = when; }
    void Advance(std::chrono::duration<double> by) {
        _now += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
    }

  private:
    TimePoint _now;
};

}  // namespace testing_support
