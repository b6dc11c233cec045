/*
 * Computes the molotov's stats on each call from the talent, base and slot lookups; talent 10,
 * base 20 and slot 2 give 50 damage.
 */
#include "game/Skills/DataHolders/MolotovDataHolder.h"

float MolotovDataHolder::GetDamage() const {
    return (Talent("Damage") * 0.5f + Base("Damage")) * Slot("Damage");
}

int32_t MolotovDataHolder::GetProjectiles() const {
    return static_cast<int32_t>(Base("Projectiles") + Slot("Projectiles"));
}

float MolotovDataHolder::GetDuration() const {
    return Base("Duration");
}

float MolotovDataHolder::GetCooldown() const {
    return Base("Cooldown");
}
