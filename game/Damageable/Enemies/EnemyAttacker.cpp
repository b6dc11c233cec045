/*
 * Runs the zombie's bite loop: once a target is known, a coroutine waits, measures the distance
 * and deals the damage. Target and damage may reach the Enemy before or after Start, so each is
 * either taken at once or awaited through an event whose handler unsubscribes itself. The target's
 * end clears the target as well as the loop, while the zombie's own death stops just the loop.
 */
#include "game/Damageable/Enemies/EnemyAttacker.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"

void EnemyAttacker::Start() {
    Enemy* owner = enemy.Get();
    assert(owner && "EnemyAttacker: set `enemy` to the zombie's Enemy component");
    if (owner->Target) {
        TakeTarget(owner->Target.Get());
    } else {
        owner->LoadTargetEvent.Add(this, &EnemyAttacker::OnLoadTarget);
    }
    owner->DiedEvent.Add(this, &EnemyAttacker::OnZombieDestroyed);
    // A negative Damage means not loaded yet; 0 counts as loaded and is taken at once.
    if (owner->Damage >= 0.0f) {
        LoadDamage(owner->Damage);
    } else {
        owner->LoadDamageEvent.Add(this, &EnemyAttacker::LoadDamage);
    }
}

void EnemyAttacker::OnDestroy() {
    StopWatching();
}

void EnemyAttacker::StopWatching() {
    // Guarded because both the target's end and this component's destruction come through here.
    if (_watch.watching()) EnemyTargetWatch::Instance().Remove(_watch);
}

void EnemyAttacker::LoadDamage(float damage) {
    if (Enemy* owner = enemy.Get()) owner->LoadDamageEvent.Remove(this, &EnemyAttacker::LoadDamage);
    _damage = damage;
}

void EnemyAttacker::OnLoadTarget(IDamageable* target) {
    TakeTarget(target);
    if (Enemy* owner = enemy.Get()) owner->LoadTargetEvent.Remove(this, &EnemyAttacker::OnLoadTarget);
}

void EnemyAttacker::TakeTarget(IDamageable* target) {
    if (!target) return;
    _target = DamageableRef(target);
    EnemyTargetWatch::Instance().Add(*target, *this, _watch);
    // Without this stop, a second target would leave two loops running and double the bite rate.
    StopCoroutine(_attackRoutine);
    _attackRoutine = StartCoroutine(Attack());
}

void EnemyAttacker::OnTargetDestroyed(IDamageable* damageable) {
    // A report about a target that has since been replaced must not end the current loop.
    if (!_target.Is(damageable)) return;
    StopWatching();
    _target = DamageableRef();
    StopCoroutine(_attackRoutine);
}

void EnemyAttacker::OnZombieDestroyed(IDamageable*) {
    StopCoroutine(_attackRoutine);
}

engine::Routine EnemyAttacker::Attack() {
    // Every zombie runs this for its whole life: the bite lives outside, so the routine's frame holds
    // only its wait.
    while (true) {
        // The wait comes first, so a target already in range at the start is first bitten after
        // attackSpeed seconds, not at once.
        co_await engine::WaitForSeconds(attackSpeed);
        if (Fernwick::GameFinishedEvent::RunFinished()) co_return;  // nothing bites behind the end panel
        BiteIfInRange();
    }
}

void EnemyAttacker::BiteIfInRange() {
    IDamageable* target = _target.Get();
    if (!target) return;
    const float distance = glm::distance(transform().position(), target->SceneNode().position());
    // Measured between the two nodes' positions, so body radii do not count. With a range of 1.5,
    // a target at exactly 1.5 is not bitten.
    if (distance >= attackRange) return;
    Enemy* owner = enemy.Get();
    if (owner && owner->CanAttack) {
        DamagePack bite;
        bite.Damage = _damage;
        target->TakeDamage(bite);
    }
    EnemyAttackEvent.Invoke();
}
