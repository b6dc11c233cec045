#pragma once
// The toolkit's virtual joystick: a touch that begins off the UI sets a centre, dragging away from it
// gives a direction on the ground plane (screen right = world +X, screen up = world +Z) and a power.
// Beyond the maximum radius the centre can trail the finger (free move).
#include "engine/core/Core.h"

namespace Fernwick {

class InputManager : public engine::Component {
  public:
    /// Fractions of the shorter screen side.
    float _dragMin = 0.02f;
    float _dragMax = 0.12f;
    bool _freeMove = false;
    bool _distanceSensitive = true;
    float _handleFollowSpeed = 10.0f;

    /// true when a touch begins, false when it ends.
    engine::Event<bool> OnTouchEvent;
    /// (world direction, power 0..1) every frame of a drag.
    engine::Event<engine::Vec3, float> OnDragEvent;

    engine::Vec3 CenterPos{0.0f};
    engine::Vec3 HandlePos{0.0f};
    bool IsDragging = false;

    float maxDragRadius() const { return _maxDragRadius; }
    float minDragRadius() const { return _minDragRadius; }
    engine::Vec3 worldDirection() const { return _worldDirection; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    float _maxDragRadius = 0.0f;
    float _minDragRadius = 0.0f;
    engine::Vec3 _worldDirection{0.0f};
    bool _isTouching = false;
};

}  // namespace Fernwick
