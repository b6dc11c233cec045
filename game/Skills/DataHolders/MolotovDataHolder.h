/*
 * Pairs the molotov's getters with the key lists that the skill loader checks content against.
 */
#pragma once
// The molotov's stats.
#include <cstdint>

#include "game/Skills/DataHolders/SkillStatHolder.h"

class MolotovDataHolder : public SkillStatHolder {
  public:
    static constexpr std::string_view kHolderName = "Molotov";
    // Keep these lists in step with the getters: a key that is read but not listed passes loading
    // unchecked and throws when content lacks it.
    static constexpr std::string_view kTalentKeys[] = {"Damage"};
    static constexpr std::string_view kStatKeys[] = {"Damage", "Projectiles", "Duration", "Cooldown"};
    static constexpr std::string_view kSlotKeys[] = {"Unlock", "Damage", "Projectiles"};

    /// (T("Damage") × 0.5 + B("Damage")) × S("Damage").
    float GetDamage() const;
    /// B("Projectiles") + S("Projectiles"), truncated.
    int32_t GetProjectiles() const;
    /// B("Duration").
    float GetDuration() const;
    /// B("Cooldown").
    float GetCooldown() const;
};
