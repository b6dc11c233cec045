#include "game/Damageable/Enemies/LevelNavigation.h"

#include "engine/core/MathTypes.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/ChapterData/LevelDefinition.h"

engine::NavBuildInput LevelNavBuildInput(const LevelDefinition& level) {
    engine::NavBuildInput input;
    const LevelBox& ground = level.ground;
    // The ground is a box centred on its centre; zombies walk on its top face.
    const engine::Vec3 top = ground.center + engine::Vec3(0.0f, ground.size.y * 0.5f, 0.0f);
    const engine::Quat turn = engine::Euler(0.0f, ground.yaw, 0.0f);
    const float hx = ground.size.x * 0.5f;
    const float hz = ground.size.z * 0.5f;
    for (const engine::Vec3& corner : {engine::Vec3(-hx, 0.0f, -hz), engine::Vec3(hx, 0.0f, -hz),
                                       engine::Vec3(hx, 0.0f, hz), engine::Vec3(-hx, 0.0f, hz)}) {
        input.vertices.push_back(top + turn * corner);
    }
    input.indices = {0, 2, 1, 0, 3, 2};
    for (const BuildingDefinition& building : level.buildings) {
        input.obstacles.push_back(engine::NavObstacle::Box(building.volume.center,
                                                           building.volume.size * 0.5f, building.volume.yaw));
    }
    return input;
}

engine::Result<void> BakeLevelNavMesh(engine::Scene& scene, const LevelDefinition& level) {
    auto baked = scene.Service<engine::NavMeshWorld>().Build(LevelNavBuildInput(level));
    if (!baked) return engine::Fail("the level's navigation mesh: " + baked.error());
    return {};
}
