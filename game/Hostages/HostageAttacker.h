#pragma once
// A rider's gun: while its range holds targets it fires a hitscan bullet every attackSpeed seconds at
// the nearest active one (the first listed wins a tie), the first as soon as something enters, and
// turns its upper body towards where it last fired.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Hostage;
class HostageData;
class HostageTargetFinder;
class IDamageable;

class HostageAttacker : public engine::Component {
  public:
    engine::Ref<HostageTargetFinder> targetFinder;
    engine::Ref<Hostage> hostage;
    /// Turned towards the target.
    engine::Ref<engine::GameObject> graphics;
    const HostageData* dataHolder = nullptr;
    /// The muzzle.
    engine::Ref<engine::GameObject> attackPoint;
    /// A RaycastProjectile template.
    engine::Prefab projectilePrefab;
    /// Seconds between shots.
    float attackSpeed = 0.6f;
    float damage = 10.0f;
    float turnSpeed = 10.0f;

    /// The active target nearest the rider, or nullptr.
    IDamageable* ChooseTarget() const;
    /// Fires once at ChooseTarget() (nothing without one).
    void LaunchProjectile();
    bool IsFiring() const;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnTargetCountChange(int count);
    engine::Routine Attack();

    engine::Vec3 _lookDirection{0.0f, 0.0f, 1.0f};
    engine::RoutineHandle _attack;
    bool _started = false;
};
