/*
 * Wires the loaded game data into the home scene and the run scene. Registration installs the
 * shared content builders, then stores one builder function per scene. Each builder fills a struct
 * of pointers and callbacks and hands it to the function that creates the objects, so the layout
 * code calls back here for its optional parts. The chapter chosen beforehand decides the look, the
 * drone spawner and whether the run is by car or helicopter. Both scenes point at the same
 * counters and currencies inside the game data, which is how results of a run reach the home
 * screen.
 */
#include "game/Scenes/GameScenes.h"

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/Buildings/LevelContent.h"
#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Damageable/Car/RunnerHealthInstaller.h"
#include "game/Damageable/Enemies/Zombie/ZombieBossDeath.h"
#include "game/Damageable/Enemies/ZombieRig.h"
#include "game/Data/GameData.h"
#include "game/Debug/DeveloperTools.h"
#include "game/Debug/FragileCar.h"
#include "game/EndScreen/EndScreenBuilder.h"
#include "game/Fernwick/Audio/AudioBuilders.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/Fernwick/Setting/Setting.h"
#include "game/Fernwick/Setting/SettingsDrawerBuilder.h"
#include "game/Helicopter/HelicopterBuilder.h"
#include "game/Hostages/HostagePrefabs.h"
#include "game/InGameResource/InGameXpManager.h"
#include "game/InGameResource/LevelUpInstaller.h"
#include "game/Managers/GameDataReseter.h"
#include "game/Meta/Screens/MetaPages.h"
#include "game/Qorv/QDataCollector/QDataManager.h"
#include "game/Qorv/QResource/QResourceManager.h"
#include "game/RunFlow/QAnalytics.h"
#include "game/Scenes/GameplayScene.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/Skills/SkillRarityManager.h"
#include "game/Tutorial/TutorialBuilder.h"
#include "game/WaveManager/WaveSeams.h"
#include "game/Weapons/WeaponLoaderInstall.h"
#include "game/_UI/Gameplay/GamePlayPanel.h"
#include "game/_UI/Gameplay/HostageCounterUI.h"
#include "game/_UI/Gameplay/RunScreens.h"
#include "game/_UI/MilitaryPanel/MilitaryBaseBuilder.h"
#include "game/_UI/PanelPopUpManager/PanelBuilders.h"
#include "game/_UI/Shop/ShopPageBuilder.h"
#include "game/_UI/TouchControl/TouchControlBuilder.h"

