#pragma once
// The molotov launcher: rides on the vehicle and, every cooldown, throws its bombs to random points
// within 3 units (horizontally) of it; each bomb burns where it lands. It aims at nothing. It stops
// throwing when the run finishes (bombs already thrown burn out).
#include <cstdint>

#include "engine/core/Core.h"
#include "game/Skills/DataHolders/MolotovDataHolder.h"
#include "game/Weapons/MissileLauncher/WeaponSound.h"

class MolotovLauncher : public engine::Component {
  public:
    static constexpr float kThrowRadius = 3.0f;
    static constexpr float kThrowHeight = 1.0f;

    // Authored, in this order.
    /// One bomb: its root carries a MolotovProjctile.
    engine::Prefab bombTemplate;
    engine::Ref<MolotovDataHolder> dataHolder;
    WeaponSound throwSound;

    void OnValuesChanged();
    void OnGameFinished(int code);

    float Damage() const { return _damage; }
    float Cooldown() const { return _cooldown; }
    float Duration() const { return _duration; }
    int32_t Projectiles() const { return _projectiles; }
    bool IsThrowing() const { return IsRunning(_throwLoop); }
    /// A landing point: uniformly inside the unit sphere, scaled by kThrowRadius, on the launcher's
    /// height.
    engine::Vec3 LandingPoint() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine ThrowLoop();

    engine::RoutineHandle _throwLoop;
    float _damage = 0.0f;
    float _cooldown = 0.0f;
    float _duration = 0.0f;
    int32_t _projectiles = 0;
    bool _listensToFinish = false;
};
