#pragma once
// Base of the shots: a small scene object that carries one damage pack. Derived shots decide in Load
// what a shot does; the base only keeps the pack.
#include "engine/core/Component.h"
#include "game/Damageable/DamagePack.h"

class Projectile : public engine::Component {
  public:
    /// Stores a copy of `damage`: a shot in flight keeps the pack it was fired with.
    virtual void Load(const DamagePack& damage) { _damage = damage; }

    const DamagePack& damage() const { return _damage; }

  protected:
    DamagePack _damage;
};
