#pragma once
// The automatic heavy rifle: like the assault rifle it keeps the damageables inside an attack area
// riding with the car and shoots a random active one with a hitscan bullet, but it fires on a fixed
// cooldown whether or not a target is there (a shot without a target is dropped, and the next try comes
// a full cooldown later), its damage has no slot factor, and each shot shows a marker on the screen over
// the target. After each shot the gun swings back to rest. It stops for good when the run ends.
#include <functional>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/Fernwick/Audio/HyperAudioEvent.h"
#include "game/Skills/DataHolders/SnipeDataHolder.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/Weapons/Sniper/SniperAim.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/Weapons/WeaponParts.h"

class Sniper : public engine::Component {
  public:
    static constexpr const char* kLaunchClip = "SnipeLaunch";

    engine::Ref<SnipeDataHolder> dataHolder;
    /// The gun body turned toward each target.
    engine::Ref<engine::GameObject> snipeGraphic;
    /// The marker's template; copied under aimParent() when the sniper first runs.
    engine::Prefab aimTemplate;
    /// Where the marker lives (the touch controls' panel). Unset or returning nullptr: the scene's first
    /// ui::Canvas; no canvas: no marker.
    std::function<engine::Transform*()> aimParent;
    engine::Ref<engine::GameObject> attackPoint;
    engine::Prefab bulletTemplate;
    engine::Ref<engine::Animation> anim;
    engine::Ref<SimpleTrigger> trigger;
    engine::Ref<engine::ParticleSystem> muzzleParticle;
    ParticleLook muzzleFlash;
    Fernwick::HyperAudioEvent* shotSound = nullptr;
    /// Seconds the body takes to swing back to rest after a shot.
    float rotationResetSeconds = 1.0f;
    /// The marker sits this far above the target's hit point.
    float aimHeight = 0.5f;

    float damage() const { return _missileDamage; }
    float cooldown() const { return _missileCooldown; }
    bool IsAttacking() const { return IsRunning(_attack); }
    SniperAim* aim() const { return _aim.Get(); }
    const WeaponTargets& targets() const { return _inRangeTargets; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnEnterTrigger(engine::Collider& collider);
    void OnExitTrigger(engine::Collider& collider);
    void OnWeaponDataChanged();
    void OnGameFinished(int code);
    engine::Routine AttackLoop();
    engine::Routine RotationReset();
    void Fire(const DamagePack& pack);
    void CreateAim();

    WeaponTargets _inRangeTargets;
    engine::Ref<SniperAim> _aim;
    engine::RoutineHandle _attack{};
    engine::RoutineHandle _reset{};
    float _missileDamage = 0.0f;
    float _missileCooldown = 1.0f;
    bool _registered = false;
};
