#pragma once
// The run's main loop. For each wave of the chosen chapter it places the wave's path segment, crowd
// spawner and camera-angle set, shows the hold-to-start prompt for the start wait, drives the segment to
// its end, then queues the level-up menu, covers the screen and removes the finished wave. After the
// last wave it raises GameFinishedEvent(1). Once the run has ended (a defeat) the loop starts nothing
// more, also when the end came between two waves.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/WaveManager/WaveSeams.h"

class CameraAngleManager;
class CurrentChapterData;
class PathData;

class WaveManager : public engine::Component {
  public:
    /// Game seconds before the first wave loads, and between the steps after a wave.
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kBetweenWavesStep = 0.25f;

    /// (current wave index, wave count): when a wave begins, and once before the first.
    engine::Event<int, int> WaveChangedEvent;
    /// The wave's spawner and camera-angle set are in place.
    engine::Event<> LoadWaveEvent;
    /// The wave's path segment is in place (valid until the wave unloads).
    engine::Event<PathData*> LoadPathEvent;
    /// Just before a finished wave's objects are destroyed.
    engine::Event<> UnLoadWaveEvent;

    /// Copied once per wave as a child; its ICrowdSpawner (if any) gets the wave's spawn plan.
    engine::Prefab zombieSpawner;
    /// The shared chapter selection (a process-lifetime asset).
    CurrentChapterData* currentChapterData = nullptr;
    /// The loop's calls into screens.
    WaveLoopHooks hooks;

    /// The cached wave manager, else the first in the scene (inactive included); nullptr when none.
    static WaveManager* Instance();

    int CurrentRound() const { return _currentRound; }
    int MaxRound() const;
    /// This wave's copies; nullptr before the first wave (and once destroyed).
    PathData* CurrentPath() const;
    CameraAngleManager* CurrentCameraAngle() const;
    engine::GameObject* LoadedZombieSpawner() const { return _loadedZombieSpawner.Get(); }

    /// Places wave `roundIndex`'s path (pointer at its start), raises LoadPathEvent, then `spawnCompleted`.
    void LoadPath(int roundIndex, const std::function<void()>& spawnCompleted);
    /// Raises UnLoadWaveEvent, then destroys the wave's path, spawner and camera-angle set (end of frame).
    void UnloadWave();

  protected:
    void Start() override;

  private:
    engine::Routine StartRoutine();
    engine::Routine GameLoop();
    void LoadWaveAsync(int roundIndex, const std::function<void()>& onComplete);
    void SetPromptVisible(bool visible);
    static bool RunOver();
    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }

    inline static engine::Ref<WaveManager> _instance;
    int _currentRound = 0;
    engine::Ref<engine::GameObject> _loadedZombieSpawner;
    engine::Ref<PathData> _currentPath;
    engine::Ref<CameraAngleManager> _currentCameraAngle;
    bool _touchToStart = false;
    bool _waveComplete = false;
};
