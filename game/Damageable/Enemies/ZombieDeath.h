#pragma once
// A zombie's fall: at its death the colliders stop counting for hits and the model tips over onto its
// back over kFallDuration, then stays down until the zombie's object goes (Enemy::kDestroyDelay).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Enemy;
class IDamageable;

class ZombieDeath : public engine::Component {
  public:
    static constexpr float kFallDuration = 0.4f;

    /// Authored: the zombie.
    engine::Ref<Enemy> enemy;
    /// Authored: the model node that falls (nothing falls when unset).
    engine::Ref<engine::GameObject> graphics;

    bool HasFallen() const { return _fallen; }
    void OnZombieDestroyed(IDamageable* damageable);

  protected:
    void Start() override;

  private:
    engine::Routine Fall();
    bool _fallen = false;
};
