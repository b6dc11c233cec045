/*
 * Turns the progress number kept in Cash into an entry of the live manager's scene list and asks
 * the engine to load that scene, at once or in the background. NextLevel stores the raised
 * progress before loading, because the scene is picked from the stored value. Restarting reads
 * neither the progress nor the list.
 */
#include "game/Managers/LevelManager.h"

#include <cassert>

#include "game/Fernwick/GameResources/Cash.h"

LevelManager& LevelManager::Live() {
    LevelManager* manager = _instance.Get();
    assert(manager && !manager->allScenes.empty() &&
           "LevelManager: add a LevelManager with allScenes filled to the scene before loading levels");
    return *manager;
}

int LevelManager::SceneIndex(int progress, int sceneCount) {
    assert(sceneCount > 0 && "LevelManager: allScenes must name at least one scene");
    const int index = (progress - 1) % sceneCount;
    // With 3 scenes, progress 1, 2, 3, 4 gives 0, 1, 2, 0. Progress 0 gives -1 % 3 = -1, which
    // becomes 0.
    return index < 0 ? 0 : index;
}

const std::string& LevelManager::CurrentSceneName() {
    const LevelManager& manager = Live();
    const int count = static_cast<int>(manager.allScenes.size());
    return manager.allScenes[static_cast<size_t>(SceneIndex(Fernwick::Cash::Value(), count))];
}

void LevelManager::LoadLevel() {
    engine::SceneManager::LoadScene(CurrentSceneName());
}

std::shared_ptr<engine::AsyncOperation> LevelManager::LoadLevelAsync() {
    return engine::SceneManager::LoadSceneAsync(CurrentSceneName());
}

void LevelManager::NextLevel() {
    Fernwick::Cash::SetValue(Fernwick::Cash::Value() + 1);
    LoadLevel();
}

void LevelManager::RestartLevel() {
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveScene().name());
}
