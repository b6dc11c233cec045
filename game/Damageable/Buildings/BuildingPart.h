#pragma once
// The hittable face of a building whose own object carries another tag (a barricade is tagged for the
// path's progress pointer): a child collider tagged for weapons that hands every hit to its building and
// reports the building's type, nodes and state. It is never registered and never ends itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Damageable/IDamageable.h"

class Building;

class BuildingPart : public engine::Component, public IDamageable {
  public:
    /// The building this face belongs to (its parent, so it outlives the part).
    engine::Ref<Building> building;

    const std::string& DamageableType() const override;
    engine::GameObject& SceneObject() override;
    engine::Transform& SceneNode() override;
    engine::Transform& HitPoint() override;
    bool IsActive() const override;
    /// The building's TakeDamage with the same pack.
    void TakeDamage(DamagePack& damage) override;
    /// Never meant to be called: the building ends itself.
    void DestroyDamageable() override {}
};
