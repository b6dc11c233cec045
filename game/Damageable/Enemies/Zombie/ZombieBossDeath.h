#pragma once
// A boss's death: its model turns to the death material, a puff rises, the animator's "Dead" is set;
// body and colliders stay until the object goes (Enemy::kDestroyDelay). A real kill (health at or
// below 0 when the destroyed event comes) raises BossKilledEvent once; the clean-up at a wave's or run's
// end does not.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
}
class Enemy;
class EnemyHealth;
class IDamageable;

class ZombieBossDeath : public engine::Component {
  public:
    engine::Ref<Enemy> enemy;
    engine::Ref<EnemyHealth> enemyHealth;
    /// Authored: the model whose renderers take `deathMaterial` (none swapped when unset).
    engine::Ref<engine::GameObject> meshRenderer;
    std::shared_ptr<engine::Material> deathMaterial;
    /// Authored: the puff (empty: none).
    engine::Prefab deathPartilce;

    /// Raised once per boss killed by damage, for the whole process (the in-run level-up queue listens).
    static engine::Event<>& BossKilledEvent();

    void OnBossDestroyed(IDamageable* damageable);
    bool HasDied() const { return _died; }

  protected:
    void Start() override;

  private:
    bool _died = false;
};
