/*
 * Passes each static query to the current scene's NavMeshWorld, looked up afresh on every call so
 * that no pointer is kept across a change of scene.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

namespace {
NavMeshWorld* CurrentWorld() {
    if (!Engine::HasCurrent() || !Engine::Current().HasScene()) return nullptr;
    return Engine::Current().scene().FindService<NavMeshWorld>();
}
}  // namespace

bool NavMesh::SamplePosition(Vec3 position, float maxDistance, NavMeshHit& hit) {
    // Cleared here as well, since without a world nothing else would reset the caller's old hit.
    hit = {};
    NavMeshWorld* world = CurrentWorld();
    return world && world->SamplePosition(position, maxDistance, hit);
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    path.Clear();
    NavMeshWorld* world = CurrentWorld();
    return world && world->CalculatePath(from, to, path);
}

}  // namespace engine
