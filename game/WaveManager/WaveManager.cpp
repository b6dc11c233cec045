/*
 * Runs the chapter's waves one after another in a coroutine. Start leads through a short delay
 * into GameLoop, where each pass loads the path, then the spawner and camera set, starts the path
 * and sleeps until its callback sets _waveComplete or the run ends. The load methods fill the refs
 * to the current wave's objects, and UnloadWave destroys those objects through the same refs, so a
 * wave must be unloaded before the next one is loaded.
 */
#include "game/WaveManager/WaveManager.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/ChapterData/ChapterData.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/WaveManager/CameraAngleManager.h"
#include "game/WaveManager/PathData.h"

WaveManager* WaveManager::Instance() {
    // A manager already marked for destruction is passed over, so callers do not hold on to one
    // that is about to go. A search that finds nothing is repeated on the next call.
    if (WaveManager* cached = _instance.Get(); cached && !cached->IsDestroyRequested()) return cached;
    _instance = engine::Ref<WaveManager>(engine::FindFirstObjectByType<WaveManager>(true));
    return _instance.Get();
}

int WaveManager::MaxRound() const {
    assert(currentChapterData && currentChapterData->chapterData &&
           "WaveManager: set currentChapterData (with its chapterData) before the scene runs");
    return currentChapterData->chapterData->WaveCount();
}

PathData* WaveManager::CurrentPath() const {
    return _currentPath.Get();
}

CameraAngleManager* WaveManager::CurrentCameraAngle() const {
    return _currentCameraAngle.Get();
}

void WaveManager::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine WaveManager::StartRoutine() {
    co_await engine::WaitForSeconds(kStartDelay);
    SetPromptVisible(false);
    // The run can end during the delay; then no wave is loaded at all.
    if (RunOver()) co_return;
    StartCoroutine(GameLoop());
}

void WaveManager::SetPromptVisible(bool visible) {
    if (hooks.setStartPromptVisible) hooks.setStartPromptVisible(visible);
}

engine::Routine WaveManager::GameLoop() {
    // With 3 waves, listeners hear (0, 3) here, then (0, 3), (1, 3) and (2, 3) from the loop, so a
    // handler must bear the repeated first call. With no waves they hear (0, 0) and the run goes
    // straight to the finish event.
    WaveChangedEvent.Invoke(CurrentRound(), MaxRound());
    for (int i = 0; i < MaxRound(); ++i) {
        // Set before the event, so a listener that asks CurrentRound() gets the same index it was
        // passed.
        _currentRound = i;
        WaveChangedEvent.Invoke(i, MaxRound());
        // The path goes first because the camera set loaded next is bound to CurrentPath(). Its
        // callback lifts the cover that was put up at the end of the previous wave.
        LoadPath(i, [this] { Call(hooks.hideWaveChangingPanel); });
        LoadWaveAsync(i, [this] { LoadWaveEvent.Invoke(); });

        SetPromptVisible(true);
        // The start wait: the latch is set just before, so the path starts at the wait's first check.
        _touchToStart = true;
        co_await engine::WaitUntil([this] { return engine::Input::GetMouseButtonDown(0) || _touchToStart; });
        SetPromptVisible(false);

        // Waits capture only `this`: g++ 12 destroys the temporaries of a co_await expression twice, which
        // a capture with a destructor (a shared_ptr) does not survive.
        _waveComplete = false;
        // The flag is cleared before the start because only this callback sets it; a true left
        // from the previous wave would end this one at once.
        if (PathData* path = CurrentPath()) path->StartPath([this] { _waveComplete = true; });
        // RunOver() is part of the test because a finished run freezes the path, whose callback
        // then never comes.
        co_await engine::WaitUntil([this] { return _waveComplete || RunOver(); });
        // A run that ended (the car fell) starts nothing more: what loads after the finish event
        // would never hear it, so it would drive, spawn and count on behind the end panel.
        if (RunOver()) co_return;

        // The last wave skips the menu, the cover and the unloading, so its objects still stand
        // when the finish event is raised. With 3 waves this is i = 2.
        if (i + 1 == MaxRound()) break;
        Call(hooks.showLevelUpPanel);
        // The two steps make 0.5 game seconds between waves. The run can end during either, so
        // each is followed by its own check.
        co_await engine::WaitForSeconds(kBetweenWavesStep);
        if (RunOver()) co_return;
        Call(hooks.showWaveChangingPanel);
        co_await engine::WaitForSeconds(kBetweenWavesStep);
        if (RunOver()) {
            Call(hooks.hideWaveChangingPanel);  // the cover must not hide the end panel
            co_return;
        }
        UnloadWave();
    }
    // Reached only when the waves have run out; a run that ended earlier has left through
    // co_return, so it does not get a second finish code from here.
    Fernwick::GameFinishedEvent::Invoke(1);
}

