#pragma once
// The damageables inside a weapon's trigger volume, in order of entry, one entry per entering. Each
// entry listens to its damageable's destroyed event through the owner's handler, so a death removes it;
// the owner calls Clear when it goes, so no damageable keeps a handler into a dead weapon.
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "game/Damageable/IDamageable.h"

class AreaTargetList {
  public:
    using Handler = engine::Action<IDamageable*>;
    static constexpr const char* kDamageableTag = "Damageable";

    /// `onDestroyed` must call Remove; it is registered on every listed damageable.
    explicit AreaTargetList(Handler onDestroyed) : _onDestroyed(std::move(onDestroyed)) {}

    /// A collider tagged "Damageable" carrying an IDamageable is appended (no check for an existing
    /// entry); others are ignored.
    void Enter(engine::Collider& collider);
    /// A collider tagged "Damageable" leaving removes one entry of its damageable.
    void Exit(engine::Collider& collider);
    /// Unregisters from `damageable` and removes its first entry.
    void Remove(IDamageable* damageable);
    /// Unregisters from every listed damageable still alive and empties the list.
    void Clear();

    /// Whether any listed damageable is active.
    bool HaveTarget() const;
    /// The first listed damageable that is active (entry order), or nullptr.
    IDamageable* FirstActive() const;
    /// A uniformly random active entry (a damageable listed twice has twice the chance), or nullptr.
    IDamageable* RandomActive() const;

    const std::vector<DamageableRef>& entries() const { return _entries; }
    size_t size() const { return _entries.size(); }

  private:
    std::vector<DamageableRef> _entries;
    Handler _onDestroyed;
    mutable std::vector<IDamageable*> _scratch;
};
