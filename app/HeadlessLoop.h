#pragma once
// Runs the Engine without a window: a fixed frame time, as fast as the machine can, and collects the
// numbers of the run report.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace hordeway {

struct LoopStats {
    uint64_t frames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    double frameMsP50 = 0.0;
    double frameMsP95 = 0.0;
};

/// Sorts `frameMs` and reads its median and 95th percentile (both 0 when it is empty).
void SortedPercentiles(std::vector<double>& frameMs, double& p50, double& p95);

class HeadlessLoop {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    /// Ticks until `maxFrames` frames ran (0: until `shouldStop` says so).
    template <class StopFn>
    LoopStats Run(engine::Engine& engine, uint64_t maxFrames, StopFn shouldStop);

  private:
    static LoopStats Summarise(std::vector<double>& frameMs, uint64_t frames, double sim, double wall);
};

}  // namespace hordeway

#include "app/HeadlessLoop.inl"
