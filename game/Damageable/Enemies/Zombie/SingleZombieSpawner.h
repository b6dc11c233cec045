#pragma once
// Sleepers: when it first runs, places spawnCount zombies without a target, each in a random one of
// its areas and each paired with a copy of the wake-up volume (ZombieTriggerArea) at the same spot.
// The zombies are not tracked; the volumes are children of the spawner and go with it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

struct DamageableTypeHolder;
struct EnemyData;

class SingleZombieSpawner : public engine::Component {
  public:
    int spawnCount = 0;
    /// Authored: nodes as for the area group (centre, local scale x/z = width/depth); must not be empty
    /// when spawnCount > 0.
    std::vector<engine::Ref<engine::GameObject>> spawnAreas;
    /// Authored: the wake-up volume, a ZombieTriggerArea with its trigger collider at the root.
    engine::Prefab triggerArea;
    /// Authored: the kinds; must not be empty when spawnCount > 0.
    std::vector<const EnemyData*> enemyPrefab;
    const DamageableTypeHolder* typeHolder = nullptr;

  protected:
    void Start() override;

  private:
    engine::Vec3 GetSpawnPosition(const engine::GameObject& area) const;
};

/// The wake-up volume template: a trigger box of `size` standing on its origin and a ZombieTriggerArea.
engine::Prefab MakeZombieTriggerAreaPrefab(engine::Vec3 size);
