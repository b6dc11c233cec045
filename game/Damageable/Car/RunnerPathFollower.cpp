/*
 * Ties the vehicle to the wave through events and two per-frame steps. A path load stores the
 * segment, puts the vehicle at its start and restarts Follow, which copies the progress pointer
 * plus the sideways shift at each frame's end. Update eases that shift toward DeltaX and turns the
 * body toward CurrentAngle. Unloading the wave ends the following, but Update keeps easing.
 */
#include "game/Damageable/Car/RunnerPathFollower.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/path/PathCreator.h"
#include "game/Damageable/Car/RunnerAnimator.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

namespace {
// Normalised linear interpolation the short way round.
engine::Quat Nlerp(engine::Quat from, engine::Quat to, float t) {
    // A quaternion and its negative are the same rotation, so a negative dot product only means
    // the blend would take the longer arc.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}
}  // namespace

PathData* RunnerPathFollower::pathData() const {
    return _pathData.Get();
}

void RunnerPathFollower::Awake() {
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->LoadPathEvent.Add(this, &RunnerPathFollower::OnLoadPath);
        waves->UnLoadWaveEvent.Add(this, &RunnerPathFollower::OnUnLoadWave);
    } else {
        engine::Log::Warn("RunnerPathFollower '{}': no WaveManager in the scene", gameObject().name());
    }
    if (RunnerAnimator* anim = animator.Get()) anim->SetBool("Walking", true);
}

void RunnerPathFollower::OnDestroy() {
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->LoadPathEvent.Remove(this, &RunnerPathFollower::OnLoadPath);
        waves->UnLoadWaveEvent.Remove(this, &RunnerPathFollower::OnUnLoadWave);
    }
}

void RunnerPathFollower::OnLoadPath(PathData* path) {
    _pathData = engine::Ref<PathData>(path);
    // Stopping the earlier loop keeps a single Follow running when segments load one after another
    // without an unload.
    if (_following) StopCoroutine(_following);
    _following = StartCoroutine(Follow());
    engine::PathCreator* creator = path ? path->pathCreator.Get() : nullptr;
    // Without a usable path the vehicle stays put, while Follow still takes over if the segment
    // has a pointer.
    if (!creator || !creator->HasPath()) return;
    if (engine::NavMeshAgent* nav = agent.Get())
        nav->Warp(creator->GetPointAtTime(0.0f, engine::EndOfPathInstruction::Loop));
    transform().SetPositionAndRotation(creator->GetPointAtTime(0.0f, engine::EndOfPathInstruction::Loop),
                                       creator->GetRotationAtTime(0.0f, engine::EndOfPathInstruction::Loop));
}

void RunnerPathFollower::OnUnLoadWave() {
    if (_following) StopCoroutine(_following);
    _following = {};
    _pathData.Reset();
}

engine::Routine RunnerPathFollower::Follow() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        PathData* path = _pathData.Get();
        engine::GameObject* pointer = path ? path->progressPointer.Get() : nullptr;
        if (!pointer) continue;
        const engine::Vec3 offset = transform().rotation() * engine::Vec3(_currentDeltaX, 0.0f, 0.0f);
        transform().SetPositionAndRotation(pointer->transform().position() + offset,
                                           pointer->transform().rotation());
    }
}

void RunnerPathFollower::Update() {
    const float dt = engine::Time::deltaTime();
    // Closes a share of the remaining gap: at dt 0.1 the share is 0.07, so an offset of 0 with
    // DeltaX 1 becomes 0.07. The clamp stops a long frame from overshooting.
    _currentDeltaX += (DeltaX - _currentDeltaX) * std::clamp(dt * kOffsetFollowRate, 0.0f, 1.0f);
    engine::GameObject* body = graphics.Get();
    if (!body) return;
    const engine::Quat target = transform().rotation() * engine::AngleAxis(CurrentAngle, engine::kUp);
    // With kBodyTurnRate 10, a frame of 0.1 s or longer reaches the target yaw at once.
    body->transform().SetRotation(
        Nlerp(body->transform().rotation(), target, std::clamp(dt * kBodyTurnRate, 0.0f, 1.0f)));
}
