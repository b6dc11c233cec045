/*
 * Describes the capsule in local space, with the radius in x and the total height in y.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

LocalShape CapsuleCollider::localShape() const {
    return {ShapeKind::Capsule, static_cast<uint8_t>(_direction), center(), Vec3(_radius, _height, 0.0f)};
}

}  // namespace engine
