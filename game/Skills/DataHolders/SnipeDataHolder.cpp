/*
 * Derives the sniper's stats; talent 10 and base 20 give 25 damage.
 */
#include "game/Skills/DataHolders/SnipeDataHolder.h"

float SnipeDataHolder::GetDamage() const {
    return Talent("Damage") * 0.5f + Base("Damage");
}

float SnipeDataHolder::GetCooldown() const {
    return Slot("Cooldown");
}
