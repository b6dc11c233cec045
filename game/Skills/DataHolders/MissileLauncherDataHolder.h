/*
 * Declares the launcher's keys and the float getters that combine them, with the value lookup
 * inherited from SkillStatHolder.
 */
#pragma once
// The missile launcher's stats.
#include <cstdint>

#include "game/Skills/DataHolders/SkillStatHolder.h"

class MissileLauncherDataHolder : public SkillStatHolder {
  public:
    static constexpr std::string_view kHolderName = "MissileLauncher";
    static constexpr std::string_view kTalentKeys[] = {"Damage"};
    static constexpr std::string_view kStatKeys[] = {"Damage", "Range", "Count", "Cooldown"};
    // Range and Cooldown have no talent or slot key, so they come from the base value alone.
    static constexpr std::string_view kSlotKeys[] = {"Unlock", "Damage", "Count"};

    /// (T("Damage") × 0.5 + B("Damage")) × S("Damage").
    float GetDamage() const;
    /// B("Range").
    float GetRange() const;
    /// B("Count") + S("Count").
    float GetCount() const;
    /// B("Cooldown").
    float GetCooldown() const;
};
