/*
 * Runs one coroutine per StartAttacking, each with its own count and target, while all of them add
 * to one list of living zombies. SpawnEnemy subscribes to each zombie it lists, and the handler
 * takes it off again at its death. A death here only shortens the list; OnDestroy ends whatever is
 * still on it.
 */
#include "game/Damageable/Enemies/Zombie/TriggerEnemySpawner.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Fernwick/Utilities/EnumerableExtension.h"

void TriggerEnemySpawner::StartAttacking() {
    ++_releases;
    StartCoroutine(Release());
}

engine::Routine TriggerEnemySpawner::Release() {
    IDamageable* target = CarTarget(typeHolder);
    // Held as a reference and resolved anew for each zombie, since the car may go during the
    // waits; later zombies are then made without a target.
    const DamageableRef targetRef(target);
    for (int i = 0; i < spawnCount; ++i) {
        SpawnEnemy(*Fernwick::EnumerableExtension::PickRandom(enemyPrefab), targetRef.Get());
        co_await engine::WaitForSeconds(spawnRate);
    }
}

Enemy& TriggerEnemySpawner::SpawnEnemy(const EnemyData& enemyData, IDamageable* target) {
    // Read per zombie, so a release that runs into the next wave loads that wave's values.
    const int waveIndex = CurrentWaveIndex();
    const engine::Vec3 r = engine::Random::Sim().InsideUnitSphere();
    const engine::Vec3 at = transform().position();
    // The sphere's height is dropped: a spawner at (10, 3, 5) with range 2 and a draw of (0.5,
    // 0.7, -0.5) gives (11, 0, 4).
    const engine::Vec3 position(at.x + r.x * spawnRange, 0.0f, at.z + r.z * spawnRange);
    Enemy& zombie = SpawnZombie(enemyData, position, waveIndex, target, typeHolder);
    zombie.DamageableDestroyedEvent.Add(this, &TriggerEnemySpawner::OnDamageableDestroyed);
    _spawnedDamageables.push_back(DamageableRef(&zombie));
    return zombie;
}

void TriggerEnemySpawner::OnDamageableDestroyed(IDamageable* damageable) {
    damageable->DamageableDestroyedEvent.Remove(this, &TriggerEnemySpawner::OnDamageableDestroyed);
    auto it = std::find_if(_spawnedDamageables.begin(), _spawnedDamageables.end(),
                           [damageable](const DamageableRef& entry) { return entry.Is(damageable); });
    if (it != _spawnedDamageables.end()) _spawnedDamageables.erase(it);
}

void TriggerEnemySpawner::OnDestroy() {
    EndZombies(_spawnedDamageables, &TriggerEnemySpawner::OnDamageableDestroyed);
}
