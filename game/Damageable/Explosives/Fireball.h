#pragma once
// A barrel's fireball: when it is switched on it swells to `size` across, holds a moment and burns
// down to nothing, while a column of smoke rises from where it stood.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

class Fireball : public engine::Component {
  public:
    /// Diameter at its largest, world units.
    float size = 3.0f;
    float growDuration = 0.18f;
    float holdDuration = 0.12f;
    float fadeDuration = 0.45f;
    /// Game seconds the smoke stays.
    static constexpr float kSmokeLifetime = 3.0f;
    /// Copied once at the fireball's place when it starts (empty: no smoke).
    engine::Prefab smoke;

  protected:
    void OnEnable() override;

  private:
    engine::Routine Burn();
};
