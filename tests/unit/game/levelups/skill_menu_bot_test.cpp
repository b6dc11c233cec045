// The headless player's choices on the level-up screens: a new weapon first, then a slot of a weapon
// it already has, then anything, skipping when nothing is dealt; it waits for touches to come through
// and presses through the real UI.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/_UI/MiniTutorial/MiniTutorialPanel.h"
#include "game/_UI/SkillSelectMenu/SkillMenuBot.h"

#include "tests/unit/game/levelups/LevelUpFixtures.h"

namespace levelups_test {
namespace {

enum class Offer { NewWeapon, KnownWeapon, Upgrade };

struct BotCase {
    const char* name;
    std::vector<Offer> offers;
    /// What the chosen card carries; nothing: the skip button.
    std::optional<Offer> expected;
};

class SkillMenuBotTest : public LevelUpWorld, public ::testing::WithParamInterface<BotCase> {};

TEST_P(SkillMenuBotTest, ChoosesByThePolicy) {
    const BotCase& c = GetParam();
    SkillData* newWeapon = nullptr;
    SkillData* knownWeapon = nullptr;
    SkillData* upgrade = nullptr;
    for (Offer offer : c.offers) {
        switch (offer) {
            case Offer::NewWeapon:
                newWeapon = &pool.Add("New", SkillType::Weapon, {{"Unlock"}});
                break;
            case Offer::KnownWeapon:
                knownWeapon = &pool.Weapon("Known");
                pool.Learn(*knownWeapon);
                break;
            case Offer::Upgrade:
                upgrade = &pool.Upgrade("Armour");
                break;
        }
    }
    if (c.offers.empty()) {
        // Something to learn, nothing to deal: the only slot waits for a higher skill level.
        SkillData& locked = pool.Add("Locked", SkillType::Upgrades, {{"Level", 2, 5}});
        (void)locked;
    }
    Open(*upgradeMenu);
    const auto choice = SkillMenuBot::Choose(*upgradeMenu);
    ASSERT_TRUE(choice);
    if (!c.expected) {
        EXPECT_EQ(*choice, kSkipButtonName);
        return;
    }
    SkillData* want = *c.expected == Offer::NewWeapon     ? newWeapon
                      : *c.expected == Offer::KnownWeapon ? knownWeapon
                                                          : upgrade;
    const SkillDataUI* chosen = nullptr;
    for (const auto& card : upgradeMenu->skillDataUis)
        if (card->gameObject().name() == *choice) chosen = card.Get();
    ASSERT_NE(chosen, nullptr) << *choice;
    EXPECT_EQ(chosen->GetSkillData(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Policy, SkillMenuBotTest,
    ::testing::Values(
        BotCase{"NewWeaponFirst", {Offer::Upgrade, Offer::KnownWeapon, Offer::NewWeapon}, Offer::NewWeapon},
        BotCase{"ThenAKnownWeapon", {Offer::Upgrade, Offer::KnownWeapon}, Offer::KnownWeapon},
        BotCase{"ThenAnything", {Offer::Upgrade}, Offer::Upgrade},
        BotCase{"SkipWhenNothingIsDealt", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class SkillMenuBotRunTest : public LevelUpWorld {};

TEST_F(SkillMenuBotRunTest, WaitsForTouchesThenPicksThroughTheUi) {
    SkillData& rocket = pool.Add("Rocket", SkillType::Weapon, {{"Unlock"}});
    pool.Upgrade("Armour");
    SkillMenuBot bot;
    manager->ShowLevelUpPanel();
    int presses = 0;
    for (int frame = 0; frame < 20; ++frame) {  // a third of a second: touches still blocked
        presses += bot.Step(scene()) ? 1 : 0;
        Frames(1);
    }
    EXPECT_EQ(presses, 0);
    for (int frame = 0; frame < 120 && upgradeMenu->IsShown(); ++frame) {
        presses += bot.Step(scene()) ? 1 : 0;
        Frames(1);
    }
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(upgradeMenu->IsShown());
    EXPECT_EQ(pool.holder.LearnedSkills(SkillType::Weapon), std::vector<SkillData*>{&rocket});
    EXPECT_EQ(pool.level.Level(), 1);
}

TEST_F(SkillMenuBotRunTest, TapsTheDroneExplanationAwayOnceItAcceptsTaps) {
    MiniTutorialPanel* panel = MiniTutorialPanel::Instance();
    ASSERT_NE(panel, nullptr);
    panel->ShowTuutPanel();
    SkillMenuBot bot;
    int frames = 0;
    while (panel->IsShowing() && frames < 400) {
        bot.Step(scene());
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_GE(frames, 120) << "not before the panel accepts taps";
    EXPECT_EQ(bot.LastPressed(), kMiniTutorialContinueName);
}

}  // namespace
}  // namespace levelups_test
