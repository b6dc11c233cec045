#pragma once
// Queries on the navigation of the loaded scene, for code that has no scene at hand. Without an Engine, a
// scene or a bake they find nothing.
#include "engine/nav/NavTypes.h"

namespace engine {

class NavMesh {
  public:
    /// The nearest walkable point within `maxDistance` of `position`.
    static bool SamplePosition(Vec3 position, float maxDistance, NavMeshHit& hit);
    /// Corner points of a walkable path from `from` to `to` (see NavMeshWorld::CalculatePath).
    static bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);
};

}  // namespace engine
