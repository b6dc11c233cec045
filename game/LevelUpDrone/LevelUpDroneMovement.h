#pragma once
// Keeps the drone at a fixed offset from the vehicle, turned with it: each frame it closes the fraction
// clamp01(frame time × speed) of the remaining gap, while the vehicle exists and the drone is active.
// The weapons' attack areas turn with the vehicle, so an offset held in the world's axes would leave
// them as soon as the path turns.
#include "engine/core/Core.h"

class LevelUpDrone;

class LevelUpDroneMovement : public engine::Component {
  public:
    engine::Ref<LevelUpDrone> drone;
    /// In the vehicle's frame (x right, y up, z ahead).
    engine::Vec3 followOffset{0.0f};
    float speed = 10.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::GameObject> _followTarget;
    bool _canMove = true;
};
