#pragma once
// A missile: flies a curved path from where it was made onto its target, following the target while it
// lives, and on landing damages every damageable within its blast radius. Made by the missile launcher.
#include <cstdint>

#include "engine/core/Core.h"
#include "engine/physics/Layers.h"
#include "game/Damageable/DamagePack.h"
#include "game/Damageable/Enemies/Curve01.h"
#include "game/Weapons/MissileLauncher/WeaponSound.h"

class ExplosiveProjectile : public engine::Component {
  public:
    static constexpr float kFlightSeconds = 0.75f;
    /// How high the arc's control point stands over the target, as a share of the launch height.
    static constexpr float kArcHeightFactor = 0.4f;
    static constexpr float kImpactLifetime = 5.0f;

    /// Authored: the layers the blast reaches.
    uint32_t damageLayer = engine::Layers::kAllMask;
    /// Authored: the blast effect, left in the scene for kImpactLifetime seconds; none when unnamed.
    engine::Prefab impactParticle;
    /// Authored: flight progress (0..1) to path progress.
    Curve01 dropCurve;
    /// Authored: played at the blast.
    WeaponSound explosionSound;

    /// Starts the flight onto `target` (a damageable's SceneNode); the missile keeps the pack and hits
    /// within `range` of where it lands, then removes itself.
    void Load(const DamagePack& damagePack, engine::Transform& target, float range);

    /// Damages every active damageable with a collider on damageLayer within the blast radius of the
    /// missile's position (one hit per collider), and leaves the impact effect.
    void Explode();

  private:
    engine::Routine Fly();

    engine::Ref<engine::GameObject> _target;
    DamagePack _damagePack;
    float _range = 0.0f;
};
