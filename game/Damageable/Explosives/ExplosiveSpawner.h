#pragma once
// Scatters a path segment's explosives: when it first runs, spawnCount copies at random points of the
// curve, up to 3 units to either side. When the wave unloads, every explosive still standing explodes
// and goes (first to last).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/path/PathCreator.h"
#include "game/Damageable/IDamageable.h"

class WaveManager;

class ExplosiveSpawner : public engine::Component {
  public:
    /// How far to either side of the curve an explosive may stand.
    static constexpr float kSideScatter = 3.0f;

    engine::Ref<engine::PathCreator> path;
    int spawnCount = 0;
    /// Authored: the explosive template (an Explosive at its root).
    engine::Prefab explosive;

    void OnExplosiveDestroyed(IDamageable* damageable);
    void OnUnloadWave();

    const std::vector<DamageableRef>& explosives() const { return _explosives; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void StopListening();

    std::vector<DamageableRef> _explosives;
    engine::Ref<WaveManager> _waveManager;
};
