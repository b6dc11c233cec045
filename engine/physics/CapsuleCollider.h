#pragma once
// A capsule: total `height` (end to end, caps included) along a local axis, `radius` around it. Under
// scale the height follows the axis' scale and the radius the larger of the other two.
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleAxis : uint8_t { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y)
        : _radius(radius), _height(height), _direction(axis) {}

    float radius() const { return _radius; }
    void SetRadius(float value) {
        _radius = value;
        MarkShapeChanged();
    }
    float height() const { return _height; }
    void SetHeight(float value) {
        _height = value;
        MarkShapeChanged();
    }
    CapsuleAxis direction() const { return _direction; }
    void SetDirection(CapsuleAxis value) {
        _direction = value;
        MarkShapeChanged();
    }

    LocalShape localShape() const override;

  private:
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleAxis _direction = CapsuleAxis::Y;
};

}  // namespace engine
