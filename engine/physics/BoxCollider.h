#pragma once
// An oriented box: `size` in the object's local units, scaled by the object's world scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size) : _size(size) {}

    Vec3 size() const { return _size; }
    void SetSize(Vec3 value) {
        _size = value;
        MarkShapeChanged();
    }

    LocalShape localShape() const override;

  private:
    Vec3 _size{1.0f};
};

}  // namespace engine
