// The way a player goes through the game headless on the shipped content: the home screen's Play
// starts the chapter reached in "Gameplay" behind the loading panel, and Home brings them back.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Data/GameData.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/GameplayScene.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/WaveManager/WaveManager.h"
#include "game/_UI/Gameplay/RunScreens.h"

#include "tests/support/TempStore.h"
#include "tests/support/TickUntil.h"

namespace {

// Walks through the menus by pressing buttons found by name, with a real engine and the shipped
// content but no window. SetUp registers the scenes and loads the main menu. The long test goes
// from Play to the run, then through pause and home to the leave question and back to the menu. A
// tick follows most presses, because the next screen's buttons are looked up only after the engine
// has moved on.
constexpr float kFrame = 1.0f / 60.0f;

// Returns the first button found with that name, or null. The pointer belongs to the current
// scene, so look buttons up again after a scene change.
engine::ui::Button* FindButton(const std::string& name) {
    for (engine::ui::Button* button : engine::FindObjectsByType<engine::ui::Button>()) {
        if (button->gameObject().name() == name) return button;
    }
    return nullptr;
}

class HomeAndBackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        data = std::move(loaded).value();
        hordeway::RegisterGameScenes(engine, *data);
        engine.LoadSceneNow(hordeway::kMainMenuScene);
    }

    /// Ticks until the active scene is `name`; false when it never got there.
    bool TickUntilScene(const std::string& name) {
        // A press on Play does not switch scenes at once, as the loading panel comes in between,
        // so the tests wait by ticking.
        return testing_support::TickUntil(engine, kFrame, [&] { return engine.scene().name() == name; });
    }

    testing_support::TempStore store;
    // Declared before engine and so destroyed after it, since the registered scenes are built from
    // this data.
    std::unique_ptr<hordeway::GameData> data;
    engine::Engine engine;
};

TEST_F(HomeAndBackTest, PlayStartsTheChapterReachedAndHomeReturns) {
    engine.Tick(kFrame);
    engine::ui::Button* play = FindButton(kPlayButtonName);
    ASSERT_NE(play, nullptr) << "the home screen has a button named " << kPlayButtonName;
    // Read before Play is pressed, so it is the saved value the run should start from. Here it
    // serves as a chapter index.
    const int reached = Fernwick::Cash::Value();

    play->Press();
    ASSERT_TRUE(TickUntilScene(hordeway::kGameplayScene)) << "Play leads to the run";
    EXPECT_EQ(data->chapters->currentChapterData->chapterIndex, reached);
    engine.Tick(kFrame);
    EXPECT_NE(Runner::Instance(), nullptr);
    EXPECT_NE(WaveManager::Instance(), nullptr);

    // Leaving goes through the pause panel.
    engine::ui::Button* pause = FindButton(kPauseButtonName);
    ASSERT_NE(pause, nullptr) << "the run has a button named " << kPauseButtonName;
    pause->Press();
    // Lets the pause panel open before its home button is looked up.
    engine.Tick(kFrame);
    engine::ui::Button* home = FindButton(kPauseHomeButtonName);
    ASSERT_NE(home, nullptr) << "the pause panel has a button named " << kPauseHomeButtonName;
    // -1 stands for no finish event so far. It must survive the press on home and become 2 only
    // when leaving is confirmed.
    int finishCode = -1;
    Fernwick::GameFinishedEvent::Register(
        engine::Action<int>([&finishCode](int code) { finishCode = code; }));
    home->Press();
    engine.Tick(kFrame);
    EXPECT_EQ(finishCode, -1) << "home asks before the run is given up";
    engine::ui::Button* leave = FindButton(kLeaveButtonName);
    ASSERT_NE(leave, nullptr) << "home asks with a button named " << kLeaveButtonName;
    leave->Press();
    // Checked with no tick in between, so the event has to be raised during Press itself.
    EXPECT_EQ(finishCode, 2) << "leaving counts as giving up the run";
    ASSERT_TRUE(TickUntilScene(hordeway::kMainMenuScene)) << "Home leads back";
    engine.Tick(kFrame);
    EXPECT_NE(FindButton(kPlayButtonName), nullptr);
}

// Progress past the last chapter (or a damaged save below zero) still offers a chapter that exists.
TEST_F(HomeAndBackTest, TheChapterOfferedStaysInRange) {
    engine.Tick(kFrame);
    const int count = static_cast<int>(data->chapters->chapters.size());
    struct Case {
        int saved;
        int offered;
    };
    // Both ends are clamped. With 5 chapters the cases are 0 to 0, 4 to 4, 10 to 4, and -3 to 0.
    for (const Case& c : {Case{0, 0}, Case{count - 1, count - 1}, Case{count + 5, count - 1}, Case{-3, 0}}) {
        Fernwick::Cash::SetValue(c.saved);
        EXPECT_EQ(ReachedChapter(count), c.offered) << "saved " << c.saved;
    }
}

}  // namespace
