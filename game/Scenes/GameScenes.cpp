#include "game/Scenes/GameScenes.h"

#include "game/Data/GameData.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/Qorv/QDataCollector/QDataManager.h"
#include "game/Qorv/QResource/QResourceManager.h"
#include "game/RunFlow/QAnalytics.h"
#include "game/Scenes/GameplayScene.h"

namespace hordeway {

namespace {
// Currencies and statistics are reached through scene managers in both scenes.
void AddMetaManagers(engine::GameObject& managers, GameData& data) {
    auto& currencies = managers.AddComponent<QResourceManager>();
    currencies.coinQResource = &data.currencies->coinQResource;
    currencies.starQResource = &data.currencies->starQResource;
    auto& statistics = managers.AddComponent<QDataManager>();
    statistics.hostageRescuedCounter = &data.currencies->hostageRescuedCounter;
    statistics.killCounter = &data.currencies->killCounter;
    statistics.loseCounter = &data.currencies->loseCounter;
}

void BuildMainMenu(engine::Scene& scene, GameData& data) {
    // The run events and the saved resources come first (their execution orders put them before
    // everything else).
    engine::GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<Fernwick::GameEventsManager>(data.events);
    managers.AddComponent<Fernwick::GameResourceManager>(*data.resources);
    managers.AddComponent<QAnalytics>();
    AddMetaManagers(managers, data);
}

void BuildGameplay(engine::Scene& scene, GameData& data) {
    GameplaySceneRefs refs;
    refs.events = &data.events;
    refs.resources = data.resources.get();
    refs.currentChapterData = data.chapters->currentChapterData.get();
    refs.typeHolder = &data.damageableTypes;
    refs.gameplay = &data.chapters->gameplay;
    refs.zombieSpawner = MakeCrowdSpawnerPrefab(*data.enemies, &data.damageableTypes,
                                                data.chapters->currentChapterData.get());
    refs.addManagers = [&data](engine::GameObject& managers) { AddMetaManagers(managers, data); };
    BuildGameplayScene(scene, refs);
}
}  // namespace

void RegisterGameScenes(engine::Engine& engine, GameData& data) {
    engine.RegisterScene({kMainMenuScene, [&data](engine::Scene& scene) { BuildMainMenu(scene, data); }, {}});
    engine.RegisterScene({kGameplayScene, [&data](engine::Scene& scene) { BuildGameplay(scene, data); }, {}});
}

bool SelectChapter(GameData& data, int chapterIndex) {
    auto& chapters = data.chapters->chapters;
    if (chapterIndex < 0 || chapterIndex >= static_cast<int>(chapters.size())) return false;
    CurrentChapterData& current = *data.chapters->currentChapterData;
    current.chapterData = chapters[static_cast<size_t>(chapterIndex)].get();
    current.chapterIndex = chapterIndex;
    return true;
}

}  // namespace hordeway
