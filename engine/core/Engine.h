#pragma once
// The Engine runs the frame (docs/ARCHITECTURE.md, "The frame") over the loaded scene and owns game
// time, the routine scheduler and scene loading. One Engine exists at a time; game code reaches it
// through the free functions below and the static Time / SceneManager facades.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

/// A template: a named builder that fills a fresh root object with components and children.
/// Copies are made with Instantiate; the builder captures whatever definition data it needs.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

/// Handed to a scene's background preparation so it can report how far it is (0..1).
class LoadProgress {
  public:
    void Report(float fraction) { _fraction.store(fraction); }
    float Fraction() const { return _fraction.load(); }

  private:
    std::atomic<float> _fraction{0.0f};
};

struct SceneDefinition {
    std::string name;
    /// Runs on the game thread inside a construction batch; creates the scene's objects.
    std::function<void(Scene&)> build;
    /// Optional work without scene objects (reading files, baking data) that a background load runs
    /// off the game thread before building. Must not touch GameObjects or the store.
    std::function<void(LoadProgress&)> prepare;
};

/// A background scene load. `progress` climbs to 0.9 while preparing and waits there until
/// `allowSceneActivation` is true; the switch happens at the end of a frame, then `isDone`.
class AsyncOperation {
  public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    Event<> completed;

  private:
    friend class Engine;
    float _progress = 0.0f;
    bool _done = false;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live Engine; asserts that one exists.
    static Engine& Current();
    static bool HasCurrent();

    TimeState& time() { return _time; }
    RoutineScheduler& routines() { return _routines; }
    Scene& scene();
    bool HasScene() const { return static_cast<bool>(_scene); }

    /// Runs one frame of `realDeltaSeconds` (clamped to the maximum delta).
    void Tick(float realDeltaSeconds);
    void AddHooks(FrameHooks& hooks);
    void RemoveHooks(FrameHooks& hooks);

    void RegisterScene(SceneDefinition definition);
    bool HasSceneDefinition(const std::string& name) const;
    /// Replaces the current scene at the end of this frame.
    void LoadScene(const std::string& name);
    /// Replaces the current scene now (start-up and tests; never from inside a frame).
    void LoadSceneNow(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Raised after a new scene was built and woke (argument: its name).
    Event<const std::string&> sceneLoaded;

  private:
    void SwitchScene(const SceneDefinition& definition);
    void ProcessSceneRequests();

    TimeState _time;
    RoutineScheduler _routines;
    std::unique_ptr<Scene> _scene;
    std::vector<FrameHooks*> _hooks;
    std::unordered_map<std::string, SceneDefinition> _definitions;
    std::string _requestedScene;
    struct AsyncLoad {
        std::shared_ptr<AsyncOperation> operation;
        const SceneDefinition* definition = nullptr;
        std::shared_ptr<LoadProgress> progress;
        std::shared_ptr<std::atomic<bool>> prepared;
        std::thread worker;
    };
    std::unique_ptr<AsyncLoad> _async;
    double _fixedAccumulator = 0.0;
    bool _inTick = false;
};

// ---- What game code calls -------------------------------------------------------------------------

/// A new empty object in the current scene.
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
/// A copy of `prefab` named "<name>(Clone)"; its components wake together in execution order.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
/// Removed at the end of this frame (children first; OnDisable/OnDestroy once). Idempotent.
void Destroy(GameObject& object);
void Destroy(Component& component);
/// Removed at the end of the first frame at least `delaySeconds` of game time later.
void Destroy(GameObject& object, float delaySeconds);

/// First component of type T in the loaded scene, in creation order (inactive objects too when asked).
template <class T>
T* FindFirstObjectByType(bool includeInactive = true) {
    if (!Engine::HasCurrent() || !Engine::Current().HasScene()) return nullptr;
    for (const auto& object : Engine::Current().scene().objects()) {
        if (object->IsDestroyRequested()) continue;
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (auto* c = object->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsByType(bool includeInactive = true) {
    std::vector<T*> out;
    if (!Engine::HasCurrent() || !Engine::Current().HasScene()) return out;
    for (const auto& object : Engine::Current().scene().objects()) {
        if (object->IsDestroyRequested()) continue;
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (T* c : object->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

/// Scene loading by name, for game code.
class SceneManager {
  public:
    static void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Engine::Current().LoadSceneAsync(name);
    }
    static Scene& ActiveScene() { return Engine::Current().scene(); }
};

}  // namespace engine
