/*
 * Condenses the frame times a loop gathered into the median and 95th percentile of its statistics,
 * sorting the caller's vector in place.
 */
#include "app/HeadlessLoop.h"

#include <algorithm>
#include <cmath>

namespace hordeway {

void SortedPercentiles(std::vector<double>& frameMs, double& p50, double& p95) {
    p50 = p95 = 0.0;
    if (frameMs.empty()) return;
    std::sort(frameMs.begin(), frameMs.end());
    auto at = [&](double q) {
        // Rounds down to a real sample: with 10 frames, q = 0.95 gives floor(8.55), index 8.
        const size_t i = static_cast<size_t>(std::floor(q * static_cast<double>(frameMs.size() - 1)));
        return frameMs[i];
    };
    p50 = at(0.50);
    p95 = at(0.95);
}

LoopStats HeadlessLoop::Summarise(std::vector<double>& frameMs, uint64_t frames, double sim, double wall) {
    LoopStats s;
    s.frames = frames;
    s.simSeconds = sim;
    s.wallSeconds = wall;
    SortedPercentiles(frameMs, s.frameMsP50, s.frameMsP95);
    return s;
}

}  // namespace hordeway
