/*
 * Passes hits and destruction on to listeners as events, with defaults where no type names or aim
 * point are set.
 */
#include "game/Damageable/Buildings/Building.h"

#include "game/Damageable/DamageableTypeHolder.h"

const std::string& Building::DamageableType() const {
    static const DamageableTypeHolder defaults;
    return (typeHolder ? *typeHolder : defaults).buildingType;
}

engine::Transform& Building::HitPoint() {
    engine::GameObject* point = hitPoint.Get();
    return point ? point->transform() : transform();
}

void Building::TakeDamage(DamagePack& damage) {
    // The pack's own callback runs before the listeners.
    if (damage.HitEvent) damage.HitEvent();
    TakeDamageEvent.Invoke(damage);
}

void Building::DestroyDamageable() {
    DamageableDestroyedEvent.Invoke(this);
}
