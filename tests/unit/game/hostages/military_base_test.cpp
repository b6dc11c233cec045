// The military-base page on the home scene: the cards' level, lock and upgrade dot, the detail panel's
// bar and spending, the unlock with chapter progress, a fresh profile, and the bot spending rescues
// through the page's buttons.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UiDriver.h"
#include "game/Hostages/HostageAssets.h"
#include "game/_UI/MilitaryPanel/HostageDataUI.h"
#include "game/_UI/MilitaryPanel/HostageDataUIManager.h"
#include "game/_UI/MilitaryPanel/HostageUpgradePanel.h"
#include "game/_UI/MilitaryPanel/MilitaryBaseBot.h"
#include "game/_UI/MilitaryPanel/MilitaryBaseBuilder.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"

#include "tests/unit/game/home/HomeFixture.h"
#include "tests/unit/game/hostages/HostageFixtures.h"

namespace {

// Plays the military-base page inside the home scene through clicks and whole frames, then
// compares card texts, dots, toasts and the kinds' rescue counts and levels. The kinds belong to
// the fixture's assets, which the page builder and the bot's holder share, so a count set through
// Kind() is what the buttons later spend. The roster has to be opened before a card can be
// clicked. The last two tests replace the clicks with the bot, stepped until it reports that it
// has nothing left to do.
class MilitaryBaseTest : public home_test::HomeFixture {
  protected:
    // The page builder is only stored here and reads assets when it runs; the lambda holds this,
    // so the fixture has to outlive the scene it builds.
    MilitaryBaseTest() {
        engine.AddHooks(input);
        input.SetScreenSize(1080, 1920);
        home.pages[4].unlockRound = 0;
        buildMilitaryBase = [this](engine::Scene& scene, engine::GameObject& page) {
            BuildMilitaryBasePage(scene, page, *assets);
        };
    }
    // The cards listen to the kinds until their scene goes: it goes first.
    ~MilitaryBaseTest() override {
        // Members are destroyed after this body, so the kinds in assets are still alive while the
        // home scene is torn down.
        engine.LoadSceneNow("Gameplay");
        // The engine belongs to the base fixture and outlives input, so the hook has to come off
        // before input is destroyed.
        engine.RemoveHooks(input);
    }
    HostageData& Kind(int i) { return *assets->kinds[static_cast<size_t>(i)]; }
    HostageDataUI& Card(int i) { return *Manager().cards()[static_cast<size_t>(i)].Get(); }
    // Searches on every call and dereferences the result, so Manager() and Card() need the home
    // scene loaded.
    HostageDataUIManager& Manager() { return *engine::FindFirstObjectByType<HostageDataUIManager>(); }
    HostageUpgradePanel& Detail() { return *engine::FindFirstObjectByType<HostageUpgradePanel>(); }
    void OpenRoster() {
        Click(kMilitaryBarButtonName);
        Click(kOpenHostagesButtonName);
        Frames(2);
    }

