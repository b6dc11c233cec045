/*
 * Declares the drone's keys and its two getters, with the value lookup inherited from
 * SkillStatHolder.
 */
#pragma once
// The bullet drones' stats.
#include <cstdint>

#include "game/Skills/DataHolders/SkillStatHolder.h"

class DroneDataHolder : public SkillStatHolder {
  public:
    static constexpr std::string_view kHolderName = "Drone";
    static constexpr std::string_view kTalentKeys[] = {"Damage"};
    static constexpr std::string_view kStatKeys[] = {"Damage", "Count"};
    // Count is listed here and among the stats because GetCount adds the two.
    static constexpr std::string_view kSlotKeys[] = {"Unlock", "Damage", "Count"};

    /// (T("Damage") × 0.5 + B("Damage")) × S("Damage").
    float GetDamage() const;
    /// B("Count") + S("Count"), truncated.
    int32_t GetCount() const;
};
