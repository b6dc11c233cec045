#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::BuildShape(const Mat4& localToWorld, WorldShape& out) const {
    detail::Placement p;
    detail::Decompose(localToWorld, center(), p);
    out.kind = ShapeKind::Box;
    out.center = p.origin;
    out.radius = 0.0f;
    out.halfSegment = Vec3(0.0f);
    for (int i = 0; i < 3; ++i) out.axes[i] = p.axes[i];
    out.halfExtents = glm::abs(_size) * 0.5f * p.scale;
}

}  // namespace engine
