#pragma once
// A hittable building of a level (a blocking barricade, a house that releases zombies). It relays every
// hit that reaches it; BuildingHealth decides what a hit does. It never reports itself active, so
// attackers that pick among active targets never pick it: only hits that strike it on their way land.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Damageable/IDamageable.h"

struct DamageableTypeHolder;

class Building : public engine::Component, public IDamageable {
  public:
    /// Authored: the shared type names ("Building" when unset).
    const DamageableTypeHolder* typeHolder = nullptr;
    /// Authored: where projectiles aim (this object's node when unset).
    engine::Ref<engine::GameObject> hitPoint;
    /// False when made; nothing sets it.
    bool CanTakeDamage = false;

    const std::string& DamageableType() const override;
    engine::GameObject& SceneObject() override { return gameObject(); }
    engine::Transform& SceneNode() override { return transform(); }
    engine::Transform& HitPoint() override;
    bool IsActive() const override { return CanTakeDamage; }
    /// Calls the pack's HitEvent (when set), then raises TakeDamageEvent.
    void TakeDamage(DamagePack& damage) override;
    /// Raises DamageableDestroyedEvent(this) only; the building stays, as its ruin.
    void DestroyDamageable() override;
};
