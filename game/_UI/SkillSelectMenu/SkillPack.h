#pragma once
// One offer of a level-up menu: one step of one upgrade slot of one skill. Both point into
// process-lifetime skill assets.
class SkillData;
class UpgradePackSlot;

struct SkillPack {
    SkillData* skillData = nullptr;
    UpgradePackSlot* skillUpgrade = nullptr;

    bool operator==(const SkillPack&) const = default;
};
