#pragma once
// A barrel or the like: a damageable tagged "Damageable" that weapons pick like a zombie while it can
// still explode. ExplosiveHealth counts hits; DestroyDamageable announces the explosion and removes the
// object at the end of the frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Damageable/IDamageable.h"

struct DamageableTypeHolder;

class Explosive : public engine::Component, public IDamageable {
  public:
    static constexpr const char* kDamageableTag = "Damageable";

    const DamageableTypeHolder* typeHolder = nullptr;
    engine::Ref<engine::GameObject> hitPoint;
    /// True when made; cleared once it explodes.
    bool CanExplode = true;

    const std::string& DamageableType() const override;
    engine::GameObject& SceneObject() override { return gameObject(); }
    engine::Transform& SceneNode() override { return transform(); }
    engine::Transform& HitPoint() override;
    bool IsActive() const override { return CanExplode; }
    void TakeDamage(DamagePack& damage) override;
    /// Raises DamageableDestroyedEvent(this), then destroys its object (end of frame).
    void DestroyDamageable() override;
};
