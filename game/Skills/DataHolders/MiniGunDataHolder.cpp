/*
 * Turns talent, base and slot values into minigun stats; the slot scales damage and clip size.
 */
#include "game/Skills/DataHolders/MiniGunDataHolder.h"

float MiniGunDataHolder::GetDamage() const {
    return (Talent("Damage") + Base("Damage")) * Slot("Damage");
}

int32_t MiniGunDataHolder::GetClipSize() const {
    // The product is cut, not rounded: 25 × 1.5 gives 37.
    return static_cast<int32_t>(Base("ClipSize") * Slot("ClipSize"));
}

float MiniGunDataHolder::GetMultiShot() const {
    return Slot("MultiShot");
}

int32_t MiniGunDataHolder::GetRicochet() const {
    return static_cast<int32_t>(Slot("Ricochet"));
}

float MiniGunDataHolder::GetReloadTalent() const {
    return Talent("Reload");
}
