#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::BuildShape(const Mat4& localToWorld, WorldShape& out) const {
    detail::Placement p;
    detail::Decompose(localToWorld, center(), p);
    const int along = static_cast<int>(_direction);
    const float across = std::max(p.scale[(along + 1) % 3], p.scale[(along + 2) % 3]);
    out.kind = ShapeKind::Capsule;
    out.capsuleAxis = static_cast<uint8_t>(along);
    out.center = p.origin;
    out.radius = std::abs(_radius) * across;
    const float halfLine = std::max(0.0f, std::abs(_height) * p.scale[along] * 0.5f - out.radius);
    out.halfSegment = p.axes[along] * halfLine;
    for (int i = 0; i < 3; ++i) out.axes[i] = p.axes[i];
}

}  // namespace engine
