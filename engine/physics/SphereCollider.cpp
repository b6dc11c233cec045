/*
 * Gives the sphere in object space, radius in size.x, no scale applied.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

LocalShape SphereCollider::localShape() const {
    return {ShapeKind::Sphere, 1, center(), Vec3(_radius, 0.0f, 0.0f)};
}

}  // namespace engine
