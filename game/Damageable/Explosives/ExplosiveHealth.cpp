/*
 * Listens to an Explosive's hits from Start to OnDestroy, counts them down and ends the explosive
 * when none are left.
 */
#include "game/Damageable/Explosives/ExplosiveHealth.h"

#include <cassert>

#include "game/Damageable/Explosives/Explosive.h"
#include "game/Tools/MeshFresnel.h"

void ExplosiveHealth::Start() {
    Explosive* owner = building.Get();
    assert(owner && "ExplosiveHealth: set `building` to the explosive's Explosive component");
    owner->TakeDamageEvent.Add(this, &ExplosiveHealth::OnTakeDamage);
    LoadHealth();
}

void ExplosiveHealth::OnDestroy() {
    if (Explosive* owner = building.Get())
        owner->TakeDamageEvent.Remove(this, &ExplosiveHealth::OnTakeDamage);
}

void ExplosiveHealth::LoadHealth() {
    MaxHealth = maxHealth;
    CurrentHealth = maxHealth;
}

void ExplosiveHealth::OnTakeDamage(DamagePack&) {
    Explosive* owner = building.Get();
    if (!owner || !owner->CanExplode) return;
    // With maxHealth 3 the count runs 2, 1, 0 and the third hit explodes it.
    CurrentHealth -= 1.0f;
    if (MeshFresnel* flash = fresnlEffect.Get()) flash->PlayEffect();
    if (CurrentHealth <= 0.0f) {
        // Cleared before the blast, which runs inside DestroyDamageable: a neighbour it sets off
        // would otherwise hit this explosive again.
        owner->CanExplode = false;
        owner->DestroyDamageable();
    }
}
