/*
 * Swaps the intact look for the broken one on contact with the car; each reference is checked
 * separately, so a decoration lacking one part still does the rest.
 */
#include "game/Damageable/SimpleDamageables.h"

#include "engine/core/MathTypes.h"

void SimpleDamageables::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kCarTag)) return;
    // With its own collider off, the wreck no longer blocks through it.
    if (engine::Collider* own = decorCollider.Get()) own->SetEnabled(false);
    if (engine::GameObject* whole = graphics.Get()) whole->SetActive(false);
    if (engine::GameObject* broken = destroyedGraphics.Get()) broken->SetActive(true);
    if (electricExplostion) {
        engine::GameObject& effect = engine::Instantiate(
            electricExplostion, transform().position() + engine::kUp * kEffectHeight, engine::IdentityQuat());
        engine::Destroy(effect, kEffectLifetime);
    }
}