namespace hordeway {

namespace {
// Currencies and statistics are reached through scene managers in both scenes.
void AddMetaManagers(engine::GameObject& managers, GameData& data) {
    // The managers get addresses of the currency and counter assets, not copies, so a change made
    // in one scene is there when the other is built.
    auto& currencies = managers.AddComponent<QResourceManager>();
    currencies.coinQResource = &data.currencies->coinQResource;
    currencies.starQResource = &data.currencies->starQResource;
    auto& statistics = managers.AddComponent<QDataManager>();
    statistics.hostageRescuedCounter = &data.currencies->hostageRescuedCounter;
    statistics.killCounter = &data.currencies->killCounter;
    statistics.loseCounter = &data.currencies->loseCounter;
}

// Collects what the home screen needs and ends by building it. The callbacks capture the game data
// by reference and nothing from this function's own locals, so they stay usable after refs is
// gone, as long as the data lives.
void BuildMainMenu(engine::Scene& scene, GameData& data, const GameSceneOptions& options) {
    // The run events and the saved resources come first (their execution orders put them before
    // everything else).
    engine::GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<Fernwick::GameEventsManager>(data.events);
    managers.AddComponent<Fernwick::GameResourceManager>(*data.resources);
    managers.AddComponent<QAnalytics>();
    AddMetaManagers(managers, data);

    MainMenuSceneRefs refs;
    refs.panels = &data.panels;
    refs.chapterCount = static_cast<int>(data.chapters->chapters.size());
    refs.carSize = data.chapters->gameplay.carColliderSize;
    refs.carColor = data.chapters->gameplay.carColor;
    refs.gameplayScene = kGameplayScene;
    // Runs once the canvas exists: the settings drawer and the home tutorials both need it as a
    // parent.
    refs.addToCanvas = [&data](engine::Scene& s, engine::GameObject& canvas) {
        Fernwick::Setting& drawer =
            Fernwick::BuildSettingsDrawer(s, canvas.transform(), data.audio->settingsDrawer);
        // Top right, clear of the title; the drawer unfolds downwards from the gear.
        constexpr float kMargin = 60.0f;
        // A drawer without a rect keeps the placement its builder gave it.
        if (auto* rect = drawer.GetComponent<engine::ui::RectTransform>()) {
            // With both anchors and the pivot at (1, 1), the drawer's own top right corner is
            // measured from the canvas's top right corner. The offset of (-60, -60) then leaves a
            // gap of 60 units to the right and above.
            rect->anchorMin = rect->anchorMax = rect->pivot = engine::Vec2(1.0f, 1.0f);
            rect->anchoredPosition = engine::Vec2(-kMargin, -kMargin);
        }
        BuildHomeTutorials(s, canvas, data.panels);
    };
    refs.home = &data.home;
    refs.chapters = &data.chapterList;
    refs.currentChapter = data.chapters->currentChapterData.get();
    refs.rewardCalculator = data.chapters->rewardCalculator.get();
    refs.loseCounter = &data.currencies->loseCounter;
    refs.coins = &data.currencies->coinQResource;
    refs.stars = &data.currencies->starQResource;
    refs.developerTools = options.developerTools;
    refs.buildShopPage = [&data](engine::Scene& s, engine::GameObject& page, const HomePageSetup& setup) {
        BuildShopPage(s, page, setup, {&data.home, &data.vault, data.challenges.get()});
    };
    refs.buildMilitaryBase = [&data](engine::Scene& s, engine::GameObject& page) {
        BuildMilitaryBasePage(s, page, *data.hostages);
    };
    refs.buildPage = [&data](engine::GameObject& page, const HomePageSetup& setup) {
        return BuildMetaPage(page, setup, data);
    };
    Fernwick::BuildAudioManagers(scene, *data.audio);
    BuildMainMenuScene(scene, refs);
}

// One source for the pointers that the level-up managers, the drone spawner and the card menus
// take. Each call makes a fresh struct, but its pointers lead to the same experience, level and
// skill objects, so the three parts act on shared state.
LevelUpRefs MakeLevelUpRefs(GameData& data) {
    LevelUpRefs refs;
    refs.experience = &data.experience;
    refs.level = &data.skills->levelDataHolder;
    refs.skills = &data.skills->skillDataHolder;
    refs.progression = &data.progression;
    refs.typeHolder = &data.damageableTypes;
    refs.rarities = &data.skills->rarities;
    return refs;
}

// Prepares a run for the chapter held in currentChapterData. The chapter has to be selected before
// this runs, because the look, the vehicle and the drone spawner are picked from it here and are
// not revisited afterwards. The callbacks below run inside BuildGameplayScene in its order:
// managers, vehicle, car, level, screens.
void BuildGameplay(engine::Scene& scene, GameData& data, const GameSceneOptions& options) {
    GameplaySceneRefs refs;
    refs.events = &data.events;
    refs.resources = data.resources.get();
    refs.currentChapterData = data.chapters->currentChapterData.get();
    refs.typeHolder = &data.damageableTypes;
    refs.gameplay = &data.chapters->gameplay;
    refs.zombieSpawner =
        MakeCrowdSpawnerPrefab(*data.enemies, &data.damageableTypes, data.chapters->currentChapterData.get());
    refs.panels = &data.panels;
    refs.runTexts = &data.runScreens.texts;
    // The look is found by chapterIndex while the level comes from chapterData, so the two fields
    // must describe the same chapter. SelectChapter sets them together.
    refs.look = &data.LookOf(refs.currentChapterData->chapterIndex);
    refs.skills = &data.skills->skillDataHolder;
    refs.addManagers = [&data](engine::GameObject& managers) {
        AddMetaManagers(managers, data);
        managers.AddComponent<SkillRarityManager>(data.skills->rarities);
        InstallLevelUpManagers(managers, MakeLevelUpRefs(data));
        // Zeroes the in-run level and experience as the run begins and resets the learned skills as
        // it is torn down.
        auto& reseter = managers.AddComponent<GameDataReseter>();
        reseter.levelDataHolder = &data.skills->levelDataHolder;
        reseter.skillDataHolder = &data.skills->skillDataHolder;
        reseter.inGameXpResource = &data.experience;
    };
    refs.addToLevel = [&data](engine::Scene& s, engine::GameObject&) {
        InstallLevelUpDroneSpawner(s, MakeLevelUpRefs(data), data.chapters->currentChapterData->chapterIndex);
    };
    // The null test only protects this expression: BuildGameplayScene asserts that chapterData is
    // set. The result is copied into the car and screen callbacks so that the gun and the touch
    // controls agree on the vehicle.
    const bool byAir = refs.currentChapterData->chapterData &&
                       refs.currentChapterData->chapterData->vehicle == Vehicle::Helicopter;
    // For other vehicles addVehicle stays empty, which is what tells BuildGameplayScene to create
    // the chase camera. Setting it without bringing a camera would leave the run with no view.
    if (byAir) {
        refs.addVehicle = [&data](engine::Scene& s, engine::GameObject& car) {
            BuildHelicopter(s, car, *data.helicopter, *data.skills);
        };
    }
    // byAir and the flag are captured by value; only the game data is held by reference.
    refs.addToCar = [&data, byAir, fragile = options.fragileCar](engine::Scene&, engine::GameObject& car) {
        RunnerHealthSetup health;
        health.settings = &data.runnerHealth;
        health.base = data.skills->RunnerBase();
        // RunnerBase may give null. The skill is then null as well instead of being read through a
        // null pointer, and InstallRunnerHealth receives both as they are.
        health.skill = health.base ? health.base->skillData : nullptr;
        health.talents = data.skills->talentTreeData;
        health.loseCounter = &data.currencies->loseCounter;
        health.panels = &data.panels;
        InstallRunnerHealth(car, health);
        // By air the helicopter carries the only gun; the car below just drives and takes the bites.
        if (!byAir) InstallWeaponLoader(car, data.skills->skillDataHolder, *data.weaponLooks);
        InstallHostageStandPoints(car, *data.hostages);
        if (fragile) car.AddComponent<FragileCar>();
    };
    // Builds the screens from the bottom up, since what is added to the canvas later lies over
    // what came before. It also fills the wave loop's hooks, so a screen that the loop has to
    // drive must be connected here.
    refs.addScreens = [&data, byAir, developerTools = options.developerTools](
                          engine::Scene& s, engine::GameObject& canvas, WaveLoopHooks& hooks) {
        // Under the HUD: the reticle and magazine by air, the sniper's markers everywhere.
        BuildTouchControlPanel(s, canvas, *data.helicopter, byAir);
        RunScreensRefs screens;
        screens.settings = &data.runScreens;
        screens.currentChapterData = data.chapters->currentChapterData.get();
        screens.rewardCalculator = data.chapters->rewardCalculator.get();
        screens.coinReward = &data.currencies->coinReward;
        screens.starReward = &data.currencies->starReward;
        screens.killCounter = &data.currencies->killCounter;
        screens.loseCounter = &data.currencies->loseCounter;
        screens.skillDataHolder = &data.skills->skillDataHolder;
        screens.homeScene = kMainMenuScene;
        // The slot can be filled at the earliest inside BuildRunScreens, and by then addToCar has
        // installed the car's health. With no health instance the slot is left as it is.
        screens.addHealthHud = [](engine::GameObject& slot) {
            // The car's health runs in the hundreds: a bar reads better than a row of hearts.
            if (RunnerHealth* health = RunnerHealth::Instance()) BuildRunnerHealthBarHud(slot, *health);
        };
        RunScreens built = BuildRunScreens(s, canvas, screens);
        // The hostage counter hangs under the HUD object, so without a HUD it is left out and the
        // rest of the screens are still built.
        if (GamePlayPanel* hud = built.hud.Get()) {
            BuildHostageCounter(s, hud->gameObject(), data.runScreens, data.hostages->counter,
                                &data.currencies->hostageRescuedCounter,
                                data.chapters->currentChapterData.get());
        }
        // Hands the start prompt's switch to the wave loop, which decides when the prompt is
        // visible.
        hooks.setStartPromptVisible = built.setStartPromptVisible;
        // The card menus queue behind the pop-up manager, above the HUD.
        BuildLevelUpUi(s, canvas, MakeLevelUpRefs(data));
        BuildPopUpPanelMananger(s, data.panels);
        ConnectLevelUpPanel(hooks);
        BuildEndScreen(s, canvas, data.endScreen);
        if (developerTools) BuildFreeSkillButton(s, canvas);
    };
    Fernwick::BuildAudioManagers(scene, *data.audio);
    BuildGameplayScene(scene, refs);
}
}  // namespace

// Installs process-wide content first, because the scene builders rely on it, and then registers
// the scenes. Registering creates no objects; the game data is read when a scene is built, so a
// chapter selected in between still takes effect. The options are copied into both builders, so
// the caller's struct need not be kept.
void RegisterGameScenes(engine::Engine& engine, GameData& data, GameSceneOptions options) {
    // A zombie look that is already set is kept, in which case animateModels has no effect here.
    if (!data.enemies->buildLook) zombie_rig::InstallZombieLook(*data.enemies, options.animateModels);
    InstallLevelContentBuilders(*data.enemies, data.damageableTypes);
    InstallHostageContent(*data.hostages, data.enemies->explosive, &data.damageableTypes,
                          data.weaponLooks->bullet, &data.currencies->hostageRescuedCounter);
    InstallZombieDamageNumbers(*data.enemies, data.panels);
    // A boss kill is worth a level-up; the connection is made once for the process (the event is).
    static bool bossGrantConnected = false;
    // Guards against a second registration in the same process. Without the flag the handler would
    // be added twice and one boss kill would grant two level-ups.
    if (!bossGrantConnected) {
        bossGrantConnected = true;
        // The handler captures nothing, and the plus sign turns it into a plain function pointer.
        // It therefore holds on to no scene or game data and looks up the experience manager at
        // each kill; when there is none, the kill grants nothing.
        ZombieBossDeath::BossKilledEvent().Add(+[] {
            if (InGameXpManager* experience = InGameXpManager::Instance()) experience->GrantLevelUp();
        });
    }
    engine.RegisterScene({kMainMenuScene,
                          [&data, options](engine::Scene& scene) { BuildMainMenu(scene, data, options); },
                          {}});
    engine.RegisterScene({kGameplayScene,
                          [&data, options](engine::Scene& scene) { BuildGameplay(scene, data, options); },
                          {}});
}

bool SelectChapter(GameData& data, int chapterIndex) {
    auto& chapters = data.chapters->chapters;
    // With three chapters the indices 0 to 2 pass, while -1 and 3 return false and leave the
    // current selection untouched. The size is cast so that the comparison is between signed
    // numbers.
    if (chapterIndex < 0 || chapterIndex >= static_cast<int>(chapters.size())) return false;
    CurrentChapterData& current = *data.chapters->currentChapterData;
    // A borrowed pointer: the chapter list keeps ownership, so removing the entry while it is
    // selected would leave this dangling.
    current.chapterData = chapters[static_cast<size_t>(chapterIndex)].get();
    current.chapterIndex = chapterIndex;
    return true;
}

}  // namespace hordeway
