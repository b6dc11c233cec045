#pragma once
// A zombie's fall: at its death the colliders stop counting for hits, the model turns to the death
// material, a puff rises from it, the animator's "Death" and "Dead" are set (an animated body throws
// its limbs out) and the model tips over onto its back over kFallDuration, then stays down until the
// zombie's object goes (Enemy::kDestroyDelay).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
}
class Enemy;
class IDamageable;

class ZombieDeath : public engine::Component {
  public:
    static constexpr float kFallDuration = 0.4f;
    /// Game seconds the death puff stays, and how far above the zombie's feet it starts.
    static constexpr float kParticleLifetime = 2.0f;
    static constexpr float kParticleHeight = 0.5f;

    /// Authored: the zombie.
    engine::Ref<Enemy> enemy;
    /// Authored: the model node that falls (nothing falls when unset); its renderers take
    /// `deathMaterial`.
    engine::Ref<engine::GameObject> graphics;
    /// Authored: the corpse's material (none swapped when unset).
    std::shared_ptr<engine::Material> deathMaterial;
    /// Authored: the puff (empty: none).
    /// Authored: the puff; one per kind, shared by its copies (none when unset).
    std::shared_ptr<const engine::Prefab> deathPartilce;

    bool HasFallen() const { return _fallen; }
    void OnZombieDestroyed(IDamageable* damageable);

  protected:
    void Start() override;

  private:
    engine::Routine Fall();
    bool _fallen = false;
};

/// What every zombie death shows, the boss's included: `model`'s renderers take `material` (when both
/// are set), a copy of `particle` (when not empty) rises from `zombie`'s feet + kParticleHeight and goes
/// after kParticleLifetime, and the animator's "Death" and "Dead" are set.
void ShowZombieDeath(engine::GameObject& zombie, engine::GameObject* model,
                     const std::shared_ptr<engine::Material>& material, const engine::Prefab& particle);
