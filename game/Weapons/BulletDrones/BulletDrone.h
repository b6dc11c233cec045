#pragma once
// One drone of the ring around the vehicle: fires clips of hitscan bullets, 0.2 s apart, at the shared
// target holder's first active target, pausing while there is none, and reloads between clips. Ring
// moves ease along an authored curve.
#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/Damageable/DamagePack.h"
#include "game/Damageable/Enemies/Curve01.h"
#include "game/Weapons/MissileLauncher/WeaponSound.h"

class DroneTargetHolder;

class BulletDrone : public engine::Component {
  public:
    static constexpr const char* kShootClip = "Drone03@shoot";
    static constexpr const char* kFlyClip = "Drone03@fly";
    static constexpr float kShotInterval = 0.2f;
    static constexpr float kMoveSeconds = 0.45f;

    // Authored, in this order.
    Curve01 repositionCurve;
    /// The shot: its root carries a RaycastProjectile.
    engine::Prefab projectilePrefab;
    engine::Ref<engine::GameObject> attackPoint;
    /// Turned towards the target.
    engine::Ref<engine::GameObject> graphic;
    engine::Ref<engine::ParticleSystem> muzzleParticle;
    engine::Ref<engine::Animation> anim;
    int32_t clipSize = 20;
    float reloadDuration = 1.0f;
    WeaponSound shotSound;

    /// Starts firing at `droneTargetHolder`'s targets with a full clip.
    void Load(DroneTargetHolder& droneTargetHolder);
    /// The pack whose damage the next shots copy.
    void UpdateStats(const DamagePack& damagePack) { _damagePack = damagePack; }
    /// Stops a running ring move and eases to `localPosition` over kMoveSeconds.
    void ChangeLocalPosition(engine::Vec3 localPosition);
    /// Ends the firing loop for good (the run finished).
    void StopFiring();
    /// One shot at the holder's first active target; nothing without one.
    void ShootBullet();

    const DamagePack& damagePack() const { return _damagePack; }
    float CurrentClip() const { return _currentClip; }
    bool IsFiring() const { return IsRunning(_firing); }
    /// Shots fired so far.
    int ShotsFired() const { return _shotsFired; }

  private:
    engine::Routine FiringLoop();
    engine::Routine Move(engine::Vec3 target);

    float _currentClip = 0.0f;
    engine::Ref<DroneTargetHolder> _droneTargetHolder;
    DamagePack _damagePack;
    engine::RoutineHandle _move;
    engine::RoutineHandle _firing;
    int _shotsFired = 0;
};
