#pragma once
// A rider's range: the damageables inside its trigger volume, one entry per entering, each dropped at
// once when it leaves or dies. The range opens when the survivor is freed: a caged one does not shoot.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/Weapons/WeaponParts.h"

class Hostage;

class HostageTargetFinder : public engine::Component {
  public:
    /// The new number of entries.
    engine::Event<int> targetCountChangedEvent;
    engine::Ref<SimpleTrigger> trigger;
    /// Opens the range when it is rescued (the range stays open from the start without one).
    engine::Ref<Hostage> hostage;

    const std::vector<DamageableRef>& Targets() const { return _targets.entries(); }
    void OnDamageableDestroyed(IDamageable* damageable) { _targets.OnDamageableDestroyed(damageable); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnEnter(engine::Collider& collider) { _targets.OnEnter(collider); }
    void OnExit(engine::Collider& collider) { _targets.OnExit(collider); }
    void OnCountChanged(int count) { targetCountChangedEvent.Invoke(count); }
    void OpenRange();

    WeaponTargets _targets;
    bool _started = false;
};
