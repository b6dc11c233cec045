#pragma once
// A developer's way to lose a run on purpose (to reach what only a defeat opens, such as the talent
// tree and its tutorial): the car never holds more than kHealth, so the first bite ends the run, and
// where the weapons are strong enough that no zombie ever reaches it, it breaks down after
// kSecondsToLast of game time.
#include "engine/core/Core.h"

class FragileCar : public engine::Component {
  public:
    static constexpr float kHealth = 1.0f;
    static constexpr float kSecondsToLast = 20.0f;

  protected:
    // Every frame, as level-ups and regeneration would raise it again.
    void Update() override;

  private:
    float _age = 0.0f;
};
