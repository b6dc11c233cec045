/*
 * Fires the schedule's entries one by one from Update, with _spawnerIndex both counting the
 * entries fired and pointing at the next one.
 */
#include "game/Damageable/Enemies/Zombie/ZombieSpawnerData.h"

#include "game/Damageable/Enemies/Zombie/EnemySpawner.h"
#include "game/WaveManager/PathData.h"

void ZombieSpawnerData::LoadPathData(PathData& pathData) {
    _pathData = engine::Ref<PathData>(pathData);
}

const SpawnerData* ZombieSpawnerData::CurrentSpawnerData() const {
    return _spawnerIndex > 0 ? &spawners[static_cast<size_t>(_spawnerIndex - 1)] : nullptr;
}

void ZombieSpawnerData::Update() {
    PathData* path = _pathData.Get();
    if (!path || _spawnerIndex >= static_cast<int>(spawners.size())) return;
    SpawnerData& next = spawners[static_cast<size_t>(_spawnerIndex)];
    // Only the next entry is tested: with trigger times 0.2 and 0.3 and progress jumping to 0.5,
    // the first fires now and the second on the next frame.
    if (path->PathProgress < next.triggerTime) return;
    for (const engine::Ref<EnemySpawner>& ref : next.spawner) {
        if (EnemySpawner* spawner = ref.Get()) spawner->StartAttacking();
    }
    if (engine::GameObject* indicator = next.uiIndicator.Get()) indicator->SetActive(true);
    ++_spawnerIndex;
}
