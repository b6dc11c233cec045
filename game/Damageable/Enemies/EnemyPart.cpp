/*
 * Passes queries and hits on one collider through to the zombie it belongs to, with a fallback
 * answer when that reference is empty.
 */
#include "game/Damageable/Enemies/EnemyPart.h"

#include "engine/core/Log.h"
#include "game/Damageable/Enemies/Enemy.h"

const std::string& EnemyPart::DamageableType() const {
    // Returned by reference, so the fallback has to outlive the call.
    static const std::string none;
    Enemy* owner = enemy.Get();
    return owner ? owner->DamageableType() : none;
}

engine::Transform& EnemyPart::HitPoint() {
    Enemy* owner = enemy.Get();
    return owner ? owner->HitPoint() : transform();
}

bool EnemyPart::IsActive() const {
    Enemy* owner = enemy.Get();
    return owner && owner->IsActive();
}

void EnemyPart::TakeDamage(DamagePack& damage) {
    // A hit of 10 with a boost of 2 reaches the zombie as 20.
    damage.Damage *= damaegeBoost;
    if (Enemy* owner = enemy.Get()) owner->TakeDamage(damage);
}

void EnemyPart::DestroyDamageable() {
    engine::Log::Error("EnemyPart '{}': DestroyDamageable should not get called; end its Enemy instead",
                       gameObject().name());
}
