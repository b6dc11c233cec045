// Leaving the window pauses the game until the player touches it again.
#include <gtest/gtest.h>

#include "app/FocusPause.h"
#include "engine/input/Input.h"
#include "game/RunFlow/GameTimeManager.h"

#include "tests/support/EngineFixture.h"

namespace {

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
    time.FreezeTime();
    pause.OnFocusChanged(false);
    pause.OnFocusChanged(true);
    input.scripted().Tap({10, 10});
    Frames(2);
    EXPECT_FALSE(pause.paused());
    EXPECT_TRUE(time.IsFreezed());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
