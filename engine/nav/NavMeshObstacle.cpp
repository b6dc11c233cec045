#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

NavObstacle NavMeshObstacle::WorldBox() const {
    const Transform& node = transform();
    const Vec3 forward = node.rotation() * kForward;
    // Only the turn about +Y reaches the mesh; a tilted box is cut as its upright footprint.
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    return NavObstacle::Box(node.TransformPoint(_center), 0.5f * _size * glm::abs(node.lossyScale()), yaw);
}

void NavMeshObstacle::OnEnable() {
    _world = &gameObject().scene().Service<NavMeshWorld>();
    _id = _world->AddObstacle(WorldBox());
}

void NavMeshObstacle::OnDisable() {
    if (_world && _id) _world->RemoveObstacle(_id);
    _id = NavObstacleId{};
}

}  // namespace engine
