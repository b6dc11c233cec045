#pragma once
// Chases the zombie's target on the navigation mesh. With a target it first trails the vehicle at a
// drifting distance and side offset, unable to bite for damage, and closes in after 10 to 14 seconds, at
// once when the path halts (a station or a blocking building), or straight away on a rare draw. Until it
// has a target it strolls around where it was placed. Hits with a knock-back distance push it back.
// It stands still once the run has ended. Its agent must be on the same object. Once closed in (or dead)
// it has no per-frame work left and hands itself to the scene's EnemyMovers, which halts it at the end.
#include <span>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/Damageable/DamagePack.h"
#include "game/Damageable/Enemies/Curve01.h"
#include "game/WaveManager/PathData.h"

namespace engine {
class NavMeshAgent;
}
class Enemy;
class EnemyAnimator;
class EnemyMovers;
class IDamageable;

class EnemyMover : public engine::Component {
  public:
    static constexpr float kPlaceSearchDistance = 100.0f;
    static constexpr float kKnockBackDuration = 0.15f;

    /// Authored: the zombie.
    engine::Ref<Enemy> enemy;
    /// Authored: the agent that moves it.
    engine::Ref<engine::NavMeshAgent> agent;
    /// Authored: parameters "WalkAnimation" (float) and "Moving" (bool).
    engine::Ref<EnemyAnimator> anim;
    bool applyKnockBack = true;
    /// Chase speed.
    float speed = 3.0f;
    /// Easing of the knock-back push over its duration: the kind's, shared by its zombies (none: linear).
    const Curve01* speedCurve = nullptr;
    /// Candidate walk styles, one picked per zombie: the kind's list, which outlives its zombies.
    std::span<const float> animationRanges;

    float followDistance() const { return _followDistance; }
    engine::Vec3 followOffset() const { return _followOffset; }
    bool IsFollowing() const { return static_cast<bool>(_followingTarget); }
    bool IsKnockedBack() const { return IsRunning(_knockBackRoutine); }
    bool IsHalted() const { return _halted; }

    void OnLoadTarget(IDamageable* target);
    void OnTakeDamage(DamagePack& damagePack);
    void OnZombieDestroyed(IDamageable* damageable);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    friend class EnemyMovers;  // halts the movers it holds, keeps _restSlot

    void Follow(IDamageable* target);
    void Halt();
    engine::Routine KnockBack(float distance);
    engine::Routine Wander();
    // The trail and its drift are counted down in Update rather than by routines of their own: a horde
    // of thousands would otherwise resume two routines per zombie every frame.
    void StartDrift();
    void Drift(float deltaTime);
    void Trail(float deltaTime);
    void CloseIn();
    /// Hands the agent the point to chase: the car, with this zombie's follow distance and side offset.
    void ChaseAtOffset();
    bool SamplePosition(engine::Vec3 position, float maxDistance, engine::Vec3& found) const;

    // Widest first, so that a horde's worth of movers carries no padding.
    EnemyMovers* _movers = nullptr;  // the scene's, which outlives every component of the scene
    engine::RoutineHandle _knockBackRoutine;
    engine::RoutineHandle _wanderRoutine;
    float _followDistance = 0.0f;
    engine::Vec3 _followOffset{0.0f};
    engine::Vec3 _startPosition{0.0f};
    engine::Ref<PathData> _pathData;
    engine::Ref<engine::GameObject> _followingTarget;
    // The drift: blending from start to target over the blend time, then holding for `_hold`.
    float _driftTimer = 0.0f;
    float _hold = 0.0f;
    float _startDistance = 0.0f, _targetDistance = 0.0f;
    engine::Vec3 _startOffset{0.0f}, _targetOffset{0.0f};
    // The trail: closing in once `_trailTimer` reaches `_trailDuration` (or at once on a skip draw).
    float _trailTimer = 0.0f;
    float _trailDuration = 0.0f;
    int _restSlot = -1;  // in EnemyMovers, while it waits there for the run's end
    bool _trailing = false;
    bool _drifting = false;
    bool _skipTrail = false;
    bool _chaseMoved = false;  // the follow distance or offset changed since the agent was told
    bool _halted = false;
    bool _followed = false;  // Follow has run: once it trails no more, it never will again
};
