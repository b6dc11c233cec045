/*
 * Start hooks the zombie's events and takes its target if it already has one; otherwise
 * OnLoadTarget supplies it later. Until FollowingTarget is set, Update returns early, so speed
 * does not build up during the wait. Death and the run's end both clear _canMove, which nothing
 * here sets again, so the mover stays where it stopped.
 */
#include "game/Damageable/Enemies/EnemyMoverSimple.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"
#include "game/Damageable/Enemies/EnemyMovers.h"

namespace {
constexpr float kFacingEpsilon = 1e-5f;
}

void EnemyMoverSimple::Start() {
    _movers = &gameObject().scene().Service<EnemyMovers>();
    Enemy* owner = enemy.Get();
    assert(owner && "EnemyMoverSimple: set `enemy` to the zombie's Enemy component");
    EnemyAnimator* animator = anim.Get();
    if (!animationRanges.empty() && animator) {
        const int pick = engine::Random::Sim().Range(0, static_cast<int>(animationRanges.size()));
        animator->SetFloat("WalkAnimation", animationRanges[static_cast<size_t>(pick)]);
    }
    owner->DiedEvent.Add(this, &EnemyMoverSimple::OnDamageableDestroyed);
    _currentSpeed = baseSpeed;
    if (animator) animator->SetBool("Moving", false);
    if (IDamageable* target = owner->Target.Get()) {
        FollowingTarget = engine::Ref<engine::GameObject>(target->SceneObject());
        if (animator) animator->SetBool("Moving", true);
    } else {
        owner->LoadTargetEvent.Add(this, &EnemyMoverSimple::OnLoadTarget);
    }
}

void EnemyMoverSimple::OnLoadTarget(IDamageable* target) {
    if (target) FollowingTarget = engine::Ref<engine::GameObject>(target->SceneObject());
    if (EnemyAnimator* animator = anim.Get()) animator->SetBool("Moving", true);
    // One target is enough: after this, later load events no longer replace FollowingTarget.
    if (Enemy* owner = enemy.Get()) owner->LoadTargetEvent.Remove(this, &EnemyMoverSimple::OnLoadTarget);
}

void EnemyMoverSimple::OnDamageableDestroyed(IDamageable*) {
    _canMove = false;
}

void EnemyMoverSimple::Update() {
    engine::GameObject* target = FollowingTarget.Get();
    if (!target || !_canMove) return;
    if (_movers->RunFinished()) {  // the run has ended: it stands where it is
        _canMove = false;
        if (EnemyAnimator* animator = anim.Get()) animator->SetBool("Moving", false);
        return;
    }
    // With baseSpeed 2 and speedOverTime 0.5 the cap of 5 is reached after 6 seconds; a negative
    // speedOverTime holds the speed at 2.
    const float dt = engine::Time::deltaTime();
    // With baseSpeed above the cap the bounds cross; the cap wins.
    _currentSpeed = std::min(std::max(_currentSpeed + dt * speedOverTime, baseSpeed), kMaxSpeed);

    const engine::Vec3 from = transform().position();
    const engine::Vec3 to = target->transform().position();
    const engine::Vec3 delta = to - from;
    const float distance = glm::length(delta);
    const float step = dt * _currentSpeed;
    // A step that would reach or pass the target lands exactly on it, which prevents overshooting
    // and, at distance 0, a division by zero. At speed 5 and a frame of 0.02 s the step is 0.1, so
    // a target 0.08 away is reached now.
    transform().SetPosition(distance <= step || distance <= 0.0f ? to : from + delta / distance * step);

    if (engine::GameObject* model = graphics.Get()) {
        engine::Vec3 facing = to - model->transform().position();
        facing.y = 0.0f;
        // With the model directly above or below the target nothing is left to normalize, so it
        // keeps its last facing.
        if (glm::length(facing) > kFacingEpsilon) model->transform().SetForward(glm::normalize(facing));
    }
}
