/*
 * Registers a "MainMenu" scene whose builder passes BuildMainMenuScene pointers to resources,
 * setup, chapters and a last-run record that the fixture itself owns. A test therefore steers the
 * home page through those members and the store, and reads results back from the same members. The
 * order is to write the store and the run record, call OpenHome, then click or read controls by
 * object name. Loading again within one test runs the builder afresh over the same members, so
 * whatever the first visit changed is still there.
 */
#pragma once
// A home scene built the way the game builds it, from small authored data made here: five pages (home
// in the middle), chapters with a few waves each, and the last run's result as the test sets it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ChapterData/LoadedChapterData.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/Qorv/QResource/QResourceManager.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/_UI/Home/ChapterList.h"
#include "game/_UI/Home/HomePanel.h"
#include "game/_UI/Home/HomeSetup.h"
#include "game/_UI/MiniBar/QMiniBar.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelsManager.h"
#include "game/_UI/PanelPopUpManager/PanelSettings.h"
#include "game/_UI/Transitions/ToastPanel.h"

#include "tests/support/TempStore.h"

namespace home_test {

// Seconds has its own 60 frames per second written in, so changing this step alone would make it
// run the wrong length of time.
inline constexpr float kFrame = 1.0f / 60.0f;

// The waves are default-constructed: only their number and the icon, by which tests tell chapters
// apart, carry meaning.
inline std::unique_ptr<LoadedChapterData> MakeChapter(const std::string& icon, int waves) {
    auto chapter = std::make_unique<LoadedChapterData>();
    chapter->worldIcon = icon;
    chapter->waveDatas.resize(static_cast<size_t>(waves));
    return chapter;
}

/// shop (coming soon), upgrades (opens at chapter progress 2), home, talents, military (coming soon).
inline HomeSetup MakeHomeSetup() {
    HomeSetup setup;
    setup.pages = {{"shop", "SHOP", HomePageKind::Shop, BarButtonKind::Lockable, 1000, "heart"},
                   {"upgrades", "ARMORY", HomePageKind::Upgrades, BarButtonKind::Lockable, 2, "triangle"},
                   {"home", "HOME", HomePageKind::Home, BarButtonKind::Plain, 0, "circle"},
                   {"talents", "TALENTS", HomePageKind::TalentTree, BarButtonKind::TalentTree, 0, "star"},
                   {"military", "BASE", HomePageKind::MilitaryBase, BarButtonKind::Lockable, 1000, "check"}};
    // Zero-based index into pages: entry 2 of the five is "home".
    setup.startPage = 2;
    setup.barStartWidth = 1000.0f;
    setup.buttonSizeMultiplier = 1.5f;
    return setup;
}

class HomeFixture : public ::testing::Test {
  protected:
    HomeFixture() {
        // The count is static and outlives a test, so it is cleared here and again in the
        // destructor to keep one test's panels from counting in the next.
        Fernwick::GameUIPanelsManager::activePanels = 0;
        loseCounter.prefKey = "loses";
        coins.prefKey = "coins";
        stars.prefKey = "stars";
        // Used as the base amount, with the per-world step added for each chapter index: index 0
        // pays 120 coins and 6 stars.
        calculator.maxCoinReward = 120.0f;
        calculator.coinPerWorld = 30.0f;
        calculator.maxScrewsReward = 6.0f;
        calculator.screwsPerWorld = 1.0f;
        home = MakeHomeSetup();
        // Chapters A, B, C in order; past them B and C repeat.
        for (const char* icon : {"a", "b", "c"}) chapters.push_back(MakeChapter(icon, 3));
        // The list holds raw pointers. They stay valid when the chapters vector grows because each
        // chapter sits in its own allocation.
        for (auto& c : chapters) list.chaptersData.push_back(c.get());
        list.loopedChaptersData = {list.chaptersData[1], list.chaptersData[2]};
        engine.RegisterScene({"MainMenu", [this](engine::Scene& scene) { Build(scene); }, {}});
        // An empty scene is enough for Play to have somewhere to go; tests check only the scene's
        // name.
        engine.RegisterScene({"Gameplay", [](engine::Scene&) {}, {}});
    }
    ~HomeFixture() override { Fernwick::GameUIPanelsManager::activePanels = 0; }

