/*
 * Awake takes the path segment that is current or, when there is none, waits for a single load
 * event. The segment is chosen once: after that, LateUpdate only copies the pose of its progress
 * pointer.
 */
#include "game/Damageable/Enemies/EnemySpawnMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

void EnemySpawnMovement::Awake() {
    WaveManager* waves = WaveManager::Instance();
    if (!waves) return;
    if (PathData* current = waves->CurrentPath()) {
        _path = engine::Ref<PathData>(current);
        // Placed at once, so the object is already on the path before its first LateUpdate.
        Follow();
    } else {
        waves->LoadPathEvent.Add(this, &EnemySpawnMovement::OnLoadPath);
        _listening = true;
    }
}

void EnemySpawnMovement::OnDestroy() {
    // A handler is left to remove only if no segment ever arrived.
    if (!_listening) return;
    if (WaveManager* waves = WaveManager::Instance())
        waves->LoadPathEvent.Remove(this, &EnemySpawnMovement::OnLoadPath);
}

void EnemySpawnMovement::OnLoadPath(PathData* path) {
    if (WaveManager* waves = WaveManager::Instance())
        waves->LoadPathEvent.Remove(this, &EnemySpawnMovement::OnLoadPath);
    _listening = false;
    _path = engine::Ref<PathData>(path);
    Follow();
}

void EnemySpawnMovement::LateUpdate() {
    Follow();
}

void EnemySpawnMovement::Follow() {
    PathData* path = _path.Get();
    // Without a segment or pointer the object keeps its last pose.
    if (!path) return;
    engine::GameObject* pointer = path->progressPointer.Get();
    if (!pointer) return;
    transform().SetPositionAndRotation(pointer->transform().position(), pointer->transform().rotation());
}
