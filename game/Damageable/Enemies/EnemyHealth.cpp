/*
 * Tracks a zombie's health from its Enemy's events. Start subscribes to hits and takes the maximum
 * now or when it is loaded. Each hit then runs in a fixed order: pulse, damage number,
 * subtraction, notification, death, so listeners hear the final health before the zombie is
 * destroyed.
 */
#include "game/Damageable/Enemies/EnemyHealth.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Damageable/Enemies/Enemy.h"

namespace {
// The damage number floats a little above the zombie's head, jittered so that numbers do not stack.
constexpr float kToastHeight = 1.25f;
constexpr float kToastJitter = 0.5f;
}  // namespace

void EnemyHealth::Start() {
    Enemy* owner = enemy.Get();
    assert(owner && "EnemyHealth: set `enemy` to the zombie's Enemy component");
    owner->TakeDamageEvent.Add(this, &EnemyHealth::OnTakeDamage);
    // Negative Health means not loaded yet, so the value is awaited.
    if (owner->Health >= 0.0f) {
        LoadHealth(owner->Health);
    } else {
        owner->LoadHealthEvent.Add(this, &EnemyHealth::LoadHealth);
    }
}

void EnemyHealth::LoadHealth(float health) {
    if (Enemy* owner = enemy.Get()) owner->LoadHealthEvent.Remove(this, &EnemyHealth::LoadHealth);
    MaxHealth = health;
    CurrentHealth = health;
    HealthChangedEvent.Invoke(health, health);
}

void EnemyHealth::OnTakeDamage(DamagePack& damage) {
    Enemy* owner = enemy.Get();
    if (!owner || !owner->IsAlive) return;
    if (CurrentHealth > 0.0f && heavyHaptic) heavyHaptic();
    // The jitter reaches at most 0.5 in any direction, so the number appears 0.75 to 1.75 above
    // the zombie's position.
    const engine::Vec3 at = owner->transform().position() + engine::Vec3(0.0f, kToastHeight, 0.0f) +
                            engine::Random::Sim().InsideUnitSphere() * kToastJitter;
    if (miniToast && *miniToast) (*miniToast)(damage, at);
    CurrentHealth -= damage.Damage;
    // Listeners must accept negative health: 10 left and a hit of 25 reports -15.
    HealthChangedEvent.Invoke(CurrentHealth, MaxHealth);
    if (CurrentHealth <= 0.0f) {
        owner->DestroyDamageable();
        owner->IsAlive = false;
    }
}
