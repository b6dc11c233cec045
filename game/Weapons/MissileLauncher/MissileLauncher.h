#pragma once
// The missile launcher: an automatic weapon on the vehicle that, while a damageable is in its attack
// area, reloads and fires a volley of homing missiles 0.25 s apart, each at a random active target,
// then waits its cooldown. Count and cooldown are read afresh at every volley; it stops for good when
// the run finishes.
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/Damageable/DamagePack.h"
#include "game/Damageable/IDamageable.h"
#include "game/Skills/DataHolders/MissileLauncherDataHolder.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/Weapons/MissileLauncher/WeaponSound.h"
#include "game/Weapons/WeaponParts.h"

class MissileLauncher : public engine::Component {
  public:
    static constexpr const char* kReloadClip = "rokectReload";
    static constexpr const char* kLaunchClip = "MissileLauncher";
    static constexpr float kLaunchInterval = 0.25f;

    // Authored, in this order.
    engine::Ref<MissileLauncherDataHolder> dataHolder;
    /// The missiles shown loaded on the launcher.
    engine::Ref<engine::GameObject> missileGraphics;
    /// One missile: its root carries an ExplosiveProjectile.
    engine::Prefab missileTemplate;
    engine::Ref<engine::Animation> reloadAnimation;
    engine::Ref<engine::Animation> launchAnimation;
    /// The attack area; attached to the vehicle when the launcher first runs.
    engine::Ref<SimpleTrigger> trigger;
    engine::Ref<engine::ParticleSystem> muzzleParticle;
    WeaponSound launchSound;

    /// Damageables inside the attack area, one entry per entering.
    const WeaponTargets& InRangeTargets() const { return _inRangeTargets; }
    bool HasActiveTarget() const { return _inRangeTargets.AnyActive(); }
    /// True until the run finishes.
    bool IsAttacking() const { return IsRunning(_attackLoop); }
    float MissileDamage() const { return _missileDamage; }
    float MissileRange() const { return _missileRange; }
    float MissileCount() const { return _missileCount; }
    float MissileCooldown() const { return _missileCooldown; }

    void OnWeaponDataChanged();
    void OnGameFinished(int code);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine AttackLoop();
    /// True when a missile left.
    bool LaunchMissile();
    void OnEnterTrigger(engine::Collider& collider) { _inRangeTargets.OnEnter(collider); }
    void OnExitTrigger(engine::Collider& collider) { _inRangeTargets.OnExit(collider); }

    WeaponTargets _inRangeTargets;
    engine::RoutineHandle _attackLoop;
    DamagePack _pack;
    float _missileDamage = 0.0f;
    float _missileRange = 0.0f;
    float _missileCount = 0.0f;
    float _missileCooldown = 0.0f;
    bool _listensToFinish = false;
};
