/*
 * Prepares three weapons and their holder as plain members, then builds the armory page on them
 * through the scene set-up of the base fixture. The page works on these same objects by pointer,
 * so a test can change a price or a lock before opening and read levels and flags straight from
 * the members afterwards.
 */
#pragma once
// The armory page over three weapons made here: each priced 100 + 40 × level, the first equipped, one
// of them waiting for its talent node.
#include <array>

#include "game/Skills/BaseSkillDataHolder.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/_UI/SkillUpgradePanel/ArmoryBuilder.h"

#include "tests/unit/game/meta/MetaScreensFixture.h"

namespace meta_test {

class ArmoryFixture : public MetaScreensFixture {
  protected:
    ArmoryFixture(std::array<const char*, 3> names, int locked) {
        for (int i = 0; i < 3; ++i) {
            skills[i].skillName = names[i];
            skills[i].isUnlocked = i != locked;
            bases[i].prefsKey = names[i];
            bases[i].skillData = &skills[i];
            bases[i].baseUpgradeCost = 100.0f;
            bases[i].costPerLevel = 40.0f;
            holder.skillsBaseData.push_back(&bases[i]);
        }
        bases[0].isEquipped = true;
    }
    // The members below are destroyed before the base fixture's engine, so the scene that points
    // at them has to end first.
    ~ArmoryFixture() override { CloseScene(); }
    void OpenArmory() {
        Open([this](engine::GameObject& page) {
            ArmoryRefs refs;
            refs.setup = &setup;
            refs.coins = &coins;
            refs.weapons = &holder;
            BuildArmoryPage(page, refs);
        });
    }

    SkillData skills[3];
    SkillBaseData bases[3];
    BaseSkillDataHolder holder;
};

}  // namespace meta_test
