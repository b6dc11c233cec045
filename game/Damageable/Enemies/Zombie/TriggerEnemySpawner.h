#pragma once
// A stream of zombies on demand: every StartAttacking releases spawnCount zombies, one every spawnRate
// seconds (the first at once), on the ground (height 0) within spawnRange of the spawner, each chasing
// the vehicle from the start. Calls overlap: two calls release twice the zombies, two at a time. When
// the spawner goes it ends the zombies of its own still alive.
#include <vector>

#include "engine/core/Routine.h"
#include "game/Damageable/Enemies/Zombie/EnemySpawner.h"
#include "game/Damageable/IDamageable.h"

class TriggerEnemySpawner : public EnemySpawner {
  public:
    const DamageableTypeHolder* typeHolder = nullptr;
    /// Authored: the kinds, one picked uniformly per zombie; must not be empty.
    std::vector<const EnemyData*> enemyPrefab;
    /// Game seconds between two zombies of a release.
    float spawnRate = 0.5f;
    /// Zombies per release.
    int spawnCount = 1;
    /// Radius around the spawner.
    float spawnRange = 2.0f;

    void StartAttacking() override;
    Enemy& SpawnEnemy(const EnemyData& enemyData, IDamageable* target);
    void OnDamageableDestroyed(IDamageable* damageable);

    const std::vector<DamageableRef>& spawnedDamageables() const { return _spawnedDamageables; }
    int ReleaseCount() const { return _releases; }

  protected:
    void OnDestroy() override;

  private:
    engine::Routine Release();

    std::vector<DamageableRef> _spawnedDamageables;
    int _releases = 0;
};
