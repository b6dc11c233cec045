#pragma once
// The permanent layer of a skill: the base level bought between runs, whether the weapon is equipped,
// and the stat lines that grow with the base level. Values live in the preference store and are read on
// every access. A process-lifetime data asset owned by SkillAssets.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillUpgradePack.h"

class SkillBaseData {
  public:
    /// Raised with the new value after IsEquipped is written.
    engine::Event<bool> EquippedChangedEvent;
    /// Raised with the new value after Level is written.
    engine::Event<int32_t> LevelChangeEvent;

    /// Prefix of this skill's persisted keys.
    std::string prefsKey;
    /// The run layer of the same skill (a data asset owned alongside this one).
    SkillData* skillData = nullptr;
    bool forceUnlock = false;
    bool isEquipped = false;
    float costPerLevel = 0.0f;
    float baseUpgradeCost = 0.0f;
    /// Description on the weapon preview screen.
    std::string skillInformation;
    /// The stat lines, in authored order.
    std::vector<SkillUpgradePack> upgradesPacks;

    const std::string& SkillName() const { return skillData->skillName; }
    const std::string& SkillIcon() const { return skillData->icon; }

    /// Integer under prefsKey + "Level" (default 0).
    int32_t Level() const;
    /// Stores the level, then raises LevelChangeEvent(value).
    void SetLevel(int32_t value);
    /// Flag under prefsKey + "IsEquipped" (default isEquipped).
    bool IsEquipped() const;
    /// Stores the flag, then raises EquippedChangedEvent(value).
    void SetIsEquipped(bool value);
    /// Flag under prefsKey + "ForceUnlock" (default forceUnlock).
    bool ForceUnlock() const;
    /// ForceUnlock() or skillData->IsUnlocked().
    bool IsUnlocked() const;
    /// baseUpgradeCost + costPerLevel × Level().
    float NextUpgradeCost() const;

    /// The first stat line keyed `refrenceKey`, or nullptr.
    const SkillUpgradePack* FindUpgradePack(std::string_view refrenceKey) const;

    static constexpr std::string_view kLevelSuffix = "Level";
    static constexpr std::string_view kIsEquippedSuffix = "IsEquipped";
    static constexpr std::string_view kForceUnlockSuffix = "ForceUnlock";
};
