#pragma once
// The joystick's test driver: moves its object along the last drag's direction × power × Speed, in its
// own axes; a touch beginning or ending stops it.
#include "engine/core/Core.h"
#include "game/Fernwick/InputManager/InputProvider.h"

namespace Fernwick {

class TestRide : public engine::Component {
  public:
    float Speed = 5.0f;
    InputProvider* inputProvider = nullptr;
    engine::Vec3 MovementDirection{0.0f};

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnTouch(bool) { MovementDirection = engine::Vec3(0.0f); }
    void OnDrag(engine::Vec3 direction, float power) { MovementDirection = direction * power; }

    bool _registered = false;
};

}  // namespace Fernwick
