#pragma once
// The run layer of a skill: its in-run level and upgrade slots. A process-lifetime data asset (owned by
// SkillAssets); its run-time state survives scene changes until Reset.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "game/Skills/SkillType.h"
#include "game/Skills/UpgradePackSlot.h"

class SkillData {
  public:
    virtual ~SkillData() = default;

    /// Raised with the new value after IsUnlocked is written.
    engine::Event<bool> UnlockedEvent;
    /// In-run level after Reset.
    int32_t defaultLevel = 0;
    /// Default of IsUnlocked on a fresh profile.
    bool isUnlocked = false;
    /// Display name; the skill's identity for the weapon loader and the prefix of its persisted key.
    std::string skillName;
    /// Raised by Learn with (place of the pick, this skill, the slot picked); data holders listen.
    engine::Event<engine::Vec3, SkillData&, UpgradePackSlot&> SkillDataChangeEvent;
    /// Raised by Learn.
    engine::Event<> SkillLevelChangedEvent;
    /// Run-time in-run level; each learning adds 1.
    int32_t level = 0;
    /// Lowest in-run player level at which the skill may be offered.
    int32_t appearLevel = 0;
    SkillType type = SkillType::Weapon;
    /// Name of the skill's procedural icon.
    std::string icon;
    /// In list order. Not resized after loading, so pointers to slots stay valid.
    std::vector<UpgradePackSlot> upgradePackSlots;
    /// What is created in the scene when the skill is learned; may be empty. Content leaves it empty:
    /// the app assigns each weapon's builder by skill name.
    engine::Prefab skillObject;

    /// Flag under skillName + "IsUnlocked" (default isUnlocked).
    bool IsUnlocked() const;
    /// Stores the flag, raises UnlockedEvent(value), then logs "value changed".
    void SetIsUnlocked(bool value);
    /// Every slot at its maximum or marked ignoreUpgrade (true for a skill without slots).
    bool IsMax() const;

    /// The first slot whose key is `key`, or nullptr.
    UpgradePackSlot* FindSlot(std::string_view key);
    const UpgradePackSlot* FindSlot(std::string_view key) const;

    /// level += 1, raises SkillLevelChangedEvent, then SkillDataChangeEvent(collectPoint, skillData,
    /// upgrade).
    virtual void Learn(engine::Vec3 collectPoint, SkillData& skillData, UpgradePackSlot& upgrade);
    /// level = defaultLevel; every slot, in order, to −1 with its SlotUpgradeEvent raised.
    virtual void Reset();

    static constexpr std::string_view kIsUnlockedSuffix = "IsUnlocked";
};
