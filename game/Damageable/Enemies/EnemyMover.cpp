#include "game/Damageable/Enemies/EnemyMover.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"
#include "game/Damageable/Enemies/EnemyMovers.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

namespace {
// Trailing: how long before closing in, and the rare draw that skips the trailing (2 in 101).
constexpr int kTrailMinSeconds = 10;
constexpr int kTrailMaxSeconds = 14;
constexpr int kSkipDrawMax = 100;
constexpr int kSkipAbove = 98;
// Offset drift: a new follow distance and side offset every blend + hold.
constexpr int kHoldMinSeconds = 3;
constexpr int kHoldMaxSeconds = 5;
constexpr int kFollowDistanceMin = 4;
constexpr int kFollowDistanceMax = 6;
constexpr float kDriftBlendSeconds = 3.0f;
constexpr float kSideOffsetScale = 2.0f;
// Wandering around the spawn point before a target exists.
constexpr float kWanderSpeed = 1.0f;
constexpr float kWanderRadius = 3.0f;
constexpr float kWanderSearchDistance = 10.0f;
constexpr float kWanderRestSeconds = 3.0f;
// The horde crowds round the vehicle's body, about its half width, instead of walking into it.
constexpr float kTargetBodyRadius = 1.3f;
}  // namespace

bool EnemyMover::SamplePosition(engine::Vec3 position, float maxDistance, engine::Vec3& found) const {
    const engine::NavMeshWorld* nav = gameObject().scene().FindService<engine::NavMeshWorld>();
    if (!nav || !nav->IsBuilt()) return false;
    engine::NavMeshHit hit;
    if (!nav->SamplePosition(position, maxDistance, hit)) return false;
    found = hit.position;
    return true;
}

void EnemyMover::Start() {
    _movers = &gameObject().scene().Service<EnemyMovers>();
    Enemy* owner = enemy.Get();
    assert(owner && "EnemyMover: set `enemy` to the zombie's Enemy component");
    owner->CanAttack = false;
    EnemyAnimator* animator = anim.Get();
    if (!animationRanges.empty() && animator) {
        const int pick = engine::Random::Sim().Range(0, static_cast<int>(animationRanges.size()));
        animator->SetFloat("WalkAnimation", animationRanges[static_cast<size_t>(pick)]);
    }
    engine::NavMeshAgent* walker = agent.Get();
    engine::Vec3 placed;
    if (walker && SamplePosition(transform().position(), kPlaceSearchDistance, placed)) walker->Warp(placed);

    owner->TakeDamageEvent.Add(this, &EnemyMover::OnTakeDamage);
    _startPosition = transform().position();
    if (walker) walker->SetSpeed(speed);
    if (owner->Target) {
        Follow(owner->Target.Get());
    } else {
        owner->LoadTargetEvent.Add(this, &EnemyMover::OnLoadTarget);
        _wanderRoutine = StartCoroutine(Wander());
    }
    owner->DiedEvent.Add(this, &EnemyMover::OnZombieDestroyed);
}

void EnemyMover::OnLoadTarget(IDamageable* target) {
    StopCoroutine(_wanderRoutine);
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetSpeed(speed);
    Follow(target);
    if (Enemy* owner = enemy.Get()) owner->LoadTargetEvent.Remove(this, &EnemyMover::OnLoadTarget);
}

void EnemyMover::Follow(IDamageable* target) {
    if (EnemyAnimator* animator = anim.Get()) animator->SetBool("Moving", true);
    if (target) {
        _followingTarget = engine::Ref<engine::GameObject>(target->SceneObject());
        if (engine::NavMeshWorld* nav = gameObject().scene().FindService<engine::NavMeshWorld>())
            nav->SetHordeGoal(&target->SceneObject(), kTargetBodyRadius);
    }
    if (WaveManager* waves = WaveManager::Instance()) {
        _pathData = engine::Ref<PathData>(waves->CurrentPath());
    }
    // The draws in their fixed order: the drift's hold and first target, then the trail's length and skip.
    engine::RandomStream& random = engine::Random::Sim();
    _hold = static_cast<float>(random.RangeInclusive(kHoldMinSeconds, kHoldMaxSeconds));
    StartDrift();
    _trailDuration = static_cast<float>(random.RangeInclusive(kTrailMinSeconds, kTrailMaxSeconds));
    _skipTrail = random.RangeInclusive(0, kSkipDrawMax) > kSkipAbove;
    _trailTimer = 0.0f;
    _trailing = true;
    _followed = true;
    // The first frame of both counts at once, as the frame that started them.
    const float now = engine::Time::deltaTime();
    Drift(now);
    Trail(now);
    ChaseAtOffset();
}

void EnemyMover::StartDrift() {
    engine::RandomStream& random = engine::Random::Sim();
    _startDistance = _followDistance;
    _startOffset = _followOffset;
    _targetDistance = static_cast<float>(random.RangeInclusive(kFollowDistanceMin, kFollowDistanceMax));
    const engine::Vec3 side = random.InsideUnitSphere();
    _targetOffset = engine::Vec3(side.x * kSideOffsetScale, 0.0f, side.z * kSideOffsetScale);
    _driftTimer = 0.0f;
    _drifting = true;
}

