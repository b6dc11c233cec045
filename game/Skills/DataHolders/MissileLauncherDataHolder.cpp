/*
 * Combines talent, base and slot values into the launcher's stats, all returned as floats.
 */
#include "game/Skills/DataHolders/MissileLauncherDataHolder.h"

float MissileLauncherDataHolder::GetDamage() const {
    return (Talent("Damage") * 0.5f + Base("Damage")) * Slot("Damage");
}

float MissileLauncherDataHolder::GetRange() const {
    return Base("Range");
}

float MissileLauncherDataHolder::GetCount() const {
    // Not truncated: 1.5 + 1 stays 2.5.
    return Base("Count") + Slot("Count");
}

float MissileLauncherDataHolder::GetCooldown() const {
    return Base("Cooldown");
}
