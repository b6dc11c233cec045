#pragma once
// A building's hit points: every hit subtracts its damage (no lower clamp); at 0 or below the building
// raises its destroyed event. Hits after that raise it again (the ruin's collider is off by then, so
// normally none arrive).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/Damageable/DamagePack.h"

class Building;

class BuildingHealth : public engine::Component {
  public:
    /// (current, maximum) at the first run, at LoadHealth and after every hit.
    engine::Event<float, float> HealthChangedEvent;
    /// Authored: the building (normally on the same object).
    engine::Ref<Building> building;
    float maxHealth = 100.0f;

    float MaxHealth = 0.0f;
    float CurrentHealth = 0.0f;

    /// Back to full health (raises HealthChangedEvent).
    void LoadHealth();
    void OnTakeDamage(DamagePack& damage);

  protected:
    void Start() override;
    void OnDestroy() override;
};
