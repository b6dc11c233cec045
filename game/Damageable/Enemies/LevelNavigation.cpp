#include "game/Damageable/Enemies/LevelNavigation.h"

#include <algorithm>
#include <cmath>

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
    float widest = 0.0f;
    for (const BuildingDefinition& building : level.buildings) {
        input.obstacles.push_back(engine::NavObstacle::Box(building.volume.center,
                                                           building.volume.size * 0.5f, building.volume.yaw));
        const float yaw = glm::radians(building.volume.yaw);
        const float c = std::abs(std::cos(yaw)), s = std::abs(std::sin(yaw));
        const engine::Vec3 size = building.volume.size;
        widest = std::max({widest, size.x * c + size.z * s, size.x * s + size.z * c});
    }
    // Every building fits in one tile (grown by the agent radius, plus a cell either side), so it never
    // touches more tiles than the tile cache keeps it in: a tile rebuilt when a barricade comes or goes
    // would otherwise drop the building from its part of the ground.
    engine::NavBuildSettings& s = input.settings;
    const int fit = static_cast<int>(std::ceil((widest + 2.0f * s.agentRadius) / s.cellSize)) + 2;
    s.tileSizeCells = std::max(s.tileSizeCells, fit);
    return input;
}

engine::Result<void> BakeLevelNavMesh(engine::Scene& scene, const LevelDefinition& level) {
    auto baked = scene.Service<engine::NavMeshWorld>().Build(LevelNavBuildInput(level));
    if (!baked) return engine::Fail("the level's navigation mesh: " + baked.error());
    return {};
}
