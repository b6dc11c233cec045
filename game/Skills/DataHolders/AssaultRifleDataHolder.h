/*
 * Declares the rifle's keys and its damage getter, with the value lookup inherited from
 * SkillStatHolder.
 */
#pragma once
// The assault rifle's stats.
#include <cstdint>

#include "game/Skills/DataHolders/SkillStatHolder.h"

class AssaultRifleDataHolder : public SkillStatHolder {
  public:
    static constexpr std::string_view kHolderName = "AssaultRifle";
    static constexpr std::string_view kTalentKeys[] = {"Damage"};
    static constexpr std::string_view kStatKeys[] = {"Damage"};
    // Damage appears in all three lists because GetDamage reads each.
    static constexpr std::string_view kSlotKeys[] = {"Unlock", "Damage"};

    /// (T("Damage") × 0.5 + B("Damage")) × S("Damage").
    float GetDamage() const;
};
