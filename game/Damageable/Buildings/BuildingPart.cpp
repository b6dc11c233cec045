/*
 * Forwards queries and hits to the linked building; when that reference does not resolve, the
 * nodes fall back to the part's own, the type is blank and hits are dropped.
 */
#include "game/Damageable/Buildings/BuildingPart.h"

#include "game/Damageable/Buildings/Building.h"

namespace {
// DamageableType returns a reference, so its fallback has to be an object that outlives the call.
const std::string kNoType;
}

const std::string& BuildingPart::DamageableType() const {
    const Building* owner = building.Get();
    return owner ? owner->DamageableType() : kNoType;
}

engine::GameObject& BuildingPart::SceneObject() {
    Building* owner = building.Get();
    return owner ? owner->SceneObject() : gameObject();
}

engine::Transform& BuildingPart::SceneNode() {
    Building* owner = building.Get();
    return owner ? owner->SceneNode() : transform();
}

engine::Transform& BuildingPart::HitPoint() {
    Building* owner = building.Get();
    return owner ? owner->HitPoint() : transform();
}

bool BuildingPart::IsActive() const {
    const Building* owner = building.Get();
    return owner && owner->IsActive();
}

void BuildingPart::TakeDamage(DamagePack& damage) {
    if (Building* owner = building.Get()) owner->TakeDamage(damage);
}
