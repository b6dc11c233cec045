#pragma once
// A path-progress schedule of spawner alerts: as the stored path's progress passes each entry's
// triggerTime, that entry's spawners are told to StartAttacking, in list order, at most one entry per
// frame. Entries must be in ascending triggerTime. Nothing happens until LoadPathData hands it a path.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class EnemySpawner;
class PathData;

struct SpawnerData {
    /// Path progress (0..1) at which the entry fires.
    float triggerTime = 0.0f;
    /// Shown when the entry fires (optional).
    engine::Ref<engine::GameObject> uiIndicator;
    std::vector<engine::Ref<EnemySpawner>> spawner;
};

class ZombieSpawnerData : public engine::Component {
  public:
    std::vector<SpawnerData> spawners;

    void LoadPathData(PathData& pathData);
    /// The entry fired last; nullptr before the first.
    const SpawnerData* CurrentSpawnerData() const;
    int spawnerIndex() const { return _spawnerIndex; }

  protected:
    void Update() override;

  private:
    engine::Ref<PathData> _pathData;
    int _spawnerIndex = 0;
};
