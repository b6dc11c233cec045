/*
 * Moves and turns its object in LateUpdate towards a pose worked out in the target's frame.
 * DesiredPose gives the goal, LateUpdate eases there with a spring whose speed is carried between
 * frames in _velocity, and ForcePosition jumps there.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

bool FollowCamera::DesiredPose(Vec3& position, Quat& rotation) const {
    GameObject* t = target.Get();
    if (!t) return false;
    const Transform& tt = t->transform();
    position = tt.position() + tt.rotation() * offset;
    if (lookAtTarget) {
        const Vec3 look = tt.position() + tt.rotation() * lookOffset;
        rotation = LookRotation(look - position, kUp);
    } else {
        rotation = transform().rotation();
    }
    return true;
}

void FollowCamera::ForcePosition() {
    Vec3 p;
    Quat q;
    if (!DesiredPose(p, q)) return;
    // Speed left from before the jump would push the rig off its new spot.
    _velocity = Vec3(0.0f);
    transform().SetPositionAndRotation(p, q);
}

void FollowCamera::LateUpdate() {
    Vec3 p;
    Quat q;
    if (!DesiredPose(p, q)) return;
    const float dt = Time::unscaledDeltaTime();
    Transform& self = transform();
    if (positionSmoothTime <= 0.0f || dt <= 0.0f) {
        self.SetPosition(p);
    } else {
        // Critically damped spring: no overshoot, frame-rate independent.
        const float omega = 2.0f / positionSmoothTime;
        const float x = omega * dt;
        // Approximates exp(-x) without calling it: smooth time 0.15 at 1/60 s gives x = 0.222 and
        // decay = 0.801.
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const Vec3 change = self.position() - p;
        const Vec3 temp = (_velocity + omega * change) * dt;
        _velocity = (_velocity - omega * temp) * decay;
        self.SetPosition(p + (change + temp) * decay);
    }
    if (lookAtTarget) {
        // Aim from where the rig is now, not where it is heading, so the target stays centred.
        const Transform& tt = target->transform();
        const Vec3 toLook = tt.position() + tt.rotation() * lookOffset - self.position();
        // On the look point itself there is no direction, so q keeps the rotation from
        // DesiredPose.
        if (glm::length2(toLook) > 0.0f) q = LookRotation(toLook, kUp);
        // At 0.1 s smoothing and a 1/60 s frame, k is about 0.154 of the remaining turn.
        const float k = rotationSmoothTime <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / rotationSmoothTime);
        self.SetRotation(glm::slerp(self.rotation(), q, k));
    }
}

}  // namespace engine
