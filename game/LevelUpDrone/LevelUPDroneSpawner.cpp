/*
 * Turns wave announcements into delayed drones. Start subscribes to the WaveManager, a listed wave
 * starts a SpawnLater coroutine, and that coroutine creates the drone and then raises
 * DroneSpawnedEvent. Each matching announcement has its own coroutine, so several waits can run
 * side by side.
 */
#include "game/LevelUpDrone/LevelUPDroneSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/WaveManager/WaveManager.h"

void LevelUPDroneSpawner::Start() {
    WaveManager* waves = WaveManager::Instance();
    if (!waves) {
        engine::Log::Warn("LevelUPDroneSpawner: no WaveManager in the scene; no drone will come");
        return;
    }
    _waveManager = *waves;
    _onWaveChanged = engine::Action<int, int>::Bind(this, &LevelUPDroneSpawner::OnWaveChanged);
    waves->WaveChangedEvent.Add(_onWaveChanged);
}

void LevelUPDroneSpawner::OnDestroy() {
    if (_waveManager) _waveManager->WaveChangedEvent.Remove(_onWaveChanged);
}

void LevelUPDroneSpawner::OnWaveChanged(int current, int) {
    if (std::find(spawnLevels.begin(), spawnLevels.end(), current) == spawnLevels.end()) return;
    // The point is worked out before the wait, so moving the spawner meanwhile does not shift a
    // pending drone.
    StartCoroutine(SpawnLater(transform().position() + engine::Vec3(0.0f, spawnHeight, 0.0f)));
}

engine::Routine LevelUPDroneSpawner::SpawnLater(engine::Vec3 position) {
    co_await engine::WaitForSeconds(spawnDelaySeconds);
    if (!levelUpDronePrefab.build) co_return;
    engine::GameObject& drone = engine::Instantiate(levelUpDronePrefab, position, engine::Quat(1, 0, 0, 0));
    DroneSpawnedEvent.Invoke(drone);
}
