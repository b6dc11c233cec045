#pragma once
// Puts a path segment's hostages on the road when it first runs: at each spawn point (a normalised time
// along the segment's curve) a holder with a survivor of a kind drawn from the unlocked ones, and an
// explosive beside it. Holders and explosives stand at the scene root.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/path/PathCreator.h"
#include "game/WaveManager/WaveSeams.h"

class HostageDataHolder;
class HostageHolder;

class HostageSpawner : public engine::Component, public IHostageSpawner {
  public:
    /// A HostageHolder at its root.
    engine::Prefab hostageHolder;
    const HostageDataHolder* hostageDataHolder = nullptr;
    std::vector<float> spawnPoints;
    engine::Ref<engine::PathCreator> path;
    /// An Explosive at its root; none is placed when empty.
    engine::Prefab explosive;
    /// How far from the holder its explosive stands, in a random direction.
    float explosiveDistance = 1.0f;

    int HostageCount() const override { return static_cast<int>(spawnPoints.size()); }
    /// The holders made, in spawn-point order (empty once rescued).
    const std::vector<engine::Ref<HostageHolder>>& holders() const { return _holders; }

  protected:
    void Start() override;

  private:
    void SpawnExplosive(engine::Vec3 at);

    std::vector<engine::Ref<HostageHolder>> _holders;
};
