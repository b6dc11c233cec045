#pragma once
// An extra hittable collider of a zombie (a head, say) that scales a hit before handing the same pack to
// its zombie. It reports its zombie's type, nodes and state; it is never registered and never ends itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Damageable/IDamageable.h"

class Enemy;

class EnemyPart : public engine::Component, public IDamageable {
  public:
    /// Authored: the zombie this part belongs to; must outlive the part (it is a child of the zombie).
    engine::Ref<Enemy> enemy;
    /// Authored: multiplies the pack's Damage in place.
    float damaegeBoost = 1.0f;

    const std::string& DamageableType() const override;
    engine::GameObject& SceneObject() override { return gameObject(); }
    engine::Transform& SceneNode() override { return transform(); }
    engine::Transform& HitPoint() override;
    bool IsActive() const override;
    /// Damage *= damaegeBoost, then the zombie's TakeDamage with the same pack.
    void TakeDamage(DamagePack& damage) override;
    /// Never meant to be called: logs an error and does nothing.
    void DestroyDamageable() override;
};
