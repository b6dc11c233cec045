#pragma once
// The aim point of the hand-aimed gun, in screen pixels (origin bottom left, z = 0). The touch-control
// panel writes it; the gun and its aiming read it. A process-lifetime asset.
#include <cstdint>

#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"

struct TouchInput {
    engine::Vec3 startPosition{0.0f};
    engine::Vec3 currentPosition{0.0f};
};

/// The world point the main camera sees under `screenPoint` within maxDistance on `layers` (trigger
/// volumes ignored); false over empty sky or without a camera.
bool HitUnderScreenPoint(engine::Scene& scene, engine::Vec3 screenPoint, float maxDistance, uint32_t layers,
                         engine::Vec3& point);
