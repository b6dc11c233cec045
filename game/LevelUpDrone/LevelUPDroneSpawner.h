#pragma once
// Brings a level-up drone at the listed waves: when the wave loop announces a listed wave, it notes the
// point spawnHeight units above itself and, spawnDelaySeconds of game time later, creates a drone
// there. The wave loop announces the first wave twice, so listing wave 0 brings two drones.
#include <vector>

#include "engine/core/Core.h"

class WaveManager;

class LevelUPDroneSpawner : public engine::Component {
  public:
    engine::Prefab levelUpDronePrefab;
    /// Zero-based wave indices that bring a drone.
    std::vector<int> spawnLevels;
    float spawnHeight = 20.0f;
    float spawnDelaySeconds = 10.0f;

    /// Raised with every drone created.
    engine::Event<engine::GameObject&> DroneSpawnedEvent;

    void OnWaveChanged(int current, int maxRound);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine SpawnLater(engine::Vec3 position);

    engine::Ref<WaveManager> _waveManager;
    engine::Action<int, int> _onWaveChanged;
};
