/*
 * Pairs each sleeping zombie with its own wake-up volume, all in one pass of Start. A kind and an
 * area are drawn, one point is picked in that area, and the volume and the zombie are both put
 * there. The volume's ZombieTriggerArea is then given the zombie, so that it can hand over a
 * target later.
 */
#include "game/Damageable/Enemies/Zombie/SingleZombieSpawner.h"

#include <cassert>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/Zombie/EnemySpawner.h"
#include "game/Damageable/Enemies/Zombie/ZombieTriggerArea.h"
#include "game/Fernwick/Utilities/EnumerableExtension.h"

void SingleZombieSpawner::Start() {
    if (spawnCount <= 0) return;
    const int waveIndex = EnemySpawner::CurrentWaveIndex();
    for (int i = 0; i < spawnCount; ++i) {
        const EnemyData* kind = Fernwick::EnumerableExtension::PickRandom(enemyPrefab);
        const engine::Ref<engine::GameObject> picked = Fernwick::EnumerableExtension::PickRandom(spawnAreas);
        engine::GameObject* area = picked.Get();
        assert(area && "SingleZombieSpawner: every spawn area must live as long as its spawner");
        // The point is drawn once for both copies; a second draw would put the volume away from
        // its zombie.
        const engine::Vec3 position = GetSpawnPosition(*area);
        engine::GameObject& volume =
            engine::Instantiate(triggerArea, position, glm::identity<engine::Quat>(), &transform());
        Enemy& zombie = EnemySpawner::SpawnZombie(*kind, position, waveIndex, nullptr, typeHolder);
        if (auto* wake = volume.GetComponent<ZombieTriggerArea>()) wake->LoadEnemy(zombie);
    }
}

// The area gives the centre and size, the spawner gives the turn: an area scaled 6 by 2 under a
// spawner turned 90 degrees covers 2 in x and 6 in z.
engine::Vec3 SingleZombieSpawner::GetSpawnPosition(const engine::GameObject& area) const {
    engine::RandomStream& random = engine::Random::Sim();
    const engine::Vec3 scale = area.transform().localScale();
    const engine::Vec3 offset(random.Range(0.5f * scale.x, -0.5f * scale.x), 0.0f,
                              random.Range(0.5f * scale.z, -0.5f * scale.z));
    return EnemySpawner::NearestWalkable(gameObject().scene(),
                                         area.transform().position() + transform().rotation() * offset);
}

engine::Prefab MakeZombieTriggerAreaPrefab(engine::Vec3 size) {
    // The size is captured by value because the function runs at a later Instantiate, when this
    // call's parameter is gone.
    return engine::Prefab{"ZombieTriggerArea", [size](engine::GameObject& root) {
                              auto& box = root.AddComponent<engine::BoxCollider>(size);
                              // Raised by half the height, a box 2 high spans 0 to 2 above the
                              // origin instead of -1 to 1.
                              box.SetCenter({0.0f, size.y * 0.5f, 0.0f});
                              box.SetTrigger(true);
                              root.AddComponent<ZombieTriggerArea>();
                          }};
}