void EnemyMover::Drift(float deltaTime) {
    if (!_trailing) return;
    _driftTimer += deltaTime;
    if (_drifting) {
        const float fraction = std::clamp(_driftTimer / kDriftBlendSeconds, 0.0f, 1.0f);
        _followDistance = _startDistance + (_targetDistance - _startDistance) * fraction;
        _followOffset = _startOffset + (_targetOffset - _startOffset) * fraction;
        _chaseMoved = true;
        if (_driftTimer >= kDriftBlendSeconds) {
            _drifting = false;
            _driftTimer = 0.0f;
        }
    } else if (_driftTimer >= _hold) {
        StartDrift();
    }
}

// Without a path segment (none was loaded, or the wave's has gone) nothing is driving away, so the
// zombie closes in at once.
void EnemyMover::Trail(float deltaTime) {
    if (!_trailing) return;
    _trailTimer = std::clamp(_trailTimer + deltaTime, 0.0f, _trailDuration);
    PathData* path = _pathData.Get();
    if (_skipTrail || _trailTimer >= _trailDuration || !path || !path->CanProgress()) CloseIn();
}

void EnemyMover::CloseIn() {
    if (Enemy* owner = enemy.Get()) owner->CanAttack = true;
    _trailing = false;
    _drifting = false;
    _followDistance = 0.0f;
    _followOffset = engine::Vec3(0.0f);
    _chaseMoved = true;
}

void EnemyMover::Update() {
    if (!_halted && _movers->RunFinished()) Halt();
    if (_halted) {
        Component::Update();  // this one needs no more updates: the base hook says so
        return;
    }
    if (!_trailing) {
        // Closed in (or dead) after its chase began, the agent chases the car by itself: all that is
        // left is the halt at the run's end, which the scene's movers do for all at once.
        if (_followed) {
            _movers->Add(*this);
            Component::Update();
        }
        return;
    }
    const float dt = engine::Time::deltaTime();
    Drift(dt);
    Trail(dt);
    if (_chaseMoved) ChaseAtOffset();
}

void EnemyMover::OnDestroy() {
    if (_movers) _movers->Remove(_restSlot);
}

void EnemyMover::ChaseAtOffset() {
    _chaseMoved = false;
    engine::GameObject* target = _followingTarget.Get();
    engine::NavMeshAgent* walker = agent.Get();
    if (target && walker) walker->Chase(*target, _followDistance, _followOffset);
}

// The run has ended: the crowd stands where it is, so nothing reaches the car behind the end panel.
void EnemyMover::Halt() {
    _halted = true;
    StopCoroutine(_wanderRoutine);
    _trailing = false;
    _drifting = false;
    _followingTarget.Reset();
    if (engine::NavMeshAgent* walker = agent.Get()) {
        walker->StopChase();
        if (walker->isActiveAndEnabled()) walker->SetIsStopped(true);
    }
    if (EnemyAnimator* animator = anim.Get()) animator->SetBool("Moving", false);
}

void EnemyMover::OnTakeDamage(DamagePack& damagePack) {
    if (damagePack.KnockbackDistance <= 0.0f || !applyKnockBack) return;
    StopCoroutine(_knockBackRoutine);
    _knockBackRoutine = StartCoroutine(KnockBack(damagePack.KnockbackDistance));
}

void EnemyMover::OnZombieDestroyed(IDamageable*) {
    StopCoroutine(_knockBackRoutine);
    _trailing = false;  // a dead zombie neither drifts nor closes in
    _drifting = false;
    if (engine::NavMeshAgent* walker = agent.Get()) {
        walker->StopChase();
        walker->SetEnabled(false);
    }
    _followingTarget.Reset();
}

engine::Routine EnemyMover::KnockBack(float distance) {
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetEnabled(false);
    const engine::Vec3 start = transform().position();
    const engine::Vec3 end = start - distance * transform().forward();
    float timer = 0.0f;
    while (timer < kKnockBackDuration) {
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, kKnockBackDuration);
        const float eased = std::clamp(
            (speedCurve ? speedCurve->Evaluate(timer / kKnockBackDuration) : timer / kKnockBackDuration),
            0.0f, 1.0f);
        transform().SetPosition(start + (end - start) * eased);
        co_await engine::WaitForEndOfFrame();
    }
    Enemy* owner = enemy.Get();
    if (engine::NavMeshAgent* walker = agent.Get(); walker && owner && owner->IsAlive)
        walker->SetEnabled(true);
}

engine::Routine EnemyMover::Wander() {
    engine::NavMeshAgent* walker = agent.Get();
    if (!walker) co_return;
    walker->SetSpeed(kWanderSpeed);
    while (true) {
        if (EnemyAnimator* animator = anim.Get()) animator->SetBool("Moving", true);
        const engine::Vec3 jitter = engine::Random::Sim().InsideUnitSphere();
        const engine::Vec3 wanted(_startPosition.x + jitter.x * kWanderRadius, 0.0f,
                                  _startPosition.z + jitter.z * kWanderRadius);
        engine::Vec3 point;
        if (SamplePosition(wanted, kWanderSearchDistance, point)) walker->SetDestination(point);
        co_await engine::WaitUntil([this] {
            engine::NavMeshAgent* a = agent.Get();
            return !a || !a->hasPath() || a->remainingDistance() <= a->stoppingDistance();
        });
        if (EnemyAnimator* animator = anim.Get()) animator->SetBool("Moving", false);
        co_await engine::WaitForSeconds(kWanderRestSeconds);
    }
}
