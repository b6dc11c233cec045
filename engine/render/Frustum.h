#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix, so the renderer
// can drop whatever lies wholly outside before it spends vertex work on it. The tests are
// conservative: a box or sphere touching the volume counts as inside.
#include <array>

#include "engine/core/MathTypes.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Frustum {
  public:
    /// The volume that `viewProj` maps into GL clip space (-w..w on every axis).
    static Frustum FromViewProjection(const Mat4& viewProj);

    /// False only when the box lies wholly on the outer side of one plane.
    bool Intersects(const Bounds& box) const;
    bool IntersectsSphere(Vec3 centre, float radius) const;

  private:
    // Each plane as (normal, distance) with the inside where dot(normal, p) + distance >= 0; the
    // normals are unit length so the sphere test can use the radius as is.
    std::array<Vec4, 6> _planes{};
};

}  // namespace engine
