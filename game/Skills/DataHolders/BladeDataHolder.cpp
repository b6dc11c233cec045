/*
 * Combines talent, base and slot values into the blade's stats.
 */
#include "game/Skills/DataHolders/BladeDataHolder.h"

float BladeDataHolder::GetDamage() const {
    return (Talent("Damage") * 0.5f + Base("Damage")) * Slot("Damage");
}

int32_t BladeDataHolder::GetBladeCount() const {
    // The sum is cut after adding, so 2.6 + 0.6 gives 3.
    return static_cast<int32_t>(Base("Count") + Slot("Count"));
}

int32_t BladeDataHolder::GetCooldown() const {
    return static_cast<int32_t>(Base("Cooldown"));
}

int32_t BladeDataHolder::GetDuration() const {
    return static_cast<int32_t>(Base("Duration"));
}
