/*
 * Turns hits and destruction into events and keeps no count of its own; listeners decide what a
 * hit costs.
 */
#include "game/Damageable/Explosives/Explosive.h"

#include "engine/core/Engine.h"
#include "game/Damageable/DamageableTypeHolder.h"

const std::string& Explosive::DamageableType() const {
    // Static, so the returned reference outlives the call.
    static const DamageableTypeHolder defaults;
    return (typeHolder ? *typeHolder : defaults).explosiveType;
}

engine::Transform& Explosive::HitPoint() {
    engine::GameObject* point = hitPoint.Get();
    return point ? point->transform() : transform();
}

void Explosive::TakeDamage(DamagePack& damage) {
    if (damage.HitEvent) damage.HitEvent();
    TakeDamageEvent.Invoke(damage);
}

void Explosive::DestroyDamageable() {
    // Raised before the destroy, while listeners can still use the object.
    DamageableDestroyedEvent.Invoke(this);
    engine::Destroy(gameObject());
}
