#include "game/Scenes/GameScenes.h"

#include "game/Data/GameData.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/Qorv/QDataCollector/QDataManager.h"
#include "game/Qorv/QResource/QResourceManager.h"
#include "game/RunFlow/GameTimeManager.h"
#include "game/RunFlow/QAnalytics.h"

namespace hordeway {

namespace {
// Every scene starts with the run events and the saved resources, in that order (their execution
// orders put them before everything else).
engine::GameObject& AddManagers(engine::Scene& scene, GameData& data) {
    engine::GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<Fernwick::GameEventsManager>(data.events);
    managers.AddComponent<Fernwick::GameResourceManager>(*data.resources);
    managers.AddComponent<QAnalytics>();
    auto& currencies = managers.AddComponent<QResourceManager>();
    currencies.coinQResource = &data.currencies->coinQResource;
    currencies.starQResource = &data.currencies->starQResource;
    auto& statistics = managers.AddComponent<QDataManager>();
    statistics.hostageRescuedCounter = &data.currencies->hostageRescuedCounter;
    statistics.killCounter = &data.currencies->killCounter;
    statistics.loseCounter = &data.currencies->loseCounter;
    return managers;
}
}  // namespace

void RegisterGameScenes(engine::Engine& engine, GameData& data) {
    engine.RegisterScene({kMainMenuScene, [&data](engine::Scene& scene) { AddManagers(scene, data); }, {}});
    engine.RegisterScene({kGameplayScene,
                          [&data](engine::Scene& scene) {
                              engine::GameObject& managers = AddManagers(scene, data);
                              managers.AddComponent<GameTimeManager>();
                          },
                          {}});
}

}  // namespace hordeway
