/*
 * Declares the blade's keys and the getters that combine them, with the value lookup inherited
 * from SkillStatHolder.
 */
#pragma once
// The blades' stats.
#include <cstdint>

#include "game/Skills/DataHolders/SkillStatHolder.h"

class BladeDataHolder : public SkillStatHolder {
  public:
    static constexpr std::string_view kHolderName = "Blade";
    static constexpr std::string_view kTalentKeys[] = {"Damage"};
    // Cooldown and Duration have no talent or slot key, so only the base value sets them.
    static constexpr std::string_view kStatKeys[] = {"Damage", "Count", "Cooldown", "Duration"};
    static constexpr std::string_view kSlotKeys[] = {"Unlock", "Damage", "Count"};

    /// (T("Damage") × 0.5 + B("Damage")) × S("Damage").
    float GetDamage() const;
    /// B("Count") + S("Count"), truncated.
    int32_t GetBladeCount() const;
    /// B("Cooldown"), truncated.
    int32_t GetCooldown() const;
    /// B("Duration"), truncated.
    int32_t GetDuration() const;
};
