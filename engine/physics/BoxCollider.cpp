/*
 * Describes the box in local space, passing its centre and size unscaled.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

LocalShape BoxCollider::localShape() const {
    return {ShapeKind::Box, 1, center(), _size};
}

}  // namespace engine
