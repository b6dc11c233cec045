/*
 * Listens for its enemy's destroyed event, tells a kill from a clean-up by the health left, and
 * then plays the death display shared with ordinary zombies.
 */
#include "game/Damageable/Enemies/Zombie/ZombieBossDeath.h"

#include "engine/core/Transform.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyHealth.h"
#include "game/Damageable/Enemies/ZombieDeath.h"

engine::Event<>& ZombieBossDeath::BossKilledEvent() {
    // Built on the first call, so a listener can subscribe before any boss exists.
    static engine::Event<> event;
    return event;
}

void ZombieBossDeath::Start() {
    if (Enemy* owner = enemy.Get())
        owner->DamageableDestroyedEvent.Add(this, &ZombieBossDeath::OnBossDestroyed);
}

void ZombieBossDeath::OnBossDestroyed(IDamageable*) {
    Enemy* owner = enemy.Get();
    if (owner) owner->DamageableDestroyedEvent.Remove(this, &ZombieBossDeath::OnBossDestroyed);
    // A zombie's destroyed event comes once per death, but a second one must not grant a second menu.
    if (_died) return;
    _died = true;
    const EnemyHealth* health = enemyHealth.Get();
    // Without a health component the death is still shown, but no kill is announced.
    if (health && health->CurrentHealth <= 0.0f) BossKilledEvent().Invoke();
    ShowZombieDeath(gameObject(), meshRenderer.Get(), deathMaterial, deathPartilce);
}
