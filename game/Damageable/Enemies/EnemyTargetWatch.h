#pragma once
// The zombies biting one target hear of its end through a single handler on its
// DamageableDestroyedEvent. With one handler each, a horde of thousands on one car would hold a list
// as long as the horde on it (a handler is far bigger than the watch's reference), and every death
// would search that list for its own handler; here an attacker leaves in constant time. One watch
// serves the process (like Enemy::KilledEvent): it is reached from trigger and event handlers too,
// where a scene may not take on a new service.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/Damageable/IDamageable.h"

class EnemyAttacker;

class EnemyTargetWatch {
  public:
    /// Where an attacker stands in the watch (kept by the attacker itself).
    struct Slot {
        int target = -1;
        int index = -1;
        bool watching() const { return target >= 0; }
    };

    static EnemyTargetWatch& Instance();

    /// From now until Remove, `attacker` hears OnTargetDestroyed(target) when `target` is destroyed.
    /// An attacker already watching stops watching its previous target first.
    void Add(IDamageable& target, EnemyAttacker& attacker, Slot& slot);
    void Remove(Slot& slot);
    /// Attackers watching `target`.
    size_t WatcherCount(const IDamageable& target) const;

  private:
    struct Watched {
        DamageableRef target;
        std::vector<engine::Ref<EnemyAttacker>> attackers;
    };
    void OnTargetDestroyed(IDamageable* target);
    void Unhook(Watched& watched);

    std::vector<Watched> _watched;
};
