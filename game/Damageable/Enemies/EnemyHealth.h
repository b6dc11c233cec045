#pragma once
// A zombie's hit points. Takes its maximum from the enemy's loaded Health (at once or when it is loaded),
// applies every hit without a lower clamp, shows the damage number, and at 0 or below ends the zombie:
// DestroyDamageable first, IsAlive cleared after, so the destroyed handlers still see it alive. Hits on
// a dead zombie change nothing.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/Damageable/DamagePack.h"

class Enemy;

class EnemyHealth : public engine::Component {
  public:
    /// (current, maximum) after the health is loaded and after every hit.
    engine::Event<float, float> HealthChangedEvent;

    /// Authored: the zombie (normally on the same object).
    engine::Ref<Enemy> enemy;
    /// Shows the floating damage number for `pack` at a world position (white text).
    using ShowDamage = std::function<void(const DamagePack& pack, engine::Vec3 position)>;
    /// Authored: the one show every zombie shares (its template holds it too). Empty until the toast
    /// panels exist; then nothing is shown. Shared rather than a std::function each: a function holding
    /// a shared pointer is a heap block of its own for every zombie.
    std::shared_ptr<const ShowDamage> miniToast;
    /// Authored: the heavy haptic pulse of a hit on a living zombie (none: no pulse). A plain function:
    /// every zombie holds one.
    void (*heavyHaptic)() = nullptr;

    float MaxHealth = 0.0f;
    float CurrentHealth = 0.0f;

    void LoadHealth(float health);
    void OnTakeDamage(DamagePack& damage);

  protected:
    void Start() override;
};
