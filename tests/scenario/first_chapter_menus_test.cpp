// The first chapter on the shipped content, as the app builds it, with the cards answered through the UI:
// a player meets the "NEW WEAPON" menu, which deals only weapons the car does not carry, and the level-up
// drone flies where the weapons reach it and is shot down.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "game/Data/GameData.h"
#include "game/LevelUpDrone/LevelUPDroneSpawner.h"
#include "game/LevelUpDrone/LevelUpDroneHealth.h"
#include "game/Scenes/GameScenes.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/WaveManager/RunObserver.h"
#include "game/_UI/SkillSelectMenu/SkillMenuBot.h"
#include "game/_UI/SkillSelectMenu/WeaponSkillMenu.h"

#include "tests/support/TempStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 60 * 60 * 10;

TEST(FirstChapterMenusTest, ANewWeaponMenuIsDealtAndTheDroneIsShotDown) {
    auto data = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
    ASSERT_TRUE(data.ok()) << data.error();
    testing_support::TempStore store;
    const SkillDataHolder& skills = data.value()->skills->skillDataHolder;

    engine::Engine engine;
    engine::InputSystem input;
    engine.AddHooks(input);
    hordeway::RegisterGameScenes(engine, *data.value());
    ASSERT_TRUE(hordeway::SelectChapter(*data.value(), 0));
    engine.LoadSceneNow(hordeway::kGameplayScene);
    WeaponSkillMenu* weaponMenu = engine::FindFirstObjectByType<WeaponSkillMenu>(true);
    ASSERT_NE(weaponMenu, nullptr);
    int drones = 0;
    engine::FindFirstObjectByType<LevelUPDroneSpawner>(true)->DroneSpawnedEvent.Add(
        [&drones](engine::GameObject&) { ++drones; });

    int openings = 0;
    bool wasShown = false;
    SkillMenuBot cards;
    for (int frame = 0; frame < kFrameLimit && !ReadRunResult().finished; ++frame) {
        engine.Tick(kFrame);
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
        cards.Step(engine.scene());
    }
    const RunResult result = ReadRunResult();
    ASSERT_TRUE(result.finished);
    EXPECT_GE(result.weapon_menus, 1);
    EXPECT_EQ(result.weapon_menus, openings);
    EXPECT_GE(drones, 1) << "the first chapter brings a drone";
    EXPECT_EQ(result.drones_shot, drones) << "every drone the chapter brings is shot down";
    engine.RemoveHooks(input);
}

}  // namespace
