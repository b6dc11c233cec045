#pragma once
// The hitscan bullet: Load casts a ray along the bullet's forward, hands the pack to the first
// damageable on it, then ricochets at half damage to the nearest damageable not yet hit within
// kRicochetRadius of the last hit, RicochetCount times. A shot that meets only scenery marks the ground.
// The tracer (a LineRenderer polyline: muzzle, first hit, each ricochet) fades, its start following the
// muzzle, and the bullet's object is removed when the fade ends. A bullet whose rays both miss removes
// itself at once. Never reused.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Layers.h"
#include "engine/render/LineRenderer.h"
#include "game/Weapons/Projectiles/Projectile.h"
#include "game/Weapons/WeaponLooks.h"

class IDamageable;

class RaycastProjectile : public Projectile {
  public:
    static constexpr float kMaxDistance = 300.0f;
    static constexpr float kRicochetRadius = 5.0f;
    static constexpr float kRicochetSweep = 0.1f;
    /// The ground effect sits this far off the surface along its normal.
    static constexpr float kGroundEffectLift = 0.1f;

    /// What the bullet can hit: colliders on these layers tagged hittingTag with an IDamageable.
    uint32_t hittingLayer = engine::Layers::kAllMask;
    std::string hittingTag = "Damageable";
    /// Ground and scenery for misses: solid colliders on these layers, except damageables and the car.
    uint32_t groundLayer = engine::Layers::kAllMask;
    engine::Ref<engine::LineRenderer> trail;
    engine::Prefab bulletParticle;
    engine::Prefab impactParticles;
    engine::Prefab groundImpactParticle;
    TracerLook tracer;
    /// Set by the firing weapon: the muzzle the tracer starts from (and follows while fading).
    engine::Ref<engine::GameObject> turret;
    /// Ricochets after the first hit; 0 unless the weapon sets it before Load.
    int32_t RicochetCount = 0;

    /// Fires: ray, damage, ricochets, tracer and effects, all now; then the fade runs.
    void Load(const DamagePack& damage) override;

    /// The nodes of the damageables this bullet hit, in order.
    const std::vector<engine::Ref<engine::GameObject>>& hittedTargets() const { return _hittedTargets; }
    /// The pack ricochets carry (half the first hit's, after that hit).
    const DamagePack& damagePack() const { return _damagePack; }
    engine::Vec3 lastHitPosition() const { return _lastHitPosition; }

  private:
    struct RicochetTarget {
        IDamageable* damageable = nullptr;
        engine::Vec3 point{0.0f};
        engine::Vec3 normal{0.0f};
    };

    void Ricochet();
    bool FindRicochetTarget(RicochetTarget& out) const;
    bool AlreadyHit(const engine::Transform& node) const;
    void ImpactEffect(engine::Vec3 point, engine::Vec3 normal) const;
    engine::Vec3 TurretPosition() const;
    engine::Routine Fade();

    std::vector<engine::Ref<engine::GameObject>> _hittedTargets;
    DamagePack _damagePack;
    int32_t _linePositionCount = 2;
    engine::Vec3 _lastHitPosition{0.0f};
};
