/*
 * Swaps a building from its intact look to its ruin when the building announces its destruction.
 * Start subscribes to that event and sets the intact state, the handler does the whole swap at
 * once, and OnDestroy unsubscribes. Unset references are skipped, so a building may lack any of
 * the parts.
 */
#include "game/Damageable/Buildings/buildingDeath.h"

#include "engine/core/Transform.h"
#include "game/Damageable/Buildings/Building.h"

void buildingDeath::Start() {
    if (Building* owner = building.Get())
        owner->DamageableDestroyedEvent.Add(this, &buildingDeath::OnBuildingDestroyed);
    if (engine::GameObject* complete = completeGraphic.Get()) complete->SetActive(true);
    if (engine::GameObject* ruin = destroyedGraphic.Get()) ruin->SetActive(false);
}

void buildingDeath::OnDestroy() {
    // The building may already be gone here, in which case there is no event left to leave.
    if (Building* owner = building.Get())
        owner->DamageableDestroyedEvent.Remove(this, &buildingDeath::OnBuildingDestroyed);
}

void buildingDeath::OnBuildingDestroyed(IDamageable*) {
    _destroyed = true;
    for (const engine::Ref<engine::GameObject>& ref : destroyOnDeath) {
        if (engine::GameObject* object = ref.Get()) engine::Destroy(*object);
    }
    const engine::Vec3 at = transform().position();
    // A prefab without a build function counts as unset. The effects get no parent, so their
    // removal is scheduled as they are created.
    if (deathParticle.build) {
        engine::Destroy(engine::Instantiate(deathParticle, at + engine::Vec3(0.0f, kSmokeHeight, 0.0f),
                                            glm::identity<engine::Quat>()),
                        kEffectLifetime);
    }
    if (explosionParticle.build) {
        engine::Destroy(engine::Instantiate(explosionParticle, at, glm::identity<engine::Quat>()),
                        kEffectLifetime);
    }
    // The object itself stays, since it carries the ruin; only its collider is switched off.
    if (engine::Collider* collider = buildingCollider.Get()) collider->SetEnabled(false);
    if (engine::GameObject* complete = completeGraphic.Get()) complete->SetActive(false);
    if (engine::GameObject* ruin = destroyedGraphic.Get()) ruin->SetActive(true);
}
