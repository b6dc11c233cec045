#pragma once
// Results and options shared by the collision queries.
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace engine {

class Collider;

/// Whether a query reports trigger colliders: as PhysicsWorld::queriesHitTriggers says, never, or always.
enum class TriggerQuery : uint8_t { UseGlobal, Ignore, Collide };

/// Queries without a length of their own look this far.
inline constexpr float kQueryMaxDistance = 1.0e5f;

/// One hit of a ray or sweep. `collider` is valid until the end of the frame; keep a Ref<Collider>
/// to hold on to it longer.
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace engine
