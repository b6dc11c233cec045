#pragma once
// Small skills built by hand for the skill tests.
#include <string>
#include <vector>

#include "game/Skills/SkillData.h"

namespace skills_test {

inline UpgradePackSlot MakeSlot(std::string key, std::vector<float> stepValues, float defaultValue = 0.0f,
                                int32_t unlockLevel = 0) {
    UpgradePackSlot slot;
    slot.prefsKey = std::move(key);
    slot.defaultValue = defaultValue;
    slot.unlockLevel = unlockLevel;
    for (size_t i = 0; i < stepValues.size(); ++i) {
        slot.upgrades.push_back({slot.prefsKey + " step " + std::to_string(i), stepValues[i]});
    }
    return slot;
}

/// An unlocked weapon with an "Unlock" slot of one step and a "Damage" slot of two.
inline void MakeWeapon(SkillData& skill, std::string name, int32_t appearLevel = 0,
                       SkillType type = SkillType::Weapon) {
    skill.skillName = std::move(name);
    skill.type = type;
    skill.isUnlocked = true;
    skill.appearLevel = appearLevel;
    skill.upgradePackSlots = {MakeSlot("Unlock", {1.0f}), MakeSlot("Damage", {1.5f, 2.0f}, 1.0f, 1)};
}

/// Takes every slot of `skill` to its last step.
inline void Maximise(SkillData& skill) {
    for (UpgradePackSlot& slot : skill.upgradePackSlots)
        slot.SetLevel(static_cast<int32_t>(slot.upgrades.size()) - 1);
}

}  // namespace skills_test
