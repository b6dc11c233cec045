#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromViewProjection(const Mat4& viewProj) {
    // Rows of the matrix: a point is inside when -w <= x, y, z <= w in clip space, i.e. when
    // (row3 ± rowN) · p >= 0 for each axis N.
    const Mat4 t = glm::transpose(viewProj);
    Frustum f;
    f._planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& p : f._planes) {
        const float length = glm::length(Vec3(p));
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    const Vec3 centre = box.center(), extents = box.extents();
    for (const Vec4& p : _planes) {
        const Vec3 n(p);
        // The box's reach along the plane normal: how far its nearest corner can sit inside.
        const float reach = extents.x * std::abs(n.x) + extents.y * std::abs(n.y) + extents.z * std::abs(n.z);
        if (glm::dot(n, centre) + p.w + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::IntersectsSphere(Vec3 centre, float radius) const {
    for (const Vec4& p : _planes) {
        if (glm::dot(Vec3(p), centre) + p.w + radius < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