bool WaveManager::RunOver() {
    return Fernwick::GameFinishedEvent::RunFinished();
}

void WaveManager::LoadPath(int roundIndex, const std::function<void()>& spawnCompleted) {
    const engine::Prefab* pathTemplate = currentChapterData->chapterData->GetPath(roundIndex);
    assert(pathTemplate && *pathTemplate && "WaveManager: the chapter has no path template for this wave");
    engine::GameObject& copy = engine::Instantiate(*pathTemplate, &transform());
    PathData* path = copy.GetComponent<PathData>();
    assert(path && "WaveManager: a wave's path template must carry a PathData at its root");
    _currentPath = engine::Ref<PathData>(path);
    // The pointer is put at the start before LoadPathEvent, so listeners see the segment in its
    // starting state.
    path->LoadPath();
    LoadPathEvent.Invoke(path);
    if (spawnCompleted) spawnCompleted();
}

// Runs to its end before returning, so the spawner and camera set are in place when `onComplete`
// is called.
void WaveManager::LoadWaveAsync(int roundIndex, const std::function<void()>& onComplete) {
    const ChapterData& chapter = *currentChapterData->chapterData;
    // Without a template an empty object stands in, so LoadedZombieSpawner() and UnloadWave work
    // the same way. A spawner without ICrowdSpawner, or a wave without a plan, is simply left
    // unfed.
    engine::GameObject& spawner = zombieSpawner ? engine::Instantiate(zombieSpawner, &transform())
                                                : engine::CreateGameObject("ZombieSpawner", &transform());
    _loadedZombieSpawner = engine::Ref<engine::GameObject>(spawner);
    if (auto* crowd = spawner.GetComponentInChildren<ICrowdSpawner>(true)) {
        const CrowdSpawnData* plan = chapter.GetSpawner(roundIndex);
        if (plan) crowd->LoadSpawnData(*plan);
    }

    const engine::Prefab* cameraTemplate = chapter.GetCameraAngel(roundIndex);
    assert(cameraTemplate && *cameraTemplate &&
           "WaveManager: the chapter has no camera-angle template for this wave");
    engine::GameObject& cameraSet = engine::Instantiate(*cameraTemplate, &transform());
    CameraAngleManager* angles = cameraSet.GetComponent<CameraAngleManager>();
    assert(angles &&
           "WaveManager: a wave's camera-angle template must carry a CameraAngleManager at its root");
    _currentCameraAngle = engine::Ref<CameraAngleManager>(angles);
    angles->LoadPathData(CurrentPath());
    if (onComplete) onComplete();
}

void WaveManager::UnloadWave() {
    // Raised first, while the wave's objects can still be reached. They go at the end of the
    // frame, and the loop loads the next wave without waiting, so old and new stand together until
    // then.
    UnLoadWaveEvent.Invoke();
    if (PathData* path = CurrentPath()) engine::Destroy(path->gameObject());
    if (engine::GameObject* spawner = _loadedZombieSpawner.Get()) engine::Destroy(*spawner);
    if (CameraAngleManager* angles = CurrentCameraAngle()) engine::Destroy(angles->gameObject());
}
