/*
 * Gives the zombie spawners their common steps: finding the car and the wave, moving a drawn point
 * onto the navigation mesh, copying and loading a zombie, and ending one without a kill. Callers
 * read the wave index first, since SpawnZombie takes it as an argument to work out health and
 * damage. Nothing is remembered between calls except the default type names, so
 * SingleZombieSpawner can use these functions without being an EnemySpawner.
 */
#include "game/Damageable/Enemies/Zombie/EnemySpawner.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyData.h"
#include "game/WaveManager/WaveManager.h"

IDamageable* EnemySpawner::CarTarget(const DamageableTypeHolder* typeHolder) {
    static const DamageableTypeHolder defaults;
    const std::string& carType = (typeHolder ? *typeHolder : defaults).carType;
    DamageablesManager* registry = DamageablesManager::Instance();
    if (registry) {
        const std::vector<DamageableRef>& cars = registry->GetDamageable(carType);
        // The first entry is tested as well as the list, since a reference can be empty while it
        // is still listed.
        if (!cars.empty() && cars.front()) return cars.front().Get();
    }
    engine::Log::Error(
        "Zombie spawners: no '{}' is registered with the damageables manager; the zombies get "
        "no target",
        carType);
    return nullptr;
}

int EnemySpawner::CurrentWaveIndex() {
    WaveManager* waves = WaveManager::Instance();
    return waves ? waves->CurrentRound() : 0;
}

engine::Vec3 EnemySpawner::NearestWalkable(const engine::Scene& scene, engine::Vec3 point) {
    // A scene without a navigation mesh, or with one not built yet, leaves the point where it was
    // drawn.
    if (const auto* nav = scene.FindService<engine::NavMeshWorld>(); nav && nav->IsBuilt()) {
        engine::NavMeshHit hit;
        if (nav->SamplePosition(point, kSpawnSearchDistance, hit)) return hit.position;
    }
    return point;
}

Enemy& EnemySpawner::SpawnZombie(const EnemyData& kind, engine::Vec3 position, int waveIndex,
                                 IDamageable* target, const DamageableTypeHolder* typeHolder) {
    engine::GameObject& copy = engine::Instantiate(kind.enemy, position, glm::identity<engine::Quat>());
    Enemy* enemy = copy.GetComponent<Enemy>();
    assert(enemy && "Zombie spawners: a zombie kind's template must carry an Enemy at its root");
    // The type names and the kind are set before the Load calls, so they are in place when those
    // run. Without a holder the copy keeps the one from its template.
    if (typeHolder) enemy->typeHolder = typeHolder;
    enemy->enemyData = &kind;
    if (target) enemy->LoadTarget(target);
    enemy->LoadHealth(kind.CalculateHealth(waveIndex, 1.0f));
    enemy->LoadDamage(kind.CalculateDamage(waveIndex));
    return *enemy;
}

void EnemySpawner::EndZombie(IDamageable& zombie) {
    // Cleared away with its spawner, not killed: no kill counted, no experience.
    Enemy::EndWithoutKill(zombie);
}
