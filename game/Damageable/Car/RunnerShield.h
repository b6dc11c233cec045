#pragma once
// The armour's look: the shield object shows while the health component holds armour, and every hit on
// the vehicle plays the shield's hit animation before it settles back to idle.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Damageable/DamagePack.h"

class Runner;
class RunnerHealth;

class RunnerShield : public engine::Component {
  public:
    static constexpr const char* kIdleClip = "ShieldIdle";
    static constexpr const char* kHitClip = "ShieldTakedamage";

    /// Authored: plays kIdleClip and kHitClip.
    engine::Ref<engine::Animation> anim;
    engine::Ref<Runner> runner;
    engine::Ref<RunnerHealth> health;
    /// Authored: the shield's visual object, shown while armour > 0.
    engine::Ref<engine::GameObject> shield;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnTakeDamage(DamagePack& damage);
    void OnShieldChanged(float armour);
};
