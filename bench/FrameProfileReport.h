#pragma once
// Prints where the profiled frames went, section by section, the most expensive first; the benchmarks
// that profile a stretch of frames share it so their tables read alike.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/FrameProfile.h"

namespace bench {

/// Frame phases and hooks contain the sections timed inside them, so only the innermost sections add up
/// to the frame; sections below `shownShare` of that sum are folded into one line.
inline void PrintFrameProfile(const char* title, const std::vector<engine::FrameProfile::Section>& sections,
                              uint64_t profiledFrames, double shownShare) {
    if (profiledFrames == 0) return;
    const double frames = static_cast<double>(profiledFrames);
    double total = 0.0;
    for (const auto& s : sections) {
        if (s.group.rfind("hook ", 0) != 0 && s.group != "frame") total += s.ms;
    }
    std::printf("\n%s, mean of %.0f profiled frames (ms per frame):\n", title, frames);
    double rest = 0.0;
    for (const auto& s : sections) {
        const double perFrame = s.ms / frames;
        if (s.ms < shownShare * total) {
            rest += perFrame;
            continue;
        }
        std::printf("  %8.3f  %-22s %-48s %8.1f calls\n", perFrame, s.group.c_str(), s.name.c_str(),
                    static_cast<double>(s.calls) / frames);
    }
    std::printf("  %8.3f  (each of the rest below %.1f%%)\n", rest, 100.0 * shownShare);
}

}  // namespace bench
