#pragma once
// A dormant group: fills a rectangle with zombies that wander without a target until the group is
// alerted, then all of them chase the vehicle. The alert comes once, from StartAttacking (a building's
// release, the path-progress schedule) or from the death of any zombie of the group. When the spawner
// goes (with its wave) it ends the zombies of its own still alive.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/Damageable/Enemies/Zombie/EnemySpawner.h"
#include "game/Damageable/IDamageable.h"

class AreaEnemySpawner : public EnemySpawner {
  public:
    /// Game seconds between two placed zombies.
    static constexpr float kPlaceInterval = 0.05f;

    int enemyCount = 0;
    /// Authored: its position is the centre, its local scale x and z the width and depth.
    engine::Ref<engine::GameObject> spawnArea;
    /// Authored: the shared type names (defaults when unset).
    const DamageableTypeHolder* typeHolder = nullptr;
    /// Authored: the kinds, one picked uniformly per zombie; must not be empty when enemyCount > 0.
    std::vector<const EnemyData*> enemyPrefab;

    void StartAttacking() override;
    void OnDamageableDestroyed(IDamageable* damageable);
    engine::Vec3 GetSpawnPosition() const;

    bool IsLoaded() const { return _isLoaded; }
    const std::vector<DamageableRef>& spawnedDamageables() const { return _spawnedDamageables; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Placing();

    std::vector<DamageableRef> _spawnedDamageables;
    bool _isLoaded = false;
};
