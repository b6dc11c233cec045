#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::BuildShape(const Mat4& localToWorld, WorldShape& out) const {
    detail::Placement p;
    detail::Decompose(localToWorld, center(), p);
    out.kind = ShapeKind::Sphere;
    out.center = p.origin;
    out.radius = std::abs(_radius) * std::max({p.scale.x, p.scale.y, p.scale.z});
    out.halfSegment = Vec3(0.0f);
    for (int i = 0; i < 3; ++i) out.axes[i] = p.axes[i];
}

}  // namespace engine
