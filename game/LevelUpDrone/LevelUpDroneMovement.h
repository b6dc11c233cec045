#pragma once
// Keeps the drone at a fixed offset from the vehicle: each frame it closes the fraction
// clamp01(frame time × speed) of the remaining gap, while the vehicle exists and the drone is active.
#include "engine/core/Core.h"

class LevelUpDrone;

class LevelUpDroneMovement : public engine::Component {
  public:
    engine::Ref<LevelUpDrone> drone;
    engine::Vec3 followOffset{0.0f};
    float speed = 10.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::GameObject> _followTarget;
    bool _canMove = true;
};
