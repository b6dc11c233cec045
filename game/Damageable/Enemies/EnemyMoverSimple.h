#pragma once
// Chases the target in a straight line without path finding, speeding up from baseSpeed by
// speedOverTime per second up to kMaxSpeed, and turns its model to face the target on the horizontal
// plane. It leaves the enemy's CanAttack alone, so its zombie bites from the start. Stops at death and at the
// run's end.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Enemy;
class EnemyAnimator;
class EnemyMovers;
class IDamageable;

class EnemyMoverSimple : public engine::Component {
  public:
    /// Whatever baseSpeed says, a straight chaser never goes faster than this.
    static constexpr float kMaxSpeed = 5.0f;

    engine::Ref<Enemy> enemy;
    /// Authored: the model node, turned towards the target.
    engine::Ref<engine::GameObject> graphics;
    engine::Ref<EnemyAnimator> anim;
    float baseSpeed = 2.0f;
    /// Acceleration, units per second per second.
    float speedOverTime = 0.0f;
    /// Candidate walk styles: the kind's list, which outlives its zombies.
    std::span<const float> animationRanges;

    float currentSpeed() const { return _currentSpeed; }
    /// The target's object; empty until a target is loaded (and once it is gone).
    engine::Ref<engine::GameObject> FollowingTarget;

    void OnLoadTarget(IDamageable* target);
    void OnDamageableDestroyed(IDamageable* damageable);

  protected:
    void Start() override;
    void Update() override;

  private:
    float _currentSpeed = 0.0f;
    bool _canMove = true;
    EnemyMovers* _movers = nullptr;  // the scene's, which outlives every component of the scene
};
