// Leaving the window pauses the game until the player touches it again, and the screen says so.
#include <gtest/gtest.h>

#include "app/FocusPause.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/RunFlow/GameTimeManager.h"
#include "game/_UI/Transitions/TapToResume.h"

#include "tests/support/EngineFixture.h"

namespace {

// Drives the focus pause through the engine's frame loop: a test reports focus lost or regained,
// scripts a tap, runs a few frames and then reads the pause, the time scale and the sign. The
// input system and the pause are hooked into the engine for the length of each test. They are
// unhooked in reverse order in the destructor body, while both members are still alive, and the
// engine in the base class outlives them. GameTimeManager is created per test and needs a frame
// before it is used.
class FocusPauseTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    FocusPauseTest() {
        engine.AddHooks(input);
        engine.AddHooks(pause);
    }
    ~FocusPauseTest() override {
        engine.RemoveHooks(pause);
        engine.RemoveHooks(input);
    }
    engine::InputSystem input;
    hordeway::FocusPause pause;
};

TEST_F(FocusPauseTest, OnlyInputAfterComingBackResumes) {
    GameTimeManager& time = scene().CreateObject("Time").AddComponent<GameTimeManager>();
    Frames(1);
    // 1.5 differs from the normal speed of 1, so a resume that merely reset the scale to 1 would
    // fail the last check.
    time.SetTime(1.5f);
    pause.OnFocusChanged(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    input.scripted().Tap({10, 10});  // a touch while away does not count
    Frames(3);
    EXPECT_TRUE(pause.paused());
    pause.OnFocusChanged(true);
    Frames(3);
    EXPECT_TRUE(pause.paused()) << "coming back alone does not resume";
    input.scripted().Tap({10, 10});
    Frames(2);
    EXPECT_FALSE(pause.paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.5f) << "the chosen speed comes back";
    time.SetTime(1.0f);  // the chosen speed outlives scenes; leave it as other tests expect
}

TEST_F(FocusPauseTest, AMenuThatFrozeTimeKeepsItFrozen) {
    GameTimeManager& time = scene().CreateObject("Time").AddComponent<GameTimeManager>();
    Frames(1);
    // Time is already frozen when focus goes, so ending the pause must bring back that frozen
    // state and not simply set time running.
    time.FreezeTime();
    pause.OnFocusChanged(false);
    pause.OnFocusChanged(true);
    input.scripted().Tap({10, 10});
    Frames(2);
    EXPECT_FALSE(pause.paused());
    EXPECT_TRUE(time.IsFreezed());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(FocusPauseTest, AScreenWithoutAPausePanelShowsTapToResumeUntilTheTouch) {
    auto& canvas = engine::ui::CreateUiObject(scene(), "Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& button = engine::ui::CreateUiObject(scene(), "Button", &canvas);
    // Stretched over the canvas, the button lies under the tap at (10, 10) and would count a click
    // if the sign let the touch through.
    engine::ui::RectTransform::Of(button).Stretch();
    button.AddComponent<engine::ui::Image>();
    int clicks = 0;
    button.AddComponent<engine::ui::Button>().onClick.Add(engine::Action<>([&clicks] { ++clicks; }));
    GameTimeManager& time = scene().CreateObject("Time").AddComponent<GameTimeManager>();
    Frames(1);

    pause.OnFocusChanged(false);
    Frames(1);
    ASSERT_NE(pause.sign(), nullptr) << "a frozen screen must not look hung";
    EXPECT_EQ(engine::ui::FindActiveObject(scene(), TapToResume::kObjectName), pause.sign());
    EXPECT_TRUE(engine::ui::IsTouchable(scene(), TapToResume::kObjectName)) << "it lies over everything";
    EXPECT_TRUE(time.IsFreezed());

    pause.OnFocusChanged(true);
    Frames(2);
    EXPECT_NE(pause.sign(), nullptr) << "coming back alone does not resume";
    input.scripted().Tap({10, 10});
    Frames(3);
    EXPECT_FALSE(pause.paused());
    EXPECT_EQ(pause.sign(), nullptr);
    EXPECT_EQ(engine::ui::FindActiveObject(scene(), TapToResume::kObjectName), nullptr);
    EXPECT_EQ(clicks, 0) << "the resuming touch lands on the sign, not on what lies under it";
    EXPECT_FALSE(time.IsFreezed());
}

}  // namespace
