#pragma once
// The home scene ("MainMenu"): a quiet street with the parked car behind a row of pages (shop,
// upgrades, home, talents, military base in the authored order) and the navigation bar along the bottom.
// The home page shows one chapter at a time and starts it behind the loading panel. Everything
// referenced must outlive the scene.
#include <functional>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"

struct PanelSettings;
struct HomeSetup;
struct HomePageSetup;
struct ChapterList;
class CurrentChapterData;
class ChapterRewardCalculator;
class QDataCollector;
class QResource;

inline constexpr const char* kPlayButtonName = "PlayButton";
inline constexpr const char* kChapterLabelName = "ChapterLabel";
inline constexpr const char* kNextChapterButtonName = "NextChapterButton";
inline constexpr const char* kPreviousChapterButtonName = "PreviousChapterButton";
inline constexpr const char* kCoinRewardLabelName = "CoinReward";
inline constexpr const char* kStarRewardLabelName = "StarReward";
inline constexpr const char* kChapterPictureName = "ChapterPicture";
inline constexpr const char* kLockedChapterName = "LockedChapter";
inline constexpr const char* kPagesName = "Pages";
inline constexpr const char* kPagePrefix = "Page_";

struct MainMenuSceneRefs {
    const PanelSettings* panels = nullptr;
    /// The pages, the bar and the home page's texts and colours (home.json).
    const HomeSetup* home = nullptr;
    /// The chapters the home page offers (LoadChapterList).
    const ChapterList* chapters = nullptr;
    /// Carries the chosen chapter into the run and the run's result back.
    CurrentChapterData* currentChapter = nullptr;
    const ChapterRewardCalculator* rewardCalculator = nullptr;
    /// The defeat counter; opens the talent-tree button.
    const QDataCollector* loseCounter = nullptr;
    /// Shows the testing tools (skip a chapter).
    bool developerTools = false;
    /// The car parked in the backdrop.
    engine::Vec3 carSize{2.2f, 1.6f, 4.2f};
    engine::Vec4 carColor{0.95f, 0.55f, 0.1f, 1.0f};
    /// The scene Play loads.
    std::string gameplayScene = "Gameplay";
    /// Fills the shop page (vault and challenges); without it the page is a plain sheet (optional).
    std::function<void(engine::Scene&, engine::GameObject& page, const HomePageSetup&)> buildShopPage;
    /// Fills the military-base page (the hostage roster) once the page and its panel stand (optional).
    std::function<void(engine::Scene&, engine::GameObject& page)> buildMilitaryBase;
    /// Fills a page other than home with its content; false leaves the page to the plain "coming soon"
    /// sheet (optional).
    std::function<bool(engine::GameObject& page, const HomePageSetup& setup)> buildPage;
    /// The currencies shown at the top of every page (optional; none shown when unset).
    QResource* coins = nullptr;
    QResource* stars = nullptr;
    /// Adds more controls (the settings drawer) to the home canvas, under the loading panel (optional).
    std::function<void(engine::Scene&, engine::GameObject& canvas)> addToCanvas;

    /// Older wiring, used only while home, chapters or currentChapter is unset: a single page whose Play
    /// starts the chapter reached through selectChapter, kept inside [0, chapterCount).
    std::function<bool(int chapterIndex)> selectChapter;
    int chapterCount = 1;
};

/// The chapter the older single-page home offers: the one the profile reached (Cash), kept in range.
int ReachedChapter(int chapterCount);

/// Adds the backdrop, the canvas with the pages, the bar, the toast and loading panels (and the testing
/// tools when asked) to `scene`; the scene's managers (events, resources, currencies) must already be
/// there. Asserts that panels is set, and home, chapters and currentChapter (or selectChapter).
void BuildMainMenuScene(engine::Scene& scene, const MainMenuSceneRefs& refs);
