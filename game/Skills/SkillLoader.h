#pragma once
// Reads every skill, the run's skill registry, the in-run level track and the card looks from
// content/skills.json.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "game/Meta/Talents/TalentLoader.h"
#include "game/Skills/BaseSkillDataHolder.h"
#include "game/Skills/LevelDataHolder.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/Skills/SkillRarityData.h"

/// Every skill asset of the game. Lives for the whole process; every pointer it hands out (and those
/// inside its holders) stays valid as long as it does.
struct SkillAssets {
    /// A permanent layer and the data holder that reads it ("AssaultRifle", ..., "Runner").
    struct BaseEntry {
        std::string holder;
        std::unique_ptr<SkillBaseData> base;
    };
    /// In file order.
    std::vector<std::unique_ptr<SkillData>> skills;
    /// In file order.
    std::vector<BaseEntry> bases;
    /// The run's registry: mainSkillsData from the file; skillsBaseData = the equippable weapons.
    SkillDataHolder skillDataHolder;
    /// The weapons the between-run screens list (the same as skillDataHolder.skillsBaseData).
    BaseSkillDataHolder baseSkillDataHolder;
    /// The in-run level; values = experience needed per level.
    LevelDataHolder levelDataHolder;
    /// One look per skill type (Weapon first), in file order.
    std::vector<SkillRarityData> rarities;
    /// The talents the data holders read (owned by TalentAssets).
    const TalentTreeUpgradeDataHolder* talentTreeData = nullptr;

    /// The skill whose skillName is `skillName` (exact), or nullptr.
    SkillData* FindSkill(std::string_view skillName) const;
    /// The permanent layer whose SkillName() is `skillName`, or nullptr.
    SkillBaseData* FindBase(std::string_view skillName) const;
    /// The permanent layer read by the holder `holder` ("AssaultRifle", "MiniGun", "Snipe",
    /// "MissileLauncher", "Molotov", "Blade", "Drone", "Runner"), or nullptr.
    SkillBaseData* FindBaseForHolder(std::string_view holder) const;
    /// The holder name that reads `base` ("" when it is not one of ours).
    std::string_view HolderOf(const SkillBaseData& base) const;
    /// The vehicle's permanent layer (holder "Runner"); its skillData is the vehicle's in-run upgrade.
    SkillBaseData* RunnerBase() const { return FindBaseForHolder("Runner"); }
};

inline constexpr const char* kSkillsFile = "skills.json";

/// Loads "skills.json" and wires it to `talents` (which must outlive the result). The error names the
/// file, the JSON pointer and the fault: schema faults, repeated names or preference keys, references to
/// unknown skills, a slot without steps, and any talent key, stat line or slot that a base's data holder
/// reads but content does not provide.
engine::Result<std::unique_ptr<SkillAssets>> LoadSkills(engine::content::ContentRoot& content,
                                                        const TalentAssets& talents);
