#pragma once
#include <chrono>

namespace hordeway {

template <class StopFn>
LoopStats HeadlessLoop::Run(engine::Engine& engine, uint64_t maxFrames, StopFn shouldStop) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> frameMs;
    frameMs.reserve(maxFrames ? maxFrames : 4096);
    const auto start = Clock::now();
    uint64_t frames = 0;
    while ((maxFrames == 0 || frames < maxFrames) && !shouldStop()) {
        const auto t0 = Clock::now();
        engine.Tick(kFrameTime);
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        ++frames;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return Summarise(frameMs, frames, engine.time().time, wall);
}

}  // namespace hordeway
