#pragma once
// The cargo drone: a damageable the weapons target like a zombie ("LevelDrone"). It applies nothing
// itself; LevelUpDroneHealth ends it at the first hit and LevelUpDroneCrash brings it down. The first
// drone the player ever meets opens the one-time explanation panel.
#include <string>

#include "engine/core/Core.h"
#include "game/Damageable/IDamageable.h"

struct DamageableTypeHolder;

class LevelUpDrone : public engine::Component, public IDamageable {
  public:
    /// Preference flag: the explanation panel has been shown once.
    static constexpr const char* kPreviewedKey = "isPreviewdDroneCargo";

    /// The shared type names (a process-lifetime asset); "LevelDrone" when unset.
    const DamageableTypeHolder* typeHolder = nullptr;

    static bool IsPreviewd();
    static void SetIsPreviewd(bool value);

    const std::string& DamageableType() const override;
    engine::GameObject& SceneObject() override { return gameObject(); }
    engine::Transform& SceneNode() override { return transform(); }
    engine::Transform& HitPoint() override { return transform(); }
    bool IsActive() const override { return _isActive; }
    /// Raises TakeDamageEvent only (the pack's HitEvent is not called).
    void TakeDamage(DamagePack& damage) override;
    /// Clears IsActive, then raises DamageableDestroyedEvent(this).
    void DestroyDamageable() override;

    /// For the health component, which ends the drone without DestroyDamageable.
    void SetInactive() { _isActive = false; }

  protected:
    void Start() override;

  private:
    bool _isActive = true;
};
