#pragma once
// The small health bar over a zombie: its fill follows current / maximum health and it shows while the
// zombie is hurt and still alive (hidden at full health and at death).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class EnemyHealth;

class EnemyHealthUI : public engine::Component {
  public:
    /// Authored: the bar's object, shown while health is above 0.
    engine::Ref<engine::GameObject> content;
    /// Authored: whose health is shown.
    engine::Ref<EnemyHealth> enemyHealth;

    /// The bar's fill amount (0..1) for whatever draws it.
    float progressBar = 1.0f;

    void OnHealthChanged(float current, float max);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
