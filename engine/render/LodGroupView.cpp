#include "engine/render/LodGroupView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"

namespace engine {

LodGroupView::LodGroupView(const Camera& camera)
    : _frustum(Frustum::FromViewProjection(camera.projectionMatrix() * camera.worldToCameraMatrix())),
      _position(camera.transform().position()),
      _forward(camera.transform().forward()),
      _heightAtUnitDepth(1.0f / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f))) {}

int LodGroupView::LevelOf(const LodGroup& group, float grow) const {
    return LevelAt(group, group.transform().localToWorldMatrix(), grow);
}

int LodGroupView::LevelAt(const LodGroup& group, const Mat4& m, float grow) const {
    const Vec3 centre = Vec3(m * Vec4(group.localCentre, 1.0f));
    // The longest axis, by one root: a horde asks this of every figure every frame.
    const float scale =
        std::sqrt(std::max({glm::length2(Vec3(m[0])), glm::length2(Vec3(m[1])), glm::length2(Vec3(m[2]))}));
    const float size = group.size * scale * grow;
    if (!_frustum.IntersectsSphere(centre, 0.5f * size * std::max(group.reach, 1.0f)))
        return LodGroup::kHidden;
    const float depth = glm::dot(centre - _position, _forward);
    // Closer than its own size: as large as it gets.
    const float screenHeight = depth > size ? size * _heightAtUnitDepth / depth : 1.0f;
    return group.LevelFor(screenHeight);
}

}  // namespace engine
