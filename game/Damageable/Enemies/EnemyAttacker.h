#pragma once
// Bites the zombie's target every attackSpeed seconds while it is within attackRange. A bite deals the
// loaded damage only while the enemy's CanAttack is set; EnemyAttackEvent (the bite animation) is raised
// either way. Stops for good when its target or its own zombie ends, or the run does. It hears of its
// target's end through EnemyTargetWatch (one handler on the target for the whole horde).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/Damageable/Enemies/EnemyTargetWatch.h"
#include "game/Damageable/IDamageable.h"

class Enemy;

class EnemyAttacker : public engine::Component {
  public:
    /// Raised at every bite check that finds the target in range.
    engine::Event<> EnemyAttackEvent;

    /// Authored: the zombie (normally on the same object).
    engine::Ref<Enemy> enemy;
    /// Authored: seconds between bite checks.
    float attackSpeed = 1.0f;
    /// Authored: a bite reaches targets nearer than this.
    float attackRange = 1.5f;

    float damage() const { return _damage; }
    bool IsAttacking() const { return IsRunning(_attackRoutine); }

    void LoadDamage(float damage);
    void OnLoadTarget(IDamageable* target);
    void OnTargetDestroyed(IDamageable* damageable);
    void OnZombieDestroyed(IDamageable* damageable);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void TakeTarget(IDamageable* target);
    void StopWatching();
    engine::Routine Attack();
    void BiteIfInRange();

    float _damage = 0.0f;
    engine::RoutineHandle _attackRoutine;
    DamageableRef _target;
    friend class EnemyTargetWatch;  // keeps _watch
    EnemyTargetWatch::Slot _watch;
};
