/*
 * Forwards static calls to the PhysicsWorld method of the same name and holds no state of its own.
 * Queries see colliders where the last sync put them, so an object moved since then is still found
 * at its old place until SyncTransforms or the next fixed step.
 */
#pragma once
// Collision queries on the current scene's PhysicsWorld, for game code that has no scene at hand.
// Each call asserts that an Engine with a loaded scene exists.
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
  public:
    /// The loaded scene's world (created on first use).
    static PhysicsWorld& World();

    // The direction need not be unit length. A near-zero direction or a negative distance returns
    // false, and a miss leaves hit as it was. Of equally near colliders the one created first
    // wins.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kQueryMaxDistance,
                        uint32_t layerMask = Layers::kAllMask,
                        TriggerQuery triggers = TriggerQuery::UseGlobal) {
        return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    // Sorted by distance, then by creation order.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                              float maxDistance = kQueryMaxDistance,
                                              uint32_t layerMask = Layers::kAllMask,
                                              TriggerQuery triggers = TriggerQuery::UseGlobal) {
        return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    }
    // Colliders the sphere already overlaps at the origin are skipped, so the hit is the first one
    // beyond them. A maxDistance of 0 returns false.
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = kQueryMaxDistance, uint32_t layerMask = Layers::kAllMask,
                           TriggerQuery triggers = TriggerQuery::UseGlobal) {
        return World().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
    }
    // Unlike SphereCast, this also lists what the sphere overlaps at the start: those come first,
    // at distance 0, with the origin as point and the normal against the direction.
    static std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                 float maxDistance = kQueryMaxDistance,
                                                 uint32_t layerMask = Layers::kAllMask,
                                                 TriggerQuery triggers = TriggerQuery::UseGlobal) {
        return World().SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
    }
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                                uint32_t layerMask = Layers::kAllMask,
                                                TriggerQuery triggers = TriggerQuery::UseGlobal) {
        return World().OverlapSphere(center, radius, layerMask, triggers);
    }
    // Half extents of (1, 1, 1) cover a box 2 units wide. Results come in creation order.
    static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = IdentityQuat(),
                                             uint32_t layerMask = Layers::kAllMask,
                                             TriggerQuery triggers = TriggerQuery::UseGlobal) {
        return World().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
    }
    // Call this after moving objects when a query has to see them before the next fixed step. It
    // walks all collider slots, so once after a batch of moves is cheaper than once per move.
    static void SyncTransforms() { World().SyncTransforms(); }
};

}  // namespace engine
