/*
 * Casts a ray from the main camera through a screen pixel to find the world point there, which
 * PlaceReticle uses to seat the reticle.
 */
#include "game/_UI/TouchControl/TouchInput.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

bool HitUnderScreenPoint(engine::Scene& scene, engine::Vec3 screenPoint, float maxDistance, uint32_t layers,
                         engine::Vec3& point) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    // Bodies and walls, not the weapons' attack areas or other trigger volumes.
    if (!scene.Service<engine::PhysicsWorld>().Raycast(ray.origin, ray.direction, hit, maxDistance, layers,
                                                       engine::TriggerQuery::Ignore)) {
        return false;
    }
    // Written only on a hit, so on false the caller's point keeps its old value.
    point = hit.point;
    return true;
}
