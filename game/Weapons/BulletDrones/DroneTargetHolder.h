#pragma once
// The bullet drones' shared range volume and the damageables inside it, in order of entry. Every drone
// shoots the first active one, so the drones focus on one target until it dies or leaves.
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/Weapons/MissileLauncher/AreaTargetList.h"

class DroneTargetHolder : public engine::Component {
  public:
    /// Authored: the range volume.
    engine::Ref<SimpleTrigger> trigger;

    /// Damageables in range, in order of entry.
    const AreaTargetList& Damageables() const { return _damageables; }
    /// Whether any listed damageable is active.
    bool HaveTarget() const { return _damageables.HaveTarget(); }
    /// The first listed damageable that is active (entry order, not distance), or nullptr.
    IDamageable* GetTarget() const { return _damageables.FirstActive(); }
    void OnDamageableDestroyed(IDamageable* damageable) { _damageables.Remove(damageable); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnEnter(engine::Collider& collider) { _damageables.Enter(collider); }
    void OnExit(engine::Collider& collider) { _damageables.Exit(collider); }

    AreaTargetList _damageables{
        AreaTargetList::Handler::Bind(this, &DroneTargetHolder::OnDamageableDestroyed)};
};
