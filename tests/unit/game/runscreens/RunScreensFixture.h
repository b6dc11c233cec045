#pragma once
// A run scene in miniature for the run screens: the managers the screens talk to (events, resources,
// game time, analytics, statistics), a wave loop over straight segments, a canvas with an input system
// so buttons are pressed through the real hit test, and a "MainMenu" scene to leave to.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/ChapterData/ChapterRewardCalculator.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/Qorv/CurrencyLoader.h"
#include "game/Qorv/QDataCollector/QDataManager.h"
#include "game/Qorv/QResource/QResourceManager.h"
#include "game/RunFlow/GameTimeManager.h"
#include "game/RunFlow/QAnalytics.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"
#include "game/_UI/Gameplay/RunScreens.h"
#include "game/_UI/Gameplay/RunScreensSettings.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelsManager.h"

#include "tests/support/TempStore.h"
#include "tests/unit/game/world/WorldFixtures.h"

namespace runscreens_test {

inline constexpr const char* kHomeScene = "MainMenu";

// The store and every asset outlive the engine, as they outlive every scene in the game.
class RunScreensTest : public ::testing::Test {
  protected:
    RunScreensTest() {
        Fernwick::GameUIPanelsManager::activePanels = 0;
        currencies.coinQResource.prefKey = "TestCoins";
        currencies.starQResource.prefKey = "TestStars";
        currencies.killCounter.prefKey = "TestKills";
        currencies.hostageRescuedCounter.prefKey = "TestRescues";
        currencies.loseCounter.prefKey = "TestDefeats";
        currencies.coinQResource.resourceSprite = "icon_coin";
        currencies.starQResource.resourceSprite = "icon_star";
        currencies.coinReward.rewardName = "Coins";
        currencies.starReward.rewardName = "Stars";
        currencies.coinReward.resource = &currencies.coinQResource;
        currencies.starReward.resource = &currencies.starQResource;
        calculator.maxCoinReward = 90.0f;
        calculator.coinPerWorld = 30.0f;
        calculator.maxScrewsReward = 4.0f;
        calculator.screwsPerWorld = 1.0f;
        engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
        auto loaded = LoadRunScreens(content);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        if (loaded.ok()) settings = std::move(loaded).value();
        input.SetScreenSize(540, 960);
        run.world.engine.AddHooks(input);
        run.world.engine.RegisterScene({kHomeScene, [](engine::Scene&) {}, {}});
    }
    ~RunScreensTest() override { Fernwick::GameUIPanelsManager::activePanels = 0; }

    /// Builds the scene: `waves` straight segments taking `waveSeconds` each, the run screens on top.
    void Build(int waves, float waveSeconds = 0.5f) {
        chapter = world_test::StraightChapter(waves, 1.0f, 1.0f / waveSeconds);
        current.chapterData = chapter.get();
        engine::Scene& scene = run.scene();
        engine::GameObject& managers = scene.CreateObject("RunManagers");
        managers.AddComponent<Fernwick::GameResourceManager>(resources);
        managers.AddComponent<GameTimeManager>();
        managers.AddComponent<QAnalytics>();
        auto& statistics = managers.AddComponent<QDataManager>();
        statistics.killCounter = &currencies.killCounter;
        statistics.hostageRescuedCounter = &currencies.hostageRescuedCounter;
        statistics.loseCounter = &currencies.loseCounter;
        auto& money = managers.AddComponent<QResourceManager>();
        money.coinQResource = &currencies.coinQResource;
        money.starQResource = &currencies.starQResource;

        waveManager = &scene.CreateObject("WaveManager").AddComponent<WaveManager>();
        waveManager->currentChapterData = &current;

        engine::ui::EventSystem::Of(scene);
        engine::GameObject& canvas = engine::ui::CreateUiObject(scene, "Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        RunScreensRefs refs;
        refs.settings = &settings;
        refs.currentChapterData = &current;
        refs.rewardCalculator = &calculator;
        refs.coinReward = &currencies.coinReward;
        refs.starReward = &currencies.starReward;
        refs.skillDataHolder = skills;
        refs.addHealthHud = [this](engine::GameObject& slot) { healthSlot = &slot; };
        refs.homeScene = kHomeScene;
        screens = BuildRunScreens(scene, canvas, refs);
        // The chosen speed is kept across scenes (and tests): start each at normal speed.
        GameTimeManager::Instance()->SetTime(GameTimeManager::kNormalSpeed);
        waveManager->hooks.setStartPromptVisible = screens.setStartPromptVisible;
    }

    void Frames(int count) { run.Frames(count); }
    void Seconds(float seconds) { run.Seconds(seconds); }
    /// Ticks until `done` holds, at most `limit` frames; false when it never did.
    template <class F>
    bool FramesUntil(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            run.Frames(1);
        }
        return done();
    }
    /// Taps the named object through the input system and lets the click land.
    void Tap(const char* name) {
        auto pressed = engine::ui::Press(run.scene(), name);
        ASSERT_TRUE(pressed.ok()) << pressed.error();
        Frames(3);
    }
    /// Whether GameFinishedEvent was raised in this scene.
    static bool Finished() { return Fernwick::GameFinishedEvent::IsActive(); }
    std::string SceneName() { return run.world.engine.scene().name(); }

    testing_support::TempStore store;
    Fernwick::GameResourceAssets resources;
    CurrencyAssets currencies;
    ChapterRewardCalculator calculator;
    CurrentChapterData current;
    RunScreensSettings settings;
    std::unique_ptr<LoadedChapterData> chapter;
    class SkillDataHolder* skills = nullptr;
    engine::InputSystem input;
    world_test::RunWorld run;

    WaveManager* waveManager = nullptr;
    RunScreens screens;
    engine::GameObject* healthSlot = nullptr;
};

}  // namespace runscreens_test
