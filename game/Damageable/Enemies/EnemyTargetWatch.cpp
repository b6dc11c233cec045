/*
 * Keeps one entry per watched target, holding the list of its attackers, while each attacker's
 * Slot records the entry and its place in that list. Entries are emptied and reused but not
 * erased, so the target index in a Slot stays valid. The destroyed handler is added with an
 * entry's first attacker and removed when the entry empties or its target ends.
 */
#include "game/Damageable/Enemies/EnemyTargetWatch.h"

#include "game/Damageable/Enemies/EnemyAttacker.h"

EnemyTargetWatch& EnemyTargetWatch::Instance() {
    static EnemyTargetWatch watch;
    return watch;
}

void EnemyTargetWatch::Add(IDamageable& target, EnemyAttacker& attacker, Slot& slot) {
    // Leaving first may empty an entry, which the searches below can then reuse.
    Remove(slot);
    size_t at = 0;
    while (at < _watched.size() && !_watched[at].target.Is(&target)) ++at;
    if (at == _watched.size()) {
        // A target's place is taken again once nobody watches it any more.
        at = 0;
        while (at < _watched.size() && !_watched[at].attackers.empty()) ++at;
        if (at == _watched.size()) _watched.emplace_back();
        _watched[at].target = DamageableRef(&target);
        target.DamageableDestroyedEvent.Add(this, &EnemyTargetWatch::OnTargetDestroyed);
    }
    Watched& watched = _watched[at];
    slot.target = static_cast<int>(at);
    // Read before the append, so the size is the new attacker's index.
    slot.index = static_cast<int>(watched.attackers.size());
    watched.attackers.emplace_back(attacker);
}

void EnemyTargetWatch::Remove(Slot& slot) {
    if (!slot.watching() || static_cast<size_t>(slot.target) >= _watched.size()) {
        slot = Slot{};
        return;
    }
    Watched& watched = _watched[static_cast<size_t>(slot.target)];
    const auto i = static_cast<size_t>(slot.index);
    slot = Slot{};
    if (i >= watched.attackers.size()) return;
    // The last attacker takes the place and learns where it now stands.
    watched.attackers[i] = watched.attackers.back();
    watched.attackers.pop_back();
    // Removing index 1 of 4 moves the attacker at 3 to 1, and its slot must follow. If the last
    // one left, i equals the new size and nobody moved.
    if (i < watched.attackers.size()) {
        if (EnemyAttacker* moved = watched.attackers[i].Get()) moved->_watch.index = static_cast<int>(i);
    }
    if (watched.attackers.empty()) Unhook(watched);
}

size_t EnemyTargetWatch::WatcherCount(const IDamageable& target) const {
    for (const Watched& watched : _watched) {
        if (watched.target.Is(&target)) return watched.attackers.size();
    }
    return 0;
}

void EnemyTargetWatch::Unhook(Watched& watched) {
    if (IDamageable* target = watched.target.Get())
        target->DamageableDestroyedEvent.Remove(this, &EnemyTargetWatch::OnTargetDestroyed);
    watched.target = DamageableRef();
    watched.attackers.clear();
}

void EnemyTargetWatch::OnTargetDestroyed(IDamageable* target) {
    for (size_t at = 0; at < _watched.size(); ++at) {
        if (!_watched[at].target.Is(target)) continue;
        // Every attacker lets go (each removes itself, so the list is taken first).
        const std::vector<engine::Ref<EnemyAttacker>> attackers = std::move(_watched[at].attackers);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        _watched[at].attackers.clear();
        for (const engine::Ref<EnemyAttacker>& ref : attackers) {
            if (EnemyAttacker* attacker = ref.Get()) {
                // Cleared before the call, so a Remove made from the attacker's handler finds
                // nothing to do.
                attacker->_watch = Slot{};
                attacker->OnTargetDestroyed(target);
            }
        }
        Unhook(_watched[at]);
        // Add reuses a target's existing entry, so there is no second one to look for.
        return;
    }
}