    // Runs on each load of the home scene and reads the flags and callbacks at that moment, so a
    // test must set them before OpenHome.
    void Build(engine::Scene& scene) {
        engine::GameObject& managers = scene.CreateObject("Managers");
        managers.AddComponent<Fernwick::GameEventsManager>(events);
        managers.AddComponent<Fernwick::GameResourceManager>(&resources.cash, &resources.levelNumber);
        auto& currencies = managers.AddComponent<QResourceManager>();
        currencies.coinQResource = &coins;
        currencies.starQResource = &stars;
        MainMenuSceneRefs refs;
        refs.panels = &panels;
        refs.home = &home;
        refs.chapters = &list;
        refs.currentChapter = &current;
        refs.rewardCalculator = &calculator;
        refs.loseCounter = &loseCounter;
        refs.developerTools = developerTools;
        refs.buildMilitaryBase = buildMilitaryBase;
        refs.coins = &coins;
        refs.stars = &stars;
        refs.addToCanvas = addToCanvas;
        BuildMainMenuScene(scene, refs);
    }

    /// Loads the home scene and runs its first frames.
    void OpenHome(int frames = 2) {
        engine.LoadSceneNow("MainMenu");
        Frames(frames);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(kFrame);
    }
    // Adding a half rounds to the nearest whole frame instead of cutting down: 2 s gives 120.5,
    // hence 120 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// The saved progress before the scene starts (written straight to the store).
    void SaveProgress(int value) { store.store().SetInt("PlayerMoney", value); }

    // Needs the home scene loaded: this and Bar dereference what they find without checking.
    HomePanel& Home() { return *engine::FindFirstObjectByType<HomePanel>(); }
    QMiniBar& Bar() { return *QMiniBar::Instance(); }
    // Returns a marker instead of crashing when the object or its text is missing, so the failed
    // comparison tells which of the two it was.
    std::string Text(const char* objectName) {
        engine::GameObject* object = engine::ui::FindActiveObject(engine.scene(), objectName);
        if (!object) return "<none>";
        auto* text = object->GetComponentInChildren<engine::ui::Text>();
        return text ? text->text : "<no text>";
    }
    // False covers both an object that is switched off and one that was never built.
    bool Active(const std::string& objectName) {
        return engine::ui::FindActiveObject(engine.scene(), objectName) != nullptr;
    }
    void Click(const std::string& objectName) {
        engine::ui::Button* button = engine::ui::FindButton(engine.scene(), objectName);
        // A failed ASSERT leaves only this helper, so the calling test carries on after a button
        // that was not found.
        ASSERT_NE(button, nullptr) << objectName;
        button->Press();
    }
    std::string Toast() {
        ToastPanel* toast = ToastPanel::Instance();
        return toast && toast->txtNormalToastMessage ? toast->txtNormalToastMessage->text : "<no toast>";
    }

    // Declared first, so it is built before the other members and outlives them.
    testing_support::TempStore store;
    Fernwick::GameEventAssets events;
    Fernwick::GameResourceAssets resources;
    CoinQResource coins;
    StarQResource stars;
    LoseCounter loseCounter;
    ChapterRewardCalculator calculator;
    CurrentChapterData current;
    PanelSettings panels;
    HomeSetup home;
    std::vector<std::unique_ptr<LoadedChapterData>> chapters;
    ChapterList list;
    bool developerTools = false;
    /// Fills the military-base page (left empty unless a test sets it).
    std::function<void(engine::Scene&, engine::GameObject& page)> buildMilitaryBase;
    /// More controls on the home canvas (the settings drawer; none unless a test sets it).
    std::function<void(engine::Scene&, engine::GameObject& canvas)> addToCanvas;
    // Declared last, so it is destroyed first: the scene's components go before the resources,
    // chapters and setup they point to.
    engine::Engine engine;
};

}  // namespace home_test
