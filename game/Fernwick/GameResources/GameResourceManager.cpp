/*
 * Runs the resources from scene start to scene end. Awake publishes this manager, collects the
 * non-null assets, sorts them and wakes each one; OnDestroy clears their listeners and empties the
 * shared reference. FindEventByType searches the published manager's list, which is how a resource
 * binds its static accessor while it wakes.
 */
#include "game/Fernwick/GameResources/GameResourceManager.h"

#include <algorithm>

#include "game/Fernwick/GameResources/Cash.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Fernwick/GameResources/LevelNumber.h"

namespace Fernwick {

GameResourceManager::GameResourceManager(GameResourceAssets& assets)
    : GameResourceManager(&assets.cash, &assets.levelNumber) {}

GameResourceManager::GameResourceManager(Cash* cash_, LevelNumber* levelNumber_)
    : cash(cash_), levelNumber(levelNumber_) {}

engine::Ref<GameResourceManager>& GameResourceManager::InstanceRef() {
    static engine::Ref<GameResourceManager> instance;
    return instance;
}

GameResourceManager* GameResourceManager::Instance() {
    return InstanceRef().Get();
}

GameResource* GameResourceManager::FindEventByType(const std::type_info& type) {
    GameResourceManager* manager = Instance();
    if (!manager) return nullptr;
    for (GameResource* resource : manager->_dataSources) {
        if (typeid(*resource) == type) return resource;
    }
    return nullptr;
}

void GameResourceManager::Awake() {
    // Has to precede the OnAwake calls, which find their asset through Instance and would
    // otherwise bind null.
    InstanceRef() = engine::Ref<GameResourceManager>(this);
    for (GameResource* resource :
         {static_cast<GameResource*>(cash), static_cast<GameResource*>(levelNumber)}) {
        if (resource) _dataSources.push_back(resource);
    }
    // With cash and levelNumber both at order 0, the stable sort keeps cash first.
    std::stable_sort(
        _dataSources.begin(), _dataSources.end(),
        [](const GameResource* a, const GameResource* b) { return a->InitOrder() < b->InitOrder(); });
    // Starts only after the list is complete, so a resource can look up one that wakes later.
    for (GameResource* resource : _dataSources) resource->OnAwake();
}

void GameResourceManager::OnDestroy() {
    // The values stay in memory and in the store; only this scene's listeners go.
    for (GameResource* resource : _dataSources) resource->ClearEvents();
    InstanceRef().Reset();
}

}  // namespace Fernwick
