/*
 * Pairs the sniper's getters with the keys content must supply for them.
 */
#pragma once
// The sniper's stats.
#include <cstdint>

#include "game/Skills/DataHolders/SkillStatHolder.h"

class SnipeDataHolder : public SkillStatHolder {
  public:
    static constexpr std::string_view kHolderName = "Snipe";
    static constexpr std::string_view kTalentKeys[] = {"Damage"};
    static constexpr std::string_view kStatKeys[] = {"Damage"};
    // The cooldown comes from this slot alone, so it has no base stat line to fall back on.
    static constexpr std::string_view kSlotKeys[] = {"Unlock", "Cooldown"};

    /// T("Damage") × 0.5 + B("Damage"); no slot factor.
    float GetDamage() const;
    /// S("Cooldown").
    float GetCooldown() const;
};
