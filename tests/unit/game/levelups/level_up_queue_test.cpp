// The level-up queue: grants become menus shown one after another, each built when its turn comes;
// experience level-ups open the weapon menu at the authored levels, in order; the end of the run
// empties the queue without showing anything and still lets the pop-up queue go on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/UiDriver.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyData.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"

#include "tests/unit/game/levelups/LevelUpFixtures.h"

namespace levelups_test {
namespace {

// Feeds the experience manager grants, experience and kill events, then checks which menu opens,
// in what order, and what becomes of the level and the queue. Grants wait inside the manager,
// which itself takes one place in the pop-up queue and gives it up after its last menu. Experience
// reaching the threshold raises the level and queues a menu, and completing an upgrade menu raises
// the level again, so the tests about unlock levels have to account for both sources.
class LevelUpQueueTest : public LevelUpWorld {
  protected:
    /// Skips whatever menu is open and waits until it has closed.
    void SkipOpenMenu() {
        SkillMenu* menu = OpenMenu();
        // ASSERT leaves this helper, not the calling test, which goes on after a failure here.
        ASSERT_NE(menu, nullptr);
        Seconds(progression.menus.timings.touchBlockSeconds + 0.05f);
        menu->SkipSelection();
        Seconds(progression.menus.timings.completeDelaySeconds + 0.1f);
    }
};

TEST_F(LevelUpQueueTest, GrantsInOneFrameShowOneMenuAfterAnotherEachBuiltWhenItStarts) {
    SkillData& gun = pool.Weapon("Gun");
    pool.Learn(gun);
    SkillData& armour = pool.Upgrade("Armour", 5);

    // A wave's end and a boss kill in the same frame, and a drone a moment later.
    manager->ShowLevelUpPanel();
    manager->GrantLevelUp();
    manager->AddPanelToQueue(manager->ShowUpgradePanel());
    EXPECT_TRUE(manager->IsActive());
    EXPECT_EQ(popUps->WaitingCount(), 1u) << "the manager waits in the pop-up queue once";
    Frames(2);

    int closed = 0;
    // Fires when the queue runs dry, not per menu: closed stays 0 through two openings and is 1
    // after the third.
    manager->PanelCloseEvent().Add([&closed] { ++closed; });
    for (int opening = 0; opening < 3; ++opening) {
        ASSERT_TRUE(upgradeMenu->IsShown()) << "opening " << opening;
        EXPECT_TRUE(time->IsFreezed());
        // The offers follow what was learned in the openings before: built when the menu starts.
        const UpgradePackSlot& level = armour.upgradePackSlots[0];
        for (SkillDataUI* card : Dealt(*upgradeMenu)) {
            if (card->GetSkillData() == &armour) {
                // The slot's level starts at -1 and a card shows the step it would take, so the
                // three openings read Level 1, Level 2 and Level 3.
                EXPECT_EQ(card->txtInformation->text, "Level " + std::to_string(level.level + 2));
            }
        }
        Seconds(0.6f);
        // Pick the armour every time, so each opening shows its next step.
        SkillDataUI* pick = nullptr;
        for (SkillDataUI* card : Dealt(*upgradeMenu))
            if (card->GetSkillData() == &armour) pick = card;
        ASSERT_NE(pick, nullptr);
        Press(pick->gameObject().name());
        Seconds(0.8f);
        EXPECT_EQ(closed, opening == 2 ? 1 : 0);
    }
    EXPECT_FALSE(upgradeMenu->IsShown());
    EXPECT_EQ(armour.upgradePackSlots[0].level, 2);
    EXPECT_EQ(pool.level.Level(), 3) << "each completed upgrade menu raises the in-run level";
    EXPECT_FALSE(manager->IsActive());
    EXPECT_FALSE(popUps->IsActive());
    EXPECT_FALSE(time->IsFreezed());
}

TEST_F(LevelUpQueueTest, ExperienceAtTheThresholdLevelsUpOnceAndDropsTheSurplus) {
    pool.Upgrade("Armour");
    std::vector<int> levels;
    pool.level.LevelChangeEvent.Add([&levels](int32_t level) { levels.push_back(level); });
    manager->AddExperience(60.0f);
    EXPECT_FLOAT_EQ(pool.experience.Value(), 60.0f);
    EXPECT_TRUE(levels.empty());
    // The sum passes 100 once, and the value goes back to 0, not to the remaining 50.
    manager->AddExperience(90.0f);  // 150 against 100
    EXPECT_FLOAT_EQ(pool.experience.Value(), 0.0f);
    EXPECT_EQ(levels, std::vector<int>{1});
    EXPECT_EQ(manager->QueuedCount(), 1u);
}

TEST_F(LevelUpQueueTest, CountedKillsGrantTheirKindsExperience) {
    pool.Upgrade("Armour");
    EnemyData walker;
    walker.experience = 7.0f;
    auto& zombie = scene().CreateObject("Zombie").AddComponent<Enemy>();
    zombie.enemyData = &walker;
    Enemy::KilledEvent().Invoke(zombie);
    Enemy::KilledEvent().Invoke(zombie);
    EXPECT_FLOAT_EQ(pool.experience.Value(), 14.0f);
    // Clearing the pointer also means the scene's zombie does not keep the address of walker,
    // which dies before the fixture does.
    zombie.enemyData = nullptr;  // a zombie of no known kind grants nothing
    Enemy::KilledEvent().Invoke(zombie);
    EXPECT_FLOAT_EQ(pool.experience.Value(), 14.0f);
}

TEST_F(LevelUpQueueTest, WeaponUnlockLevelsOpenTheWeaponMenuInOrder) {
    manager->gunUnlockPoints = {2, 5};
    SkillData& gun = pool.Weapon("Gun", 9);
    pool.Learn(gun);
    pool.Weapon("Rocket", 9);
    pool.Upgrade("Armour", 9);
    // One threshold serves all the levels reached here, so 10 experience is one level-up each
    // time.
    pool.level.values = {10.0f};

    // The nth entry, counted from 1, is the menu for level n: unlock points 2 and 5 give the two
    // weapon menus.
    const std::vector<std::string> expected = {"upgrade", "weapon",  "upgrade", "upgrade",
                                               "weapon",  "upgrade", "upgrade"};
    std::vector<std::string> opened;
    for (int level = 1; level <= static_cast<int>(expected.size()); ++level) {
        // Only experience moves the level here: put it back where the last experience level-up left it.
        pool.level.SetLevel(level - 1);
        manager->AddExperience(10.0f);
        ASSERT_EQ(pool.level.Level(), level);
        Frames(2);
        opened.push_back(upgradeMenu->IsShown() ? "upgrade" : weaponMenu->IsShown() ? "weapon" : "none");
        // Skipping leaves Rocket unlearned, so the weapon menu at level 5 still has a new weapon
        // to offer. A closed upgrade menu has also raised the level, which the next pass undoes.
        SkipOpenMenu();
    }
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(manager->LevelUpIndex, 2);
}

// Upgrade menus raise the level too, so experience may land past an unlock level instead of on it.
TEST_F(LevelUpQueueTest, AnUnlockLevelSteppedOverByAnUpgradeMenuStillOpensTheWeaponMenu) {
    manager->gunUnlockPoints = {2};
    SkillData& gun = pool.Weapon("Gun", 9);
    pool.Learn(gun);
    SkillData& rocket = pool.Weapon("Rocket", 9);
    pool.Upgrade("Armour", 9);
    pool.level.values = {10.0f};

    manager->AddExperience(10.0f);
    Frames(2);
    ASSERT_TRUE(upgradeMenu->IsShown()) << "level 1 is no unlock level";
    SkipOpenMenu();
    ASSERT_EQ(pool.level.Level(), 2) << "the closed upgrade menu moved the level onto the unlock level";
    // From level 2 this reaches 3, beyond the point at 2, so a point is due once the level has
    // reached or passed it.
    manager->AddExperience(10.0f);
    Frames(2);
    ASSERT_TRUE(weaponMenu->IsShown()) << "level 3 has passed the unlock level";
    Seconds(progression.menus.timings.touchBlockSeconds + 0.05f);
    // Gun is already carried, so Rocket is the new weapon the first card can offer.
    ASSERT_TRUE(engine::ui::Press(scene(), kSkillCardNames[0]));
    Seconds(progression.menus.timings.completeDelaySeconds + 0.2f);
    EXPECT_FALSE(weaponMenu->IsShown());
    EXPECT_EQ(pool.holder.LearnedSkills(SkillType::Weapon), (std::vector<SkillData*>{&gun, &rocket}));
    EXPECT_EQ(manager->WeaponMenusShown(), 1);

    // The point at 2 was used up by the first weapon menu, so a further level-up gives an upgrade
    // menu.
    manager->AddExperience(10.0f);
    Frames(2);
    EXPECT_TRUE(upgradeMenu->IsShown()) << "each unlock level opens one weapon menu";
    SkipOpenMenu();
    EXPECT_EQ(manager->WeaponMenusShown(), 1);
}

TEST_F(LevelUpQueueTest, WithNoNewWeaponLeftAnUnlockLevelGivesTheUpgradeMenu) {
    manager->gunUnlockPoints = {1};
    SkillData& gun = pool.Weapon("Gun", 9);
    pool.Learn(gun);
    pool.Upgrade("Armour", 9);
    pool.level.values = {10.0f};
    manager->AddExperience(10.0f);
    Frames(2);
    EXPECT_FALSE(weaponMenu->IsShown()) << "no weapon the car does not carry";
    EXPECT_TRUE(upgradeMenu->IsShown()) << "the level-up still earns a pick";
    SkipOpenMenu();
    // The level goes from 0 to 1 by experience, then from 1 to 2 by the closed upgrade menu.
    EXPECT_EQ(pool.level.Level(), 2);
    // The unlock point is consumed even without a weapon menu: LevelUpIndex moves on while
    // WeaponMenusShown stays 0.
    EXPECT_EQ(manager->LevelUpIndex, 1);
    EXPECT_EQ(manager->WeaponMenusShown(), 0);
}

TEST_F(LevelUpQueueTest, AGrantAfterTheRunEndsShowsNothingAndStillClosesTheQueue) {
    SkillData& gun = pool.Weapon("Gun");
    pool.Learn(gun);
    pool.Upgrade("Armour");
    // Level and experience start above 0 so that the reset shows.
    pool.level.SetLevel(4);
    pool.experience.SetValue(30.0f);

    Fernwick::GameFinishedEvent::Invoke(0);
    EXPECT_EQ(pool.level.Level(), 0);
    EXPECT_FLOAT_EQ(pool.experience.Value(), 0.0f);
    EXPECT_TRUE(pool.holder.LearnedSkills(SkillType::Weapon).empty()) << "the run's skills are reset";
    // Learn took the slot from -1 to 0; -1 is the state with no step taken.
    EXPECT_EQ(gun.upgradePackSlots[0].level, -1);

    int closed = 0;
    manager->PanelCloseEvent().Add([&closed] { ++closed; });
    manager->GrantLevelUp();
    manager->GrantLevelUp();
    Frames(3);
    EXPECT_FALSE(upgradeMenu->IsShown());
    // Two grants drain as one run of the queue, so the close event comes once.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(manager->IsActive());
    EXPECT_FALSE(popUps->IsActive()) << "the pop-up queue went on";
    EXPECT_EQ(pool.level.Level(), 0);
}

TEST_F(LevelUpQueueTest, WithEverySkillAtItsMaximumUpgradeGrantsAreSkipped) {
    SkillData& gun = pool.Add("Gun", SkillType::Weapon, {{"Unlock"}});
    // The single Unlock step goes from -1 to 0, its last, and no other slot is left to offer.
    pool.Learn(gun);
    ASSERT_TRUE(gun.IsMax());
    manager->GrantLevelUp();
    Frames(3);
    EXPECT_FALSE(upgradeMenu->IsShown());
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(pool.level.Level(), 0) << "a skipped grant does not raise the level";
}

TEST_F(LevelUpQueueTest, TheDevelopmentKeyQueuesAnUpgradeMenu) {
    pool.Upgrade("Armour");
    input.scripted().PressKey(InGameXpManager::kFreeLevelUpKey);
    Frames(3);
    EXPECT_TRUE(upgradeMenu->IsShown());
}

}  // namespace
}  // namespace levelups_test