    std::unique_ptr<HostageAssets> assets = hostage_test::MakeAssets();
    // The bot presses through the input path, as a finger.
    engine::InputSystem input;
};

TEST_F(MilitaryBaseTest, AFreshProfileSeesOneOpenKindAtLevelOneAndTheOthersLocked) {
    OpenHome();
    EXPECT_FALSE(Active(kHostageRosterName)) << "the roster waits behind its button";
    EXPECT_FALSE(Active(kHostageIndicatorName)) << "nothing to spend";
    OpenRoster();
    ASSERT_EQ(Manager().cards().size(), 3u);
    const struct {
        bool locked;
        const char* lockedText;
    } cards[] = {{false, ""},
                 {true, "Chatper <color=red><size=45>1</size></color>"},
                 {true, "Chatper <color=red><size=45>3</size></color>"}};
    for (int i = 0; i < 3; ++i) {
        // The text is the stored level plus one: a kind at level 0 reads LEVEL 1.
        EXPECT_EQ(Card(i).txtLevel->text, "LEVEL 1") << i;
        EXPECT_EQ(Card(i).lockedContent->activeSelf(), cards[i].locked) << i;
        if (cards[i].locked) EXPECT_EQ(Card(i).txtLockedValue->text, cards[i].lockedText) << i;
        EXPECT_FALSE(Card(i).indicator->activeSelf()) << i;
    }
    EXPECT_EQ(Card(0).gameObject().name(), "HostageCard_A");
    EXPECT_FALSE(Active(kHostageUpgradeButtonName)) << "no detail panel until a card is chosen";
}

TEST_F(MilitaryBaseTest, UpgradingSpendsTheCostAndTheNextLevelCostsMore) {
    Kind(0).SetRescueCount(4);
    OpenHome();
    EXPECT_TRUE(Active(kHostageIndicatorName)) << "the entry's dot: 4 rescues buy a level";
    OpenRoster();
    EXPECT_TRUE(Card(0).indicator->activeSelf());
    Click("HostageCard_A");
    HostageUpgradePanel& panel = Detail();
    // The text is the rescues held over the cost of the next level: 4 held, 3 needed.
    EXPECT_EQ(panel.txtUpgradeCost->text, "4/3");
    EXPECT_EQ(panel.upgradeButton->color, assets->baseLooks.activeUpgrade);

    Click(kHostageUpgradeButtonName);
    EXPECT_EQ(Kind(0).RescueCount(), 1);
    EXPECT_EQ(Kind(0).Level(), 1);
    EXPECT_EQ(panel.txtLevel->text, "LEVEL 2");
    // 4 - 3 leaves 1 rescue, the second level costs 5, and the bar shows 1 / 5 = 0.2.
    EXPECT_EQ(panel.txtUpgradeCost->text, "1/5");
    EXPECT_FLOAT_EQ(panel.progressSlider->value(), 0.2f);
    EXPECT_EQ(panel.upgradeButton->color, assets->baseLooks.inactiveUpgrade);
    EXPECT_EQ(Card(0).txtLevel->text, "LEVEL 2") << "the card follows the level";
    EXPECT_FALSE(Card(0).indicator->activeSelf());
    EXPECT_FALSE(Manager().indicator->activeSelf());

    Click(kHostageUpgradeButtonName);
    Frames(1);
    // The toast names the shortfall, 5 - 1 = 4, not the cost.
    EXPECT_EQ(Toast(), "Rescue <color=red>4</color> more time");
    EXPECT_EQ(Kind(0).Level(), 1) << "a refused upgrade changes nothing";
    EXPECT_EQ(Kind(0).RescueCount(), 1);
    Click(kHostageCloseButtonName);
    EXPECT_EQ(panel.hostageData(), nullptr);
    EXPECT_FALSE(Active(kHostageUpgradeButtonName));
}

TEST_F(MilitaryBaseTest, LockedKindsAnswerWithTheirChapterAndOpenWithProgress) {
    Kind(2).SetRescueCount(3);
    SaveProgress(2);
    OpenHome();
    EXPECT_TRUE(Active(kHostageIndicatorName)) << "rescues of a locked kind already count for the dot";
    OpenRoster();
    EXPECT_FALSE(Card(1).lockedContent->activeSelf()) << "unlockLevel 1 at progress 2";
    EXPECT_TRUE(Card(2).lockedContent->activeSelf()) << "unlockLevel 3 at progress 2";
    EXPECT_FALSE(Card(2).indicator->activeSelf()) << "no dot on a locked card";
    Click("HostageCard_C");
    Frames(1);
    EXPECT_EQ(Toast(), "Rescue at <color=red>Chapter 3</color>");
    EXPECT_EQ(Detail().hostageData(), nullptr);

    // This is the value the lock is compared with; at 3 it reaches unlockLevel 3, so equality
    // opens the kind. The roster is closed and reopened before the cards are read again.
    Fernwick::Cash::SetValue(3);
    Click(kCloseHostagesButtonName);
    Click(kOpenHostagesButtonName);
    Frames(2);
    EXPECT_FALSE(Card(2).lockedContent->activeSelf());
    EXPECT_TRUE(Card(2).indicator->activeSelf());
}

TEST_F(MilitaryBaseTest, TheBotSpendsEveryAffordableLevelThroughTheButtonsThenGoesHome) {
    Kind(0).SetRescueCount(9);  // 3 + 5 buy two levels, 1 is left
    Kind(2).SetRescueCount(5);  // locked: left alone
    OpenHome();
    MilitaryBaseBot bot(&assets->holder);
    std::vector<std::string> pressed;
    int steps = 0;
    // The bot is asked on every fourth frame, at most 500 times. When it is done the break skips
    // the increment, so steps stays below 2000 and the later check can tell finishing from running
    // out.
    while (steps < 2000) {
        Frames(1);
        if (steps % 4 == 0) {
            if (!bot.Step(engine.scene())) break;
            const std::string& last = bot.LastPressed();
            // Repeats in a row are folded into one entry, so the two upgrade presses appear once
            // in the list below; the kind's level shows that both happened.
            if (!last.empty() && (pressed.empty() || pressed.back() != last)) pressed.push_back(last);
        }
        ++steps;
    }
    EXPECT_EQ(pressed,
              (std::vector<std::string>{kMilitaryBarButtonName, kOpenHostagesButtonName, "HostageCard_A",
                                        kHostageUpgradeButtonName, kHostageCloseButtonName,
                                        kCloseHostagesButtonName, kHomeBarButtonName}));
    EXPECT_LT(steps, 2000) << "the bot finished";
    EXPECT_EQ(Kind(0).Level(), 2);
    EXPECT_EQ(Kind(0).RescueCount(), 1);
    EXPECT_EQ(Kind(2).Level(), 0);
    EXPECT_EQ(Bar().CurrentButtonIndex(), 2) << "back on the home page";
    EXPECT_FALSE(Active(kHostageRosterName));
}

TEST_F(MilitaryBaseTest, TheBotAskedWhileNothingIsAffordableStillSpendsWhatComesLater) {
    OpenHome();
    // Twice kMaxStepsPerVisit idle calls must not count against a later visit, or the rescues set
    // afterwards would stay unspent.
    MilitaryBaseBot bot(&assets->holder);
    // Asked every frame of a long visit with nothing to buy: it is idle, not stuck.
    for (int i = 0; i < MilitaryBaseBot::kMaxStepsPerVisit * 2; ++i) ASSERT_FALSE(bot.Step(engine.scene()));
    Kind(0).SetRescueCount(3);
    // Step runs in the loop condition, before the four frames, so the loop ends at the first step
    // that returns false.
    for (int steps = 0; steps < 400 && bot.Step(engine.scene()); ++steps) Frames(4);
    EXPECT_EQ(Kind(0).Level(), 1) << "the rescues that came in are spent";
    EXPECT_EQ(Bar().CurrentButtonIndex(), 2) << "back on the home page";
}

}  // namespace
