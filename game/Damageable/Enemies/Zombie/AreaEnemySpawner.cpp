/*
 * Fills the area over time from a coroutine and keeps a list of the living zombies, which the
 * alert, the death handler and the clean-up share. Each placed zombie reports its end to
 * OnDamageableDestroyed, which drops it from the list and raises the alert through StartAttacking.
 * Zombies are placed without a target; the alert hands the car to those listed at that moment.
 */
#include "game/Damageable/Enemies/Zombie/AreaEnemySpawner.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Fernwick/Utilities/EnumerableExtension.h"

void AreaEnemySpawner::Start() {
    StartCoroutine(Placing());
}

void AreaEnemySpawner::OnDestroy() {
    EndZombies(_spawnedDamageables, &AreaEnemySpawner::OnDamageableDestroyed);
}

engine::Routine AreaEnemySpawner::Placing() {
    const int waveIndex = CurrentWaveIndex();
    for (int i = 0; i < enemyCount; ++i) {
        const EnemyData* kind = Fernwick::EnumerableExtension::PickRandom(enemyPrefab);
        Enemy& zombie = SpawnZombie(*kind, GetSpawnPosition(), waveIndex, nullptr, typeHolder);
        zombie.DamageableDestroyedEvent.Add(this, &AreaEnemySpawner::OnDamageableDestroyed);
        _spawnedDamageables.push_back(DamageableRef(&zombie));
        co_await engine::WaitForSeconds(kPlaceInterval);
    }
}

void AreaEnemySpawner::StartAttacking() {
    if (_isLoaded) return;
    // The flag is set before the car is looked up, so the one alert is used up even when CarTarget
    // finds nothing.
    _isLoaded = true;
    IDamageable* target = CarTarget(typeHolder);
    if (!target) return;
    for (const DamageableRef& ref : _spawnedDamageables) {
        if (auto* zombie = dynamic_cast<Enemy*>(ref.Get())) zombie->LoadTarget(target);
    }
}

void AreaEnemySpawner::OnDamageableDestroyed(IDamageable* damageable) {
    damageable->DamageableDestroyedEvent.Remove(this, &AreaEnemySpawner::OnDamageableDestroyed);
    auto it = std::find_if(_spawnedDamageables.begin(), _spawnedDamageables.end(),
                           [damageable](const DamageableRef& entry) { return entry.Is(damageable); });
    // The dead zombie leaves the list before StartAttacking walks it, so only the survivors are
    // given the target.
    if (it != _spawnedDamageables.end()) _spawnedDamageables.erase(it);
    StartAttacking();
}

engine::Vec3 AreaEnemySpawner::GetSpawnPosition() const {
    engine::GameObject* area = spawnArea.Get();
    assert(area && "AreaEnemySpawner: set `spawnArea` to a node that lives as long as the spawner");
    engine::RandomStream& random = engine::Random::Sim();
    // With a scale of 10 in x and 4 in z the offset stays within 5 and 2 of the centre. The turn
    // applied to it is the spawner's own, not the area's.
    const engine::Vec3 scale = area->transform().localScale();
    const engine::Vec3 offset(random.Range(0.5f * scale.x, -0.5f * scale.x), 0.0f,
                              random.Range(0.5f * scale.z, -0.5f * scale.z));
    return NearestWalkable(gameObject().scene(),
                           area->transform().position() + transform().rotation() * offset);
}
