#pragma once
// One blade of the ring around the vehicle: every damageable collider it touches takes the ring's pack
// once per contact. Buildings and explosives are hit too.
#include <functional>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/Damageable/DamagePack.h"
#include "game/Weapons/MissileLauncher/WeaponSound.h"

class Blade : public engine::Component {
  public:
    static constexpr float kMoveSeconds = 0.45f;

    /// Authored: played at each hit.
    engine::Ref<engine::ParticleSystem> hitEffect;
    WeaponSound hitSound;

    /// Stores the ring's pack (shared by every blade of the ring).
    void LoadBlade(const DamagePack& damagePack) { _damagePack = damagePack; }
    void Activate() {}
    void Inactivate() {}
    const DamagePack& damagePack() const { return _damagePack; }

    /// Slides the local position to `target` over kMoveSeconds, then calls `completion` (may be empty).
    /// Stops a slide already running.
    void MoveTo(engine::Vec3 target, std::function<void()> completion = {});
    bool IsMoving() const { return IsRunning(_move); }

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Move(engine::Vec3 target, std::function<void()> completion);

    DamagePack _damagePack;
    engine::RoutineHandle _move;
};
