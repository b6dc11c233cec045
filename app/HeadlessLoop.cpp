#include "app/HeadlessLoop.h"

#include <algorithm>
#include <cmath>

namespace hordeway {

LoopStats HeadlessLoop::Summarise(std::vector<double>& frameMs, uint64_t frames, double sim, double wall) {
    LoopStats s;
    s.frames = frames;
    s.simSeconds = sim;
    s.wallSeconds = wall;
    if (!frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        auto at = [&](double q) {
            const size_t i = static_cast<size_t>(std::floor(q * static_cast<double>(frameMs.size() - 1)));
            return frameMs[i];
        };
        s.frameMsP50 = at(0.50);
        s.frameMsP95 = at(0.95);
    }
    return s;
}

}  // namespace hordeway
