#pragma once
// One hit of any size shoots the drone down: Hit drops to −1, the drone turns inactive and announces its
// end (weapons drop it, the crash starts). Later hits are ignored.
#include "engine/core/Core.h"
#include "game/Damageable/DamagePack.h"

class LevelUpDrone;

class LevelUpDroneHealth : public engine::Component {
  public:
    engine::Ref<LevelUpDrone> drone;
    /// 0 while flying; −1 once shot down.
    float Hit = 0.0f;

    /// Raised once per drone, at the hit that shoots it down (the run's report counts them). One for
    /// the process: listeners remove themselves when they go.
    static engine::Event<LevelUpDrone&>& ShotDownEvent();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnTakeDamage(DamagePack& damagePack);
    engine::Action<DamagePack&> _onTakeDamage;
    bool _subscribed = false;
};
