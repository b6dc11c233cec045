/*
 * Keeps two animation bools in step with the station of the current path segment. Each wave load
 * subscribes to that segment's station event and each unload drops the subscription, so only the
 * loaded segment drives the animator.
 */
#include "game/Damageable/Car/RunnerAnimationManager.h"

#include "game/Damageable/Car/RunnerAnimator.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

void RunnerAnimationManager::Start() {
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->LoadWaveEvent.Add(this, &RunnerAnimationManager::OnLoadWave);
        waves->UnLoadWaveEvent.Add(this, &RunnerAnimationManager::OnUnLoadWave);
        _registered = true;
    }
}

void RunnerAnimationManager::OnDestroy() {
    // The path subscription goes first and regardless of the manager, because the path could
    // otherwise call a destroyed component.
    OnUnLoadWave();
    if (!_registered) return;
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->LoadWaveEvent.Remove(this, &RunnerAnimationManager::OnLoadWave);
        waves->UnLoadWaveEvent.Remove(this, &RunnerAnimationManager::OnUnLoadWave);
    }
}

void RunnerAnimationManager::OnLoadWave() {
    WaveManager* waves = WaveManager::Instance();
    PathData* path = waves ? waves->CurrentPath() : nullptr;
    // Remembered so that unloading unsubscribes from this same path, whatever the manager calls
    // current by then.
    _pathData = engine::Ref<PathData>(path);
    if (path) path->workingOnStationEvent.Add(this, &RunnerAnimationManager::OnWorkingOnStation);
}

void RunnerAnimationManager::OnUnLoadWave() {
    if (PathData* path = _pathData.Get()) {
        path->workingOnStationEvent.Remove(this, &RunnerAnimationManager::OnWorkingOnStation);
    }
    _pathData.Reset();
}

void RunnerAnimationManager::OnWorkingOnStation(bool working) {
    if (RunnerAnimator* animator = anim.Get()) {
        // The two bools are set as opposites. Whoever reads them must use the key exactly as spelt
        // here.
        animator->SetBool("Resuce", working);
        animator->SetBool("Walking", !working);
    }
}
