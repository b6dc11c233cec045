#pragma once
// The vehicle's hit reaction: every hit that finds it vulnerable makes it invincible for
// invincibilityDuration game seconds. The health component hears the hit first, so the hit that starts
// the invincibility still counts and the ones during it do not.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"
#include "game/Damageable/DamagePack.h"

class Runner;
class RunnerHealth;

class RunnerTakeDamage : public engine::Component {
  public:
    /// How far KnockBackAllEnemies pushes each zombie.
    static constexpr float kKnockbackDistance = 2.5f;

    /// Authored: the vehicle whose hits start the invincibility.
    engine::Ref<Runner> runner;
    /// Authored: the health whose CanTakeDamage the invincibility clears and restores.
    engine::Ref<RunnerHealth> health;
    /// Authored: game seconds of invincibility after a counted hit.
    float invincibilityDuration = 1.0f;
    /// Authored: reach of KnockBackAllEnemies.
    float explosionRadius = 5.0f;
    /// Authored: the layers KnockBackAllEnemies looks at.
    uint32_t damageableLayer = engine::Layers::kAllMask;

    bool IsInvincible() const { return IsRunning(_invincibility); }

    /// Pushes every active damageable within explosionRadius away with a harmless payload (Damage 0,
    /// KnockbackDistance 2.5). Bound to a control or an animation event; the game's code never calls it.
    void KnockBackAllEnemies();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnTakeDamage(DamagePack& damage);
    engine::Routine Invincibility();

    engine::RoutineHandle _invincibility;
};
