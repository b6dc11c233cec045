#pragma once
// The small health bar over a zombie: its fill follows current / maximum health and it shows while the
// zombie is hurt and still alive (hidden at full health and at death). A horde is mostly unhurt, so
// the bar's object and look are made the first time it shows, not with every zombie.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class EnemyHealth;
struct EnemyKind;

class EnemyHealthUI : public engine::Component {
  public:
    /// The bar's object, shown while health is above 0. When not authored, a "HealthBar" child is made
    /// `barHeight` above this object the first time the bar shows.
    engine::Ref<engine::GameObject> content;
    float barHeight = 0.0f;
    /// Authored: whose health is shown.
    engine::Ref<EnemyHealth> enemyHealth;
    /// Authored: puts the bar's look for `barKind` on `content` when it first shows (nothing when
    /// unset: the object alone is shown and hidden).
    void (*buildBar)(engine::GameObject& content, const EnemyKind& kind) = nullptr;
    const EnemyKind* barKind = nullptr;

    /// The bar's fill amount (0..1) for whatever draws it.
    float progressBar = 1.0f;

    void OnHealthChanged(float current, float max);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool _made = false;  // the bar's object was made here (and may since have gone with the zombie)
};
