/*
 * Subscribes to the building's hits, keeps the running health and raises the building's destroyed
 * event once it is used up.
 */
#include "game/Damageable/Buildings/BuildingHealth.h"

#include <cassert>

#include "game/Damageable/Buildings/Building.h"

void BuildingHealth::Start() {
    Building* owner = building.Get();
    assert(owner && "BuildingHealth: set `building` to the building's Building component");
    owner->TakeDamageEvent.Add(this, &BuildingHealth::OnTakeDamage);
    // Until this runs CurrentHealth is 0, not the authored value.
    LoadHealth();
}

void BuildingHealth::OnDestroy() {
    if (Building* owner = building.Get()) owner->TakeDamageEvent.Remove(this, &BuildingHealth::OnTakeDamage);
}

void BuildingHealth::LoadHealth() {
    MaxHealth = maxHealth;
    CurrentHealth = maxHealth;
    HealthChangedEvent.Invoke(maxHealth, maxHealth);
}

void BuildingHealth::OnTakeDamage(DamagePack& damage) {
    CurrentHealth -= damage.Damage;
    // Listeners get the raw value, which can be negative: 10 health less a hit of 25 gives -15.
    HealthChangedEvent.Invoke(CurrentHealth, MaxHealth);
    if (CurrentHealth <= 0.0f) {
        if (Building* owner = building.Get()) {
            owner->CanTakeDamage = false;
            owner->DamageableDestroyedEvent.Invoke(owner);
        }
    }
}
