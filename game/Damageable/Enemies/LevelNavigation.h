#pragma once
// The walkable surface zombies chase on: the level's ground minus every building footprint, baked into
// the scene's NavMeshWorld. Call it once the level is built and before the first zombie is copied.
#include "engine/core/Result.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavTypes.h"

struct LevelDefinition;

/// The bake input for `level`: its ground's top face as two triangles, one box obstacle per building.
engine::NavBuildInput LevelNavBuildInput(const LevelDefinition& level);
/// Bakes LevelNavBuildInput(level) into scene.Service<NavMeshWorld>(); the error names what was wrong.
engine::Result<void> BakeLevelNavMesh(engine::Scene& scene, const LevelDefinition& level);
