#include "game/Damageable/Enemies/ZombieGait.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Damageable/Enemies/ZombieRig.h"

namespace {
// Per second: how fast the measured pace catches up, so one jerky navigation step does not stutter.
constexpr float kSmoothing = 8.0f;
}  // namespace

void ZombieGait::Start() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        _animator = engine::Ref<engine::Animator>(*animator);
    _last = transform().position();
}

void ZombieGait::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Animator* animator = _animator.Get();
    if (dt <= 0.0f || !animator) return;
    const engine::Vec3 now = transform().position();
    const engine::Vec2 moved(now.x - _last.x, now.z - _last.z);
    _last = now;
    const float speed = std::sqrt(moved.x * moved.x + moved.y * moved.y) / dt;
    const float target = std::clamp(chaseSpeed > 0.0f ? speed / chaseSpeed : 1.0f, kMinPace, kMaxPace);
    _pace += (target - _pace) * std::min(1.0f, kSmoothing * dt);
    animator->SetFloat(zombie_rig::kWalkSpeed, _pace);
}
