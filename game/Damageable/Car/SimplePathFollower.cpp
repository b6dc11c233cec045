/*
 * Holds this object on the progress pointer of the loaded segment. LoadPathEvent stores the
 * segment and places the object at the path's start, Update then copies the pointer's position and
 * rotation, and UnLoadWaveEvent drops the segment, after which the object stays where it last was.
 */
#include "game/Damageable/Car/SimplePathFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/path/PathCreator.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

PathData* SimplePathFollower::pathData() const {
    return _pathData.Get();
}

void SimplePathFollower::Awake() {
    // Keeps the world pose while leaving the parent, so detaching causes no jump.
    transform().SetParent(nullptr, true);
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->LoadPathEvent.Add(this, &SimplePathFollower::OnLoadPath);
        waves->UnLoadWaveEvent.Add(this, &SimplePathFollower::OnUnLoadWave);
    } else {
        engine::Log::Warn("SimplePathFollower '{}': no WaveManager in the scene", gameObject().name());
    }
}

void SimplePathFollower::OnDestroy() {
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->LoadPathEvent.Remove(this, &SimplePathFollower::OnLoadPath);
        waves->UnLoadWaveEvent.Remove(this, &SimplePathFollower::OnUnLoadWave);
    }
}

void SimplePathFollower::OnLoadPath(PathData* path) {
    _pathData = engine::Ref<PathData>(path);
    engine::PathCreator* creator = path ? path->pathCreator.Get() : nullptr;
    // The segment is already stored, so Update can follow its pointer even when there is no path
    // to start from.
    if (!creator || !creator->HasPath()) return;
    transform().SetPositionAndRotation(creator->GetPointAtTime(0.0f, engine::EndOfPathInstruction::Loop),
                                       creator->GetRotationAtTime(0.0f, engine::EndOfPathInstruction::Loop));
}

void SimplePathFollower::OnUnLoadWave() {
    _pathData.Reset();
}

void SimplePathFollower::Update() {
    PathData* path = _pathData.Get();
    engine::GameObject* pointer = path ? path->progressPointer.Get() : nullptr;
    if (!pointer) return;
    transform().SetPositionAndRotation(pointer->transform().position(), pointer->transform().rotation());
}
