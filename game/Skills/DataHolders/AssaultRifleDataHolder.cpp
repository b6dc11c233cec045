/*
 * Computes rifle damage, adding half the talent before slot scaling.
 */
#include "game/Skills/DataHolders/AssaultRifleDataHolder.h"

float AssaultRifleDataHolder::GetDamage() const {
    return (Talent("Damage") * 0.5f + Base("Damage")) * Slot("Damage");
}
