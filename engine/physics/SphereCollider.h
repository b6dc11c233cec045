#pragma once
// A sphere; under a non-uniform scale its radius follows the largest scale axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : _radius(radius) {}

    float radius() const { return _radius; }
    void SetRadius(float value) {
        _radius = value;
        MarkShapeChanged();
    }

    LocalShape localShape() const override;

  private:
    float _radius = 0.5f;
};

}  // namespace engine
