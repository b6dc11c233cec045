#pragma once
// The shipped home screen as the app builds it, headless, for tests that press through it by name: the
// game data loaded from content, the scenes registered, a fresh store that has seen the first-run
// tutorials, a portrait screen, and the home scene open once its loading cover has gone.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "game/Data/GameData.h"
#include "game/Scenes/GameScenes.h"
#include "game/_UI/Transitions/LoadingPanel.h"

#include "tests/support/TempStore.h"
#include "tests/support/TutorialsSeen.h"

namespace testing_support {

class ShippedHomeTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        auto loaded = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        data = std::move(loaded).value();
        MarkHomeTutorialsSeen();
        BeforeHome();
        input.SetScreenSize(540, 960);
        engine.AddHooks(input);
        hordeway::RegisterGameScenes(engine, *data);
        OpenHome();
    }
    void TearDown() override { engine.RemoveHooks(input); }
    /// What the profile holds before the home scene first opens (the store is ready).
    virtual void BeforeHome() {}

    /// Loads the home scene and waits until the loading panel that covers its start has gone.
    void OpenHome() {
        engine.LoadSceneNow(hordeway::kMainMenuScene);
        Seconds(2.0f);
        ASSERT_FALSE(LoadingPanel::Instance()->IsActive);
    }
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Tick(kFrame);
    }

    TempStore store;
    std::unique_ptr<hordeway::GameData> data;
    engine::InputSystem input;
    engine::Engine engine;
};

}  // namespace testing_support
