#pragma once
// Everything a run can hit: the vehicle, zombies and their parts, buildings, explosives, the level-up
// drone. An implementer is an engine::Component that also derives from IDamageable. TakeDamage only
// relays the pack to TakeDamageEvent; health components listening there decide what a hit does and end
// the target through DestroyDamageable, which raises DamageableDestroyedEvent with the target itself
// before it goes, so every holder can drop its reference there.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/Damageable/DamagePack.h"

class IDamageable {
  public:
    virtual ~IDamageable() = default;

    /// Raised by TakeDamage with the caller's pack (handlers may change it; the caller sees the change).
    engine::Event<DamagePack&> TakeDamageEvent;
    /// Raised by DestroyDamageable with this target, before it unregisters or is destroyed.
    engine::Event<IDamageable*> DamageableDestroyedEvent;

    /// The key in DamageablesManager.
    virtual const std::string& DamageableType() const = 0;
    virtual engine::GameObject& SceneObject() = 0;
    /// Attackers measure distances to this node.
    virtual engine::Transform& SceneNode() = 0;
    /// Projectiles aim here.
    virtual engine::Transform& HitPoint() = 0;
    /// True while the target may be chosen by attackers that pick among targets.
    virtual bool IsActive() const = 0;
    virtual void TakeDamage(DamagePack& damage) = 0;
    virtual void DestroyDamageable() = 0;
};

/// A weak reference to a damageable: reads nullptr once its component is gone. Store this, never an
/// IDamageable*, for anything that can be destroyed.
class DamageableRef {
  public:
    DamageableRef() = default;
    /// `damageable` must also be an engine::Component (every implementer is).
    DamageableRef(IDamageable* damageable);

    IDamageable* Get() const;
    IDamageable* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// Same object, alive or not.
    bool operator==(const DamageableRef& other) const { return _component.Id() == other._component.Id(); }
    bool Is(const IDamageable* damageable) const;
    engine::ObjectId Id() const { return _component.Id(); }

  private:
    engine::Ref<engine::Component> _component;
};
