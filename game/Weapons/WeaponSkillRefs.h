#pragma once
// The three process-lifetime assets a weapon's data holder reads, handed to every weapon template.
#include <string_view>

class SkillData;
class SkillBaseData;
class TalentTreeUpgradeDataHolder;
struct SkillAssets;

struct WeaponSkillRefs {
    SkillData* skillData = nullptr;
    SkillBaseData* baseSkillData = nullptr;
    const TalentTreeUpgradeDataHolder* talents = nullptr;
};

/// The refs of the weapon read by the data holder `holderName` (e.g. SnipeDataHolder::kHolderName);
/// asserts, naming the holder, when the skills hold no such weapon.
WeaponSkillRefs SkillRefsFor(const SkillAssets& skills, std::string_view holderName);
