#pragma once
// Scenes load off the game thread, so how many frames a load takes depends on how busy the machine is:
// a wait for one is bounded by wall time, generous enough for a loaded sanitizer run, not by a count of
// frames that a fast menu can burn through before the worker has finished baking.
#include <chrono>
#include <functional>

#include "engine/core/Engine.h"

namespace testing_support {

/// Ticks `frame` seconds at a time until `done` holds; false when it still does not after `limit`.
inline bool TickUntil(engine::Engine& engine, float frame, const std::function<bool()>& done,
                      std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine.Tick(frame);
    }
    return true;
}

}  // namespace testing_support
