/*
 * Combines talent, base and slot values into drone damage and a whole count.
 */
#include "game/Skills/DataHolders/DroneDataHolder.h"

float DroneDataHolder::GetDamage() const {
    return (Talent("Damage") * 0.5f + Base("Damage")) * Slot("Damage");
}

int32_t DroneDataHolder::GetCount() const {
    return static_cast<int32_t>(Base("Count") + Slot("Count"));
}
