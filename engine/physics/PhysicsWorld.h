#pragma once
// The scene's collision world (reach it with scene.Service<PhysicsWorld>()). Each fixed step, after the
// components' FixedUpdate, it moves the Rigidbodies, brings every active collider to its object's
// transform, works out which pairs touch a trigger and delivers the changes:
//   - all exits of the step first, then all enters;
//   - within each, pairs in order of (lower, higher) collider creation sequence;
//   - for each pair, every active and enabled component of the lower collider's object hears about the
//     higher collider, then every one on the higher collider's object hears about the lower.
// A collider disabled or deactivated inside a trigger exits at the next fixed step; one destroyed exits
// at the next fixed step if that comes before the end of the frame, otherwise when it is removed at the
// end of the frame (so no callback ever sees a freed collider). Colliders on the same object never pair.
// Queries see colliders as they were at the last fixed step, plus those added since (SyncTransforms
// catches up on moves made after the step).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
struct WorldShape;

class PhysicsWorld final : public SceneService {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    /// What TriggerQuery::UseGlobal means.
    bool queriesHitTriggers = true;

    /// Rigidbodies rest on a horizontal plane at this height (their lowest collider point, or their
    /// pivot without colliders). No plane by default.
    void SetGroundPlane(float height) { _ground = height; }
    void ClearGroundPlane() { _ground.reset(); }
    std::optional<float> groundPlane() const { return _ground; }

    void FixedStep() override;
    /// Brings colliders to their objects' current transforms without a step (no trigger callbacks).
    void SyncTransforms();

    /// Closest collider the ray enters within maxDistance; a ray starting inside a collider ignores it.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kQueryMaxDistance,
                 uint32_t layerMask = Layers::kAllMask,
                 TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    /// Closest collider the ray enters that `accept` also takes: the first of RaycastAll's hits that
    /// `accept` takes, found without gathering the rest (a shot fired through a horde would otherwise
    /// list and sort hundreds of zombies to keep one). `accept` must answer the same for a collider
    /// however often it is asked.
    bool RaycastFirst(Vec3 origin, Vec3 direction, RaycastHit& hit,
                      const std::function<bool(const Collider&)>& accept,
                      float maxDistance = kQueryMaxDistance, uint32_t layerMask = Layers::kAllMask,
                      TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    /// Every collider the ray enters, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kQueryMaxDistance,
                                       uint32_t layerMask = Layers::kAllMask,
                                       TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    /// Closest collider a sphere swept from origin along direction touches; colliders the sphere already
    /// overlaps at the origin are ignored.
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                    float maxDistance = kQueryMaxDistance, uint32_t layerMask = Layers::kAllMask,
                    TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    /// Every collider the swept sphere touches, nearest first; those overlapped at the origin come first
    /// with distance 0, point = origin and normal = -direction (so a sweep of length 0 is an overlap test).
    std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                          float maxDistance = kQueryMaxDistance,
                                          uint32_t layerMask = Layers::kAllMask,
                                          TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    /// Colliders touching the sphere, in creation order. Pointers are valid until the end of the frame.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = Layers::kAllMask,
                                         TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    /// Colliders touching the oriented box, in creation order. Pointers are valid until the end of the frame.
    std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = IdentityQuat(),
                                      uint32_t layerMask = Layers::kAllMask,
                                      TriggerQuery triggers = TriggerQuery::UseGlobal) const;

    size_t colliderCount() const;
    /// Pairs touching a trigger as of the last fixed step.
    size_t triggerContactCount() const;

  private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    /// The collider is going away: its remaining trigger pairs exit now (when `deliver`) and are dropped.
    void Forget(Collider& collider, bool deliver);
    /// The collider's trigger flag or shape changed (it tells rather than being asked every step).
    void FlagsChanged(Collider& collider);
    void ShapeChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Integrate(float dt);
    bool Hits(const Collider& collider, uint32_t layerMask, TriggerQuery triggers) const;
    std::vector<Collider*> OverlapShape(const WorldShape& shape, uint32_t layerMask,
                                        TriggerQuery triggers) const;

    std::unique_ptr<Impl> _impl;
    std::optional<float> _ground;
};

}  // namespace engine
