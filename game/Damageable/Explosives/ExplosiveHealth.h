#pragma once
// An explosive's hit count: every hit removes one point whatever its damage, flashes the model, and
// at 0 the explosive explodes (once: later hits are ignored).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Damageable/DamagePack.h"

class Explosive;
class MeshFresnel;

class ExplosiveHealth : public engine::Component {
  public:
    engine::Ref<Explosive> building;
    /// Authored: the hit flash (none when unset).
    engine::Ref<MeshFresnel> fresnlEffect;
    /// Hits it takes.
    float maxHealth = 1.0f;

    float MaxHealth = 0.0f;
    float CurrentHealth = 0.0f;

    void LoadHealth();
    void OnTakeDamage(DamagePack& damage);

  protected:
    void Start() override;
    void OnDestroy() override;
};
