#pragma once
// The vehicle's root: the damageable face zombies target and bite. It applies nothing itself; its
// hit listeners (health, shield, hit reaction) do. Its destruction is the defeat.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/IDamageable.h"

class Runner : public engine::Component, public IDamageable {
  public:
    /// The shared type names (a process-lifetime asset).
    const DamageableTypeHolder* typeHolder = nullptr;
    /// Where attackers aim; the vehicle itself when unset.
    engine::Ref<engine::GameObject> hitPoint;
    /// Never set true, so the vehicle never reports itself as a target to choose.
    bool CanTakeDamage = false;

    /// The cached vehicle, else the first in the scene (inactive included); nullptr when none.
    static Runner* Instance();

    const std::string& DamageableType() const override;
    engine::GameObject& SceneObject() override { return gameObject(); }
    engine::Transform& SceneNode() override { return transform(); }
    engine::Transform& HitPoint() override;
    bool IsActive() const override { return CanTakeDamage; }
    /// Passes `damage` to every TakeDamageEvent listener; nothing once the run has ended.
    void TakeDamage(DamagePack& damage) override;
    /// Announces the end, leaves the registry, raises GameFinishedEvent(0), then destroys the vehicle's
    /// object (at the end of the frame, so listeners can still read it).
    void DestroyDamageable() override;

  protected:
    void Start() override;

  private:
    inline static engine::Ref<Runner> _instance;
};
