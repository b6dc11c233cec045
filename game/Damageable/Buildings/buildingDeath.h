#pragma once
// A building's fall: at its destroyed event the listed decorations go, smoke and a blast rise (each
// gone 4 s later), its collider stops catching hits and the intact look gives way to the ruin. A second
// destroyed event repeats the effects only (everything else is already done).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

class Building;
class IDamageable;

class buildingDeath : public engine::Component {
  public:
    static constexpr float kEffectLifetime = 4.0f;
    static constexpr float kSmokeHeight = 1.0f;

    engine::Ref<Building> building;
    engine::Ref<engine::Collider> buildingCollider;
    engine::Prefab deathParticle;
    engine::Prefab explosionParticle;
    engine::Ref<engine::GameObject> completeGraphic;
    engine::Ref<engine::GameObject> destroyedGraphic;
    std::vector<engine::Ref<engine::GameObject>> destroyOnDeath;

    void OnBuildingDestroyed(IDamageable* damageable);
    bool IsDestroyed() const { return _destroyed; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    bool _destroyed = false;
};
