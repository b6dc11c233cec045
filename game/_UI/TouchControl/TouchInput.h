#pragma once
// The aim point of the hand-aimed gun, in screen pixels (origin bottom left, z = 0). The touch-control
// panel writes it; the gun and its aiming read it. A process-lifetime asset.
#include "engine/core/MathTypes.h"

struct TouchInput {
    engine::Vec3 startPosition{0.0f};
    engine::Vec3 currentPosition{0.0f};
};
