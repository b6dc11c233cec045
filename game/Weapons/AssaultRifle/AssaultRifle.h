#pragma once
// The first weapon: a turret that, while any damageable inside its attack area is active, fires one
// hitscan bullet every kShotInterval seconds at one of them chosen at random. The area rides with the
// car. Damage comes from the data holder, re-read on every upgrade. It stops for good when the run ends.
#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/Fernwick/Audio/HyperAudioEvent.h"
#include "game/Skills/DataHolders/AssaultRifleDataHolder.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/Weapons/WeaponParts.h"

class AssaultRifle : public engine::Component {
  public:
    static constexpr float kShotInterval = 0.25f;
    static constexpr const char* kShootClip = "Shoot";

    engine::Ref<AssaultRifleDataHolder> dataHolder;
    /// The turret body turned toward each target.
    engine::Ref<engine::GameObject> graphic;
    /// The muzzle: bullets start here.
    engine::Ref<engine::GameObject> attackPoint;
    engine::Prefab bulletTemplate;
    /// The attack area; re-parented under the car when the rifle first runs.
    engine::Ref<SimpleTrigger> trigger;
    engine::Ref<engine::Animation> anim;
    /// Muzzle flash, a burst per shot.
    engine::Ref<engine::ParticleSystem> explosionParticle;
    ParticleLook muzzleFlash;
    /// Played on every shot; may be null (a process-lifetime asset).
    Fernwick::HyperAudioEvent* shotSound = nullptr;

    float damage() const { return _damage; }
    bool IsFiring() const { return IsRunning(_firing); }
    const WeaponTargets& targets() const { return _inRangeTargets; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnEnterTrigger(engine::Collider& collider);
    void OnExitTrigger(engine::Collider& collider);
    void OnDataChanged();
    void OnGameFinished(int code);
    engine::Routine FiringLoop();
    void Fire(const DamagePack& pack);

    WeaponTargets _inRangeTargets;
    engine::RoutineHandle _firing{};
    float _damage = 0.0f;
    bool _registered = false;
};
