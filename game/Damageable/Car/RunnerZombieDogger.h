#pragma once
// Zombies that reach the vehicle's flanks may cling on (other damageables never do): each one on the right
// pushes the vehicle by +positionChange along its right axis and yaws the body by +rotationChanged degrees,
// each one on the left by the negatives, until it dies or lets go. A zombie counts once per side however many
// of its colliders touch the volume (it clings by its body). Every wave load re-centres the vehicle (the
// clinging lists stay).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/Damageable/IDamageable.h"

class RunnerPathFollower;
class SimpleTrigger;

class RunnerZombieDogger : public engine::Component {
  public:
    static constexpr const char* kDamageableTag = "Damageable";

    /// Authored: receives DeltaX and CurrentAngle.
    engine::Ref<RunnerPathFollower> pathFollower;
    /// Authored: the volumes on the two flanks.
    engine::Ref<SimpleTrigger> leftTrigger;
    engine::Ref<SimpleTrigger> rightTrigger;
    /// Authored: sideways step per clinging zombie (world units).
    float positionChange = 0.1f;
    /// Authored: body yaw step per clinging zombie (degrees).
    float rotationChanged = 2.0f;
    /// Authored: percent chance (0-100) that a zombie touching a flank clings on.
    int reactChance = 100;

    size_t leftCount() const { return _leftDamageables.size(); }
    size_t rightCount() const { return _rightDamageables.size(); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    enum class Side { Left, Right };

    void OnLoadWave();
    void OnEnterLeft(engine::Collider& other) { OnEnter(Side::Left, other); }
    void OnEnterRight(engine::Collider& other) { OnEnter(Side::Right, other); }
    void OnExitLeft(engine::Collider& other) { OnExit(Side::Left, other); }
    void OnExitRight(engine::Collider& other) { OnExit(Side::Right, other); }
    void OnEnter(Side side, engine::Collider& other);
    void OnExit(Side side, engine::Collider& other);
    void OnDamageableDestroyed(IDamageable* damageable);
    /// Drops `damageable` from `side` and takes its push back; false when it was not listed there.
    bool Release(Side side, IDamageable* damageable);
    void Push(Side side, float sign);
    void Prune();
    std::vector<DamageableRef>& List(Side side) {
        return side == Side::Left ? _leftDamageables : _rightDamageables;
    }

    std::vector<DamageableRef> _leftDamageables;
    std::vector<DamageableRef> _rightDamageables;
};
