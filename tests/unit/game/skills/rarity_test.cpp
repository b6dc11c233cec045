// Card looks by skill type, and finding the scene's rarity manager.
#include <gtest/gtest.h>

#include "game/Skills/SkillRarityManager.h"

#include "tests/support/EngineFixture.h"

namespace {

// Builds small looks by hand and checks two lookups: a look by skill type within one manager, and
// the manager itself through the scene. The first needs no engine, while the second runs inside a
// fixture because its answer depends on which objects are active and alive.
SkillRarityData Look(const char* name, SkillType type, const char* badge) {
    SkillRarityData r;
    r.rarityName = name;
    r.type = type;
    r.rarityBadge = badge;
    return r;
}

TEST(SkillRarityManager, TheFirstLookOfATypeWinsAndAMissingTypeHasNone) {
    SkillRarityManager manager(
        {Look("WEAPON", SkillType::Weapon, "star"), Look("LATE", SkillType::Weapon, "cross")});
    ASSERT_NE(manager.GetRarity(SkillType::Weapon), nullptr);
    EXPECT_EQ(manager.GetRarity(SkillType::Weapon)->rarityName, "WEAPON");
    EXPECT_EQ(manager.GetRarity(SkillType::Upgrades), nullptr);
    // Added after earlier lookups, so GetRarity has to search the current list each time.
    manager.rarities.push_back(Look("UPGRADE", SkillType::Upgrades, "triangle"));
    EXPECT_EQ(manager.GetRarity(SkillType::Upgrades)->rarityBadge, "triangle");
}

TEST(SkillRarityManager, InstanceIsTheScenesActiveManagerUntilItIsGone) {
    testing_support::EngineFixture fixture;
    EXPECT_EQ(SkillRarityManager::Instance(), nullptr);
    auto& inactive = fixture.scene().CreateObject("Inactive");
    // Switched off before the component is added, so this manager is never active.
    inactive.SetActive(false);
    (void)inactive.AddComponent<SkillRarityManager>();
    EXPECT_EQ(SkillRarityManager::Instance(), nullptr) << "only an active manager answers";

    auto& object = fixture.scene().CreateObject("Rarities");
    auto* manager =
        &object.AddComponent<SkillRarityManager>(std::vector{Look("WEAPON", SkillType::Weapon, "star")});
    EXPECT_EQ(SkillRarityManager::Instance(), manager);
    engine::Destroy(object);
    // The frame lets the destruction finish before Instance is asked again.
    fixture.Frames(1);
    EXPECT_EQ(SkillRarityManager::Instance(), nullptr) << "a destroyed manager is not handed out";
}

}  // namespace
