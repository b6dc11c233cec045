/*
 * Rebuilds the helicopter's position every frame as the target's position plus two independent
 * offsets: the hover offset, reset on wave load and eased by camera-angle events, and the drift,
 * moved by an endless coroutine. Rotation is set only in PlaceAboveTarget, when a wave loads.
 * Start subscribes to the wave events, OnLoadWave to the current wave's camera-angle set, and
 * OnUnLoadWave and OnDestroy undo this.
 */
#include "game/Helicopter/HelicopterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/WaveManager/CameraAngleManager.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

namespace {
// Clamped so that a curve that overshoots cannot carry an offset beyond its start or target.
float Eased(engine::Ease curve, float t) {
    return std::clamp(engine::ApplyEase(curve, t), 0.0f, 1.0f);
}
}  // namespace

void HelicopterMover::Start() {
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->LoadWaveEvent.Add(this, &HelicopterMover::OnLoadWave);
        waves->UnLoadWaveEvent.Add(this, &HelicopterMover::OnUnLoadWave);
        _registered = true;
    }
    StartCoroutine(Drift());
}

void HelicopterMover::OnDestroy() {
    // Comes before the _registered test because the camera-angle subscription is tracked
    // separately, through _cameraAngleManager.
    OnUnLoadWave();
    if (!_registered) return;
    _registered = false;
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->LoadWaveEvent.Remove(this, &HelicopterMover::OnLoadWave);
        waves->UnLoadWaveEvent.Remove(this, &HelicopterMover::OnUnLoadWave);
    }
}

void HelicopterMover::Update() {
    if (engine::GameObject* target = followingTarget.Get()) {
        transform().SetPosition(target->transform().position() + _currentOffset + _randomizeOffset);
    }
}

void HelicopterMover::OnLoadWave() {
    _currentOffset = kHoverOffset;
    // Drops the previous set's subscription first, so two loads without an unload between them do
    // not leave ChangeOffset listening to the old set.
    OnUnLoadWave();
    if (WaveManager* waves = WaveManager::Instance()) {
        if (CameraAngleManager* angles = waves->CurrentCameraAngle()) {
            _cameraAngleManager = engine::Ref<CameraAngleManager>(*angles);
            angles->ChangeCameraOffsetEvent.Add(this, &HelicopterMover::ChangeOffset);
        }
    }
    PlaceAboveTarget();
}

void HelicopterMover::OnUnLoadWave() {
    if (CameraAngleManager* angles = _cameraAngleManager.Get()) {
        angles->ChangeCameraOffsetEvent.Remove(this, &HelicopterMover::ChangeOffset);
    }
    _cameraAngleManager.Reset();
}

void HelicopterMover::PlaceAboveTarget() {
    engine::GameObject* target = followingTarget.Get();
    if (!target) return;
    const engine::Vec3 targetPosition = target->transform().position();
    transform().SetPosition(targetPosition + _currentOffset + _randomizeOffset);
    engine::Vec3 direction = targetPosition - transform().position();
    const float length = glm::length(direction);
    // A near-zero distance gives a zero direction instead of a division by zero, and the rotation
    // below is then left alone.
    direction = length <= 0.00001f ? engine::Vec3(0.0f) : direction / length;
    // Looking (nearly) straight down, world up gives no heading of its own: the drift's few centimetres
    // would pick one at random, turning the view away from the road. The road's forward becomes the top
    // of the view instead; the new segment's start is that heading (the car only turns onto it on its
    // next move).
    engine::Vec3 forward = target->transform().forward();
    if (WaveManager* waves = WaveManager::Instance()) {
        if (PathData* path = waves->CurrentPath()) {
            if (engine::GameObject* pointer = path->progressPointer.Get())
                forward = pointer->transform().forward();
        }
    }
    constexpr float kSteep = 0.7f;  // below ~45 degrees down the world's up still reads as a heading
    // Straight above, at (0, 15, 0), direction.y is -1 and the road's forward is used; from (0, 5,
    // -10) it is about -0.45 and world up serves.
    const bool alongUp = std::abs(direction.y) > kSteep;
    if (glm::length(direction) > 0.0f) {
        transform().SetRotation(engine::LookRotation(direction, alongUp ? forward : engine::kUp));
    }
    // The camera snaps only after the new position and rotation are in place, as it takes its view
    // from them.
    if (engine::FollowCamera* camera = vCam.Get()) {
        camera->target.Reset();
        camera->target = engine::Ref<engine::GameObject>(gameObject());
        camera->ForcePosition();
    }
}

void HelicopterMover::ChangeOffset(engine::Vec3 offsetData) {
    StartCoroutine(EaseOffset(offsetData));
}

engine::Routine HelicopterMover::EaseOffset(engine::Vec3 target) {
    const engine::Vec3 start = _currentOffset;
    float t = 0.0f;
    while (t < kOffsetChangeSeconds) {
        co_await engine::WaitForEndOfFrame();
        // Clamping makes the last step exactly 1, so the offset ends on the target. With
        // InOutQuad, 0.5 s of 2 s gives 0.125: a height going from 15 to 11 is then 14.5.
        t = std::clamp(t + engine::Time::deltaTime(), 0.0f, kOffsetChangeSeconds);
        _currentOffset = start + (target - start) * Eased(noiseApllyCurve, t / kOffsetChangeSeconds);
    }
}

engine::Routine HelicopterMover::Drift() {
    while (true) {
        // Each leg starts where the last one ended, so the drift has no jumps. As t restarts at 0,
        // every pass waits at least one frame, which keeps this endless loop from blocking.
        const engine::Vec3 start = _randomizeOffset;
        engine::RandomStream& random = engine::Random::Sim();
        const engine::Vec3 target(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                  random.Range(-1.0f, 1.0f));
        float t = 0.0f;
        while (t < kDriftSeconds) {
            co_await engine::WaitForEndOfFrame();
            t = std::clamp(t + engine::Time::deltaTime(), 0.0f, kDriftSeconds);
            _randomizeOffset = start + (target - start) * Eased(noiseApllyCurve, t / kDriftSeconds);
        }
    }
}
