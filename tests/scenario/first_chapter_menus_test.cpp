// The first chapter on the shipped content, as the app builds it, with the cards answered through the UI:
// a player meets the "NEW WEAPON" menu, which deals only weapons the car does not carry, and the level-up
// drone flies where the weapons reach it and is shot down.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/LevelUpDrone/LevelUPDroneSpawner.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/_UI/SkillSelectMenu/WeaponSkillMenu.h"

#include "tests/scenario/ShippedRun.h"

namespace {

TEST(FirstChapterMenusTest, ANewWeaponMenuIsDealtAndTheDroneIsShotDown) {
    scenario_test::ShippedRun run(0);
    ASSERT_TRUE(run.ok());
    const SkillDataHolder& skills = run.data->skills->skillDataHolder;
    WeaponSkillMenu* weaponMenu = engine::FindFirstObjectByType<WeaponSkillMenu>(true);
    ASSERT_NE(weaponMenu, nullptr);
    LevelUPDroneSpawner* spawner = engine::FindFirstObjectByType<LevelUPDroneSpawner>(true);
    ASSERT_NE(spawner, nullptr);
    int drones = 0;
    spawner->DroneSpawnedEvent.Add([&drones](engine::GameObject&) { ++drones; });

    int openings = 0;
    bool wasShown = false;
    run.Play([&] {
        if (weaponMenu->IsShown() && !wasShown) {
            ++openings;
            const std::vector<SkillData*>& carried = skills.LearnedSkills(SkillType::Weapon);
            EXPECT_FALSE(weaponMenu->SkillUpgradePacks().empty());
            for (const SkillPack& pack : weaponMenu->SkillUpgradePacks()) {
                EXPECT_EQ(std::count(carried.begin(), carried.end(), pack.skillData), 0)
                    << pack.skillData->skillName << " is carried already";
            }
        }
        wasShown = weaponMenu->IsShown();
    });
    const RunResult result = ReadRunResult();
    ASSERT_TRUE(result.finished);
    EXPECT_GE(result.weapon_menus, 1);
    EXPECT_EQ(result.weapon_menus, openings);
    EXPECT_GE(drones, 1) << "the first chapter brings a drone";
    EXPECT_EQ(result.drones_shot, drones) << "every drone the chapter brings is shot down";
}

}  // namespace
