#pragma once
// Maps the chapter progress to a scene of allScenes and loads it. The scene for progress p is entry
// (p - 1) mod n (remainder with the sign of p - 1); progress 0 (the first chapter, index -1) takes the
// first scene. Scene changes in normal play go through the loading panel by name instead.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"

class LevelManager : public engine::Component {
  public:
    /// The live manager, or nullptr.
    static LevelManager* Instance() { return _instance.Get(); }

    std::vector<std::string> allScenes;

    /// Entry of a list of `sceneCount` names for `progress`; asserts sceneCount > 0.
    static int SceneIndex(int progress, int sceneCount);
    /// The scene name for the current progress (Cash); needs a live manager with scenes.
    static const std::string& CurrentSceneName();

    /// Loads the scene for the current progress, replacing the current one.
    static void LoadLevel();
    /// Starts loading it in the background; the operation reports progress and completion.
    static std::shared_ptr<engine::AsyncOperation> LoadLevelAsync();
    /// Progress + 1, then LoadLevel().
    static void NextLevel();
    /// Reloads the active scene by its name.
    static void RestartLevel();

  protected:
    void Awake() override { _instance = engine::Ref<LevelManager>(*this); }
    void OnDestroy() override {
        if (_instance.Get() == this) _instance.Reset();
    }

  private:
    static LevelManager& Live();
    static inline engine::Ref<LevelManager> _instance;
};
