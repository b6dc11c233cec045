#pragma once
// The vehicle's stats, read by its health.
#include <cstdint>

#include "game/Skills/DataHolders/SkillStatHolder.h"

class RunnerSkillDataLoader : public SkillStatHolder {
  public:
    static constexpr std::string_view kHolderName = "Runner";
    static constexpr std::string_view kTalentKeys[] = {"Health", "HealthRegen"};
    static constexpr std::string_view kStatKeys[] = {"Health", "HealthRegen"};
    static constexpr std::string_view kSlotKeys[] = {"Health"};

    /// T("Health") + B("Health") + S("Health"): the vehicle's maximum health.
    float GetHealth() const;
    /// B("HealthRegen"): health restored per regeneration tick.
    float GetHealthRegen() const;
    /// T("HealthRegen"): seconds taken off the regeneration period.
    float HealthRegenCooldown() const;
};
