#include "game/Damageable/Enemies/ZombieGait.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LodGroup.h"
#include "engine/render/LodGroupView.h"
#include "game/Damageable/Enemies/ZombieGaits.h"
#include "game/Damageable/Enemies/ZombieRig.h"

namespace {
// Per second: how fast the measured pace catches up, so one jerky navigation step does not stutter.
constexpr float kSmoothing = 8.0f;
}  // namespace

void ZombieGait::Start() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        _animator = engine::Ref<engine::Animator>(*animator);
        _walkSpeed = animator->GetParameterIndex(zombie_rig::kWalkSpeed);
    }
    if (auto* lod = gameObject().GetComponent<engine::LodGroup>()) _lod = engine::Ref<engine::LodGroup>(*lod);
    _last = transform().position();
    _lastStep = engine::Time::timeAsDouble();
    _started = true;
}

void ZombieGait::OnEnable() {
    gameObject().scene().Service<ZombieGaits>().Add(*this, _slot);
}

void ZombieGait::OnDisable() {
    gameObject().scene().Service<ZombieGaits>().Remove(_slot);
}

bool ZombieGait::Step(double now, const engine::LodGroupView* view) {
    engine::Animator* animator = _animator.Get();
    if (!_started || !animator) return true;
    const float dt = static_cast<float>(now - _lastStep);
    _lastStep = now;
    if (dt > 0.0f) {
        const engine::Vec3 at = transform().position();
        const engine::Vec2 moved(at.x - _last.x, at.z - _last.z);
        _last = at;
        const float speed = std::sqrt(moved.x * moved.x + moved.y * moved.y) / dt;
        const float target = std::clamp(chaseSpeed > 0.0f ? speed / chaseSpeed : 1.0f, kMinPace, kMaxPace);
        _pace += (target - _pace) * std::min(1.0f, kSmoothing * dt);
        animator->SetFloat(_walkSpeed, _pace);
    }
    const engine::LodGroup* lod = _lod.Get();
    const bool posed = !view || !lod || view->LevelOf(*lod, kPoseMargin) == 0;
    animator->SetPoseCulled(!posed);
    animator->Advance(dt);
    return posed;
}
