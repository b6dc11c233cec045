// The end-of-run panel for each finish code: when it shows, what it says, the rewards it grants from the
// player's chapter progress (not the replayed chapter), the defeat counter, the result handed to the
// home screen, the progression events, and Continue back to the home scene.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/_UI/Gameplay/GameFinishPanel.h"
#include "game/_UI/Gameplay/RewardLineUI.h"

#include "tests/unit/game/runscreens/RunScreensFixture.h"

namespace {

using runscreens_test::RunScreensTest;

// Plays a three-wave run to a defeat, a victory or an early exit and compares everything that
// follows with one table row. A row holds how the run ends and what is expected of the panel, the
// balances, the defeat counter and the outbox. The parameterised test builds the scene, brings
// about the ending, checks the events sent at once, then waits out the delay before it looks at
// rewards and panel, and finally presses Continue. Two further tests use the shared fixture
// directly, for a second finish code and for a chapter without waves.
struct FinishCase {
    const char* name;
    // 0 is a defeat, 1 a victory and 2 leaving the run.
    int code;
    int finishInWave;  // the wave index driving when the run ends
    bool panelShown;
    std::string header;
    std::string round;
    std::vector<std::string> rewardLines;
    // The amount granted on top of the 10 coins the test starts with; stars start from zero.
    float coins;
    float stars;
    float defeatsAdded;
    // Compared whole and in order, so an extra, absent or swapped event fails the row.
    std::vector<std::string> outbox;
};

class FinishPanelTest : public runscreens_test::RunScreensTest,
                        public ::testing::WithParamInterface<FinishCase> {};

// Chapter progress 2 while replaying chapter 0: rewards are (reached / 3) x (90 + 30 x 2) coins and
// (reached / 3) x (4 + 1 x 2) stars.
TEST_P(FinishPanelTest, ReportsTheOutcomeAndGrantsTheRewardOfTheChapterProgress) {
    const FinishCase& c = GetParam();
    current.chapterIndex = 0;
    Build(3, 1.0f);
    Frames(1);
    // Differs from chapterIndex on purpose: progress 2 makes the full reward 90 + 30 x 2 = 150
    // coins, where the replayed chapter 0 would give only 90.
    Fernwick::Cash::SetValue(2);
    // A balance that is not zero shows that the reward is added and does not replace what the
    // player had.
    currencies.coinQResource.SetValue(10.0f);
    const float defeatsBefore = currencies.loseCounter.Value();

    // Victory is not raised by hand: the wave loop has to run through its three waves and finish
    // by itself.
    if (c.code == 1) {
        ASSERT_TRUE(FramesUntil([] { return Finished(); }));
    } else {
        // Waits until the wanted wave is under way, past 0.2 of its path. The path pointer is
        // tested before it is read, since there may be none at that moment.
        ASSERT_TRUE(FramesUntil([&] {
            return waveManager->CurrentRound() == c.finishInWave && waveManager->CurrentPath() &&
                   waveManager->CurrentPath()->PathProgress > 0.2f;
        }));
        Fernwick::GameFinishedEvent::Invoke(c.code);
    }
    GameFinishPanel& panel = *screens.finishPanel;
    EXPECT_EQ(store.store().ReadOutbox(), c.outbox) << "sent at once, for every code";

    // Stops 0.2 s short of the delay; the 0.4 s step further down ends 0.2 s past it, so the panel
    // has to appear within that window.
    Seconds(settings.timings.finishPanelDelay - 0.2f);
    EXPECT_FALSE(panel.IsActive) << "not before the delay";
    EXPECT_EQ(currencies.coinQResource.Value(), 10.0f);
    Seconds(0.4f);
    ASSERT_EQ(panel.IsActive, c.panelShown);
    EXPECT_EQ(panel.content->activeSelf(), c.panelShown);
    EXPECT_FLOAT_EQ(currencies.coinQResource.Value(), 10.0f + c.coins);
    EXPECT_FLOAT_EQ(currencies.starQResource.Value(), c.stars);
    EXPECT_EQ(currencies.loseCounter.Value(), defeatsBefore + c.defeatsAdded);
    // When a run is left from pause the flag must be set, so that the home screen has no outcome
    // to process.
    EXPECT_EQ(current.skipAttamept, !c.panelShown) << "only a defeat or victory leaves a result";
    EXPECT_EQ(current.isVictory, c.code == 1);
    // Without a panel there are no texts, reward lines or Continue button to check.
    if (!c.panelShown) return;

    EXPECT_EQ(panel.txtHeader->text, c.header);
    EXPECT_EQ(panel.txtRound->text, c.round);
    EXPECT_EQ(panel.victoryHeader->activeSelf(), c.code == 1);
    EXPECT_EQ(panel.defeatHeader->activeSelf(), c.code == 0);
    std::vector<std::string> lines;
    // Children are read in layout order, so the coins line must come before the stars line. Each
    // becomes one string of name, label and sprite, such as "Stars x4 star".
    for (engine::Transform* child : panel.rewardParent->transform().children()) {
        auto* line = child->gameObject().GetComponent<RewardLineUI>();
        ASSERT_NE(line, nullptr);
        lines.push_back(line->reward()->RewardName() + " " + line->txtLabel->text + " " +
                        line->iconImage->sprite);
    }
    EXPECT_EQ(lines, c.rewardLines);

    // The tap also runs three frames, in which the home scene loads. `panel` belonged to the run
    // scene, so it must not be used after this.
    Tap(kContinueButtonName);
    EXPECT_EQ(SceneName(), runscreens_test::kHomeScene);
}

// The defeat in wave index 1 has reached 2 of 3 waves: 2/3 x 150 = 100 coins and 2/3 x 6 = 4
// stars. Events carry the zero-based index (Wave_1) while the panel counts from one (2/3). The
// last argument turns each row's name into the test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Outcomes, FinishPanelTest,
                         ::testing::Values(FinishCase{"DefeatInTheSecondOfThreeWaves",
                                                      0,
                                                      1,
                                                      true,
                                                      "Defeat!",
                                                      "2/3",
                                                      {"Coins x100 circle", "Stars x4 star"},
                                                      100.0f,
                                                      4.0f,
                                                      1.0f,
                                                      {"Progression:Normal:World_0:Wave_1_failed",
                                                       "Progression:Unique:World_0:Wave_1_failed"}},
                                           FinishCase{"Victory",
                                                      1,
                                                      2,
                                                      true,
                                                      "Victory!",
                                                      "3/3",
                                                      {"Coins x150 circle", "Stars x6 star"},
                                                      150.0f,
                                                      6.0f,
                                                      0.0f,
                                                      {"Progression:Normal:World_0:Wave_2_complete",
                                                       "Progression:Unique:World_0:Wave_2_complete"}},
                                           FinishCase{"LeftFromPause",
                                                      2,
                                                      0,
                                                      false,
                                                      "",
                                                      "",
                                                      {},
                                                      0.0f,
                                                      0.0f,
                                                      0.0f,
                                                      {"Progression:Normal:World_0:Wave_0_quited",
                                                       "Progression:Unique:World_0:Wave_0_quited"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunScreensTest, OnlyTheFirstFinishCodeCounts) {
    Build(2, 2.0f);
    Frames(2);
    Fernwick::GameFinishedEvent::Invoke(0);
    // Raised before the delay is over, so a late victory could still replace the defeat if the
    // first code were not final.
    Fernwick::GameFinishedEvent::Invoke(1);
    Seconds(settings.timings.finishPanelDelay + 0.2f);
    EXPECT_EQ(screens.finishPanel->txtHeader->text, "Defeat!");
    EXPECT_EQ(currencies.loseCounter.Value(), 1.0f);
    // One ending sends a Normal and a Unique event; had the second code counted too, there would
    // be four.
    EXPECT_EQ(store.store().ReadOutbox().size(), 2u);
}

// With zero waves the reached share would be a division by zero, so the reward has to come out as
// a plain 0. The comparison with 0 also fails for NaN.
TEST_F(RunScreensTest, AChapterWithoutWavesGrantsNothingRatherThanInfinity) {
    Build(0);
    // Nothing raises a finish code here: an empty wave loop must end the run on its own.
    ASSERT_TRUE(FramesUntil([] { return Finished(); }));
    Seconds(settings.timings.finishPanelDelay + 0.2f);
    EXPECT_TRUE(screens.finishPanel->IsActive);
    EXPECT_EQ(currencies.coinQResource.Value(), 0.0f);
    EXPECT_EQ(currencies.starQResource.Value(), 0.0f);
    EXPECT_EQ(screens.finishPanel->txtRound->text, "0/0");
}

}  // namespace
