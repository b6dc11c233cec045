// The wave display driven by the real wave loop: the wave label per wave, the markers at the end of
// every wave's share of the bar, the bar filling across the chapter, the path-blocked indicator and
// the hold-to-start prompt, and the wave-changing panel naming the coming wave.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/TextFormat.h"
#include "game/WaveManager/PathData.h"
#include "game/_UI/Gameplay/FirstRunHint.h"
#include "game/_UI/Gameplay/WaveManagerUI.h"
#include "game/_UI/PanelPopUpManager/PanelSettings.h"
#include "game/_UI/Transitions/TransitionPanels.h"
#include "game/_UI/Transitions/WaveChangingPanel.h"

#include "tests/unit/game/runscreens/RunScreensFixture.h"

namespace {

using runscreens_test::RunScreensTest;

struct WaveLabelCase {
    int waves;
    std::vector<std::string> labels;  // as the wave begins, one per WaveChangedEvent
    std::vector<std::string> markers;
};

class WaveLabelTest : public RunScreensTest, public ::testing::WithParamInterface<WaveLabelCase> {};

TEST_P(WaveLabelTest, LabelsEveryWaveAndMarksTheEndOfEachWavesShare) {
    const WaveLabelCase& c = GetParam();
    Build(c.waves);
    std::vector<std::string> labels;
    waveManager->WaveChangedEvent.Add(
        [this, &labels](int, int) { labels.push_back(screens.waveDisplay->txtRound->text); });
    ASSERT_TRUE(FramesUntil([] { return Finished(); }));
    EXPECT_EQ(labels, c.labels);

    const WaveManagerUI& display = *screens.waveDisplay;
    ASSERT_EQ(display.markers().size(), c.markers.size());
    const float width = display.progressBarRect->rect().width;
    for (size_t i = 0; i < c.markers.size(); ++i) {
        const engine::GameObject& marker = *display.markers()[i];
        EXPECT_EQ(marker.name(), c.markers[i]) << i;
        EXPECT_EQ(marker.transform().parent(), &display.progressBarRect->transform());
        // Measured from the bar's left edge, in shares of its width.
        const float share =
            (engine::ui::RectTransform::Of(const_cast<engine::GameObject&>(marker)).anchoredPosition.x +
             width * 0.5f) /
            width;
        EXPECT_NEAR(share, static_cast<float>(i + 1) / static_cast<float>(c.waves), 1e-5f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chapters, WaveLabelTest,
    ::testing::Values(WaveLabelCase{4,
                                    {"Round 1/4", "Round 1/4", "Round 2/4", "Round 3/4", "Final Round"},
                                    {"BunkerPosition(Clone)", "BunkerPosition(Clone)",
                                     "BunkerPosition(Clone)", "EndBunkerPosition(Clone)"}},
                      WaveLabelCase{1, {"Final Round", "Final Round"}, {"EndBunkerPosition(Clone)"}},
                      // No waves: no shares, no markers, and the bar is never divided by zero.
                      WaveLabelCase{0, {"Round 1/0"}, {}}),
    [](const auto& info) { return std::to_string(info.param.waves) + "Waves"; });

TEST_F(RunScreensTest, BarFillsAcrossTheChapterAndEmptiesWhenAWaveUnloads) {
    Build(4, 1.0f);
    Frames(1);
    WaveManagerUI& display = *screens.waveDisplay;
    EXPECT_FLOAT_EQ(display.PathStepSize(), 0.25f);
    ASSERT_TRUE(FramesUntil([&] {
        return waveManager->CurrentRound() == 1 && waveManager->CurrentPath() &&
               waveManager->CurrentPath()->PathProgress > 0.5f;
    }));
    Frames(1);
    const float progress = waveManager->CurrentPath()->PathProgress;
    const float value = display.waveProgressBar->value();
    EXPECT_NEAR(value, 0.25f + 0.25f * progress, 0.01f) << "wave 2 adds its share to the first";
    Frames(1);
    // The percentage shows the value of the frame before, rounded.
    EXPECT_EQ(display.txtProgress->text, engine::Format("{0:0}%", value * 100.0f));

    bool emptied = false;
    waveManager->UnLoadWaveEvent.Add([&] { emptied = display.waveProgressBar->value() == 0.0f; });
    ASSERT_TRUE(FramesUntil([&] { return waveManager->CurrentRound() == 2; }));
    EXPECT_TRUE(emptied);
}

TEST_F(RunScreensTest, PathBlockedIndicatorFollowsTheObstaclesInTheVolume) {
    Build(2, 2.0f);
    ASSERT_TRUE(FramesUntil([&] { return waveManager->CurrentPath() != nullptr; }));
    Frames(2);
    WaveManagerUI& display = *screens.waveDisplay;
    engine::Animation& anim = *display.pathBlockedAnim;
    EXPECT_EQ(display.pathBlockedGroup->alpha, 0.0f) << "hidden while the path is clear";

    PathData& path = *waveManager->CurrentPath();
    path.obstacleChangedEvent.Invoke(1);
    EXPECT_TRUE(anim.IsPlaying(WaveManagerUI::kPathBlockShow));
    Seconds(settings.timings.pathBlockShow + 0.1f);
    EXPECT_TRUE(anim.IsPlaying(WaveManagerUI::kPathBlockIdle)) << "pulses while the path stays blocked";
    EXPECT_GT(display.pathBlockedGroup->alpha, 0.5f);

    path.obstacleChangedEvent.Invoke(2);
    path.obstacleChangedEvent.Invoke(0);
    EXPECT_TRUE(anim.IsPlaying(WaveManagerUI::kPathBlockHide));
    Seconds(settings.timings.pathBlockHide + 0.1f);
    EXPECT_EQ(display.pathBlockedGroup->alpha, 0.0f);

    // Still up when the wave ends: the next segment starts clear, so the indicator goes with the wave.
    path.obstacleChangedEvent.Invoke(1);
    Seconds(settings.timings.pathBlockShow + 0.1f);
    waveManager->UnloadWave();
    EXPECT_TRUE(anim.IsPlaying(WaveManagerUI::kPathBlockHide));
}

TEST_F(RunScreensTest, HoldToStartPromptIsShownThroughTheWaveLoopsHook) {
    Build(1);
    engine::GameObject& prompt = *screens.waveDisplay->holdToStart;
    std::vector<bool> seen;
    auto hook = waveManager->hooks.setStartPromptVisible;
    waveManager->hooks.setStartPromptVisible = [&](bool on) {
        hook(on);
        seen.push_back(prompt.activeSelf());
    };
    EXPECT_FALSE(prompt.activeSelf());
    ASSERT_TRUE(FramesUntil([] { return Finished(); }));
    // Hidden as the loop starts, shown for the start wait, hidden as the path starts.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(prompt.name(), kHoldToStartName);
}

TEST_F(RunScreensTest, HudGivesTheHealthPieceItsSlotAndKeepsThePauseButtonTouchable) {
    Build(2, 2.0f);
    Frames(1);
    ASSERT_NE(healthSlot, nullptr);
    EXPECT_EQ(healthSlot->name(), kHealthSlotName);
    EXPECT_EQ(healthSlot, screens.healthSlot.Get());
    EXPECT_TRUE(engine::ui::IsTouchable(run.scene(), kPauseButtonName));
}

TEST_F(RunScreensTest, TheWaveChangingPanelNamesTheComingWave) {
    Build(3, 0.5f);
    engine::GameObject& cover = engine::ui::CreateUiObject(run.scene(), "CoverCanvas");
    cover.AddComponent<engine::ui::Canvas>();
    const PanelSettings panels;
    WaveChangingPanel& panel = BuildWaveChangingPanel(run.scene(), cover, panels);
    ConnectWaveChangingPanel(waveManager->hooks);

    // What the panel says each time it covers the screen: at the start, then between the waves.
    std::vector<std::string> shown;
    bool wasUp = false;
    FramesUntil([&] {
        const bool up = panel.IsActive && panel.content->activeSelf();
        if (up && !wasUp) shown.push_back(panel.txtRound->text);
        wasUp = up;
        return Fernwick::GameFinishedEvent::RunFinished();
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"Round 1", "Round 2", "Final Round"}));
}

TEST_F(RunScreensTest, TheFirstRunHintStaysUntilACardIsPickedEver) {
    Build(2, 4.0f);
    Frames(2);
    engine::GameObject* hint = engine::ui::FindActiveObject(run.scene(), kFirstRunHintName);
    ASSERT_NE(hint, nullptr) << "a fresh profile's run says what to do";
    Seconds(2.0f);
    EXPECT_TRUE(hint->activeInHierarchy()) << "it does not time out before the player has done it";

    FirstRunHint::MarkCardPicked();
    Frames(1);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(FirstRunHint::HasPickedCard()) << "saved, so the next run starts without it";
}

}  // namespace
