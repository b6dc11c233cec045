#pragma once
// The authored between-run screens (content/meta_screens.json): the talent chain (a fixed head, then a
// tail repeated kLoopRepeats times), the weapons unlocked at chain nodes, the icons of talents and stats,
// the colours and the texts of the talent tree and the armory.
#include <map>
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "engine/ui/Color.h"
#include "game/_UI/MiniBar/ImageLook.h"

class TalentTreeUpgradeData;
class SkillData;
struct TalentAssets;
struct SkillAssets;

inline constexpr const char* kMetaScreensFile = "meta_screens.json";

/// A weapon unlocked when the chain node at index targetLevel is bought.
struct SkillUnlockData {
    SkillData* skill = nullptr;
    int targetLevel = 0;
};

struct MetaScreensTexts {
    std::string talentTitle = "TALENTS";
    std::string armoryTitle = "ARMORY";
    std::string nodeLevel = "LV {0}";
    std::string nodeValue = "{0}{1}";
    std::string cost = "{0}";
    std::string buy = "BUY";
    std::string notEnough = "Not enough <color=red>{0}</color>";
    std::string notEnoughCoins = "Not enough <color=red>Coins</color>";
    std::string perksFirst = "Unlock <color=red>Perks</color> first";
    std::string newSkills = "{0} NEW SKILLS";
    std::string equipped = "Equipped";
    std::string equip = "Equip";
    std::string weaponEquipped = "Weapon is equipped";
    std::string upgrade = "UPGRADE";
    std::string weaponLevel = "Level {0}";
    std::string tileLevel = "LEVEL {0}";
    std::string price = "{0:0}/{1:0}";
    std::string unlockAt = "Unlock at <color=red> Upgrade </color>";
    std::string unlockAtUpgrades = "Unlock at <color=red>Upgrades</color>";
    std::string upgradesHeader = "{0} UPGRADES";
    std::string statValue = "{0:0.0}{1:0.0}";
    std::string statLine = "{0}{1}";
    std::string weaponsTab = "WEAPONS";
    std::string upgradesTab = "UPGRADES";
    std::string collectionTab = "COLLECTION";
    std::string unlockedGroup = "UNLOCKED";
    std::string lockedGroup = "LOCKED";
    std::string statDifference = "<color=green> {0} {1:0.0}{2:0.0}</color>";
};

struct MetaScreensLooks {
    engine::ui::Color background{0.09f, 0.11f, 0.15f, 1.0f};
    engine::ui::Color card{0.16f, 0.19f, 0.26f, 1.0f};
    engine::ui::Color cardDone{0.18f, 0.3f, 0.24f, 1.0f};
    engine::ui::Color lockDim{0.05f, 0.06f, 0.08f, 0.72f};
    engine::ui::Color text{0.96f, 0.97f, 1.0f, 1.0f};
    engine::ui::Color textDim{0.62f, 0.66f, 0.74f, 1.0f};
    engine::ui::Color title{1.0f, 0.72f, 0.25f, 1.0f};
    engine::ui::Color affordable{1.0f, 1.0f, 1.0f, 1.0f};
    engine::ui::Color unaffordable{1.0f, 0.0f, 0.0f, 1.0f};
    engine::ui::Color accent{1.0f, 0.72f, 0.25f, 1.0f};
    engine::ui::Color badge{0.92f, 0.26f, 0.2f, 1.0f};
    ImageLook activeButton{"roundedRect", {0.98f, 0.62f, 0.12f, 1.0f}};
    ImageLook inactiveButton{"roundedRect", {0.33f, 0.35f, 0.4f, 1.0f}};
    ImageLook coin{"circle", {1.0f, 0.8f, 0.2f, 1.0f}};
    ImageLook star{"star", {0.55f, 0.8f, 1.0f, 1.0f}};
};

struct MetaScreensSetup {
    /// The chain's tail is walked exactly this many times after the head.
    static constexpr int kLoopRepeats = 30;

    std::vector<TalentTreeUpgradeData*> updateTalents;
    std::vector<TalentTreeUpgradeData*> updateTalentsLoop;
    /// The talents of the summary header, in order.
    std::vector<TalentTreeUpgradeData*> allUpgrades;
    std::vector<SkillUnlockData> skillUnlockData;
    /// Icon name (of a talent, a skill or a stat line) to sprite and tint.
    std::map<std::string, ImageLook> icons;
    MetaScreensTexts texts;
    MetaScreensLooks looks;

    /// Nodes in the whole chain: head + kLoopRepeats × tail.
    int ChainLength() const {
        return static_cast<int>(updateTalents.size() + kLoopRepeats * updateTalentsLoop.size());
    }
    /// The look of an icon name; the name itself as the sprite when it has no entry.
    ImageLook Icon(const std::string& name) const;
};

/// Reads "meta_screens.json" against the talents and skills it names (both must outlive the result).
/// The error names the file, the JSON pointer and the fault: an unknown talent or skill, a skill unlocked
/// at a node past the chain's end.
engine::Result<MetaScreensSetup> LoadMetaScreens(engine::content::ContentRoot& content,
                                                 const TalentAssets& talents, const SkillAssets& skills);
