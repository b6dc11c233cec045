/*
 * Pairs each list entry with a registration on the target's destroyed event, adding and dropping
 * the two together. Enter appends, while Exit ends in Remove, which finds the entry by object id.
 * FirstActive and RandomActive test IsActive at the moment of the call, so an inactive target
 * stays listed and can be picked once it is active again.
 */
#include "game/Weapons/MissileLauncher/AreaTargetList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {
IDamageable* DamageableOf(engine::Collider& collider) {
    if (!collider.CompareTag(AreaTargetList::kDamageableTag)) return nullptr;
    return collider.gameObject().GetComponent<IDamageable>();
}
}  // namespace

void AreaTargetList::Enter(engine::Collider& collider) {
    IDamageable* damageable = DamageableOf(collider);
    if (!damageable) return;
    // Two colliders on one damageable give two entries, and each Remove takes off one, so the
    // target stays listed until both have left.
    _entries.emplace_back(damageable);
    damageable->DamageableDestroyedEvent.Add(_onDestroyed);
}

void AreaTargetList::Exit(engine::Collider& collider) {
    if (IDamageable* damageable = DamageableOf(collider)) Remove(damageable);
}

void AreaTargetList::Remove(IDamageable* damageable) {
    if (!damageable) return;
    // Compared by id, so `damageable` is cast once and not once per entry.
    const engine::ObjectId id = DamageableRef(damageable).Id();
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [id](const DamageableRef& entry) { return entry.Id() == id; });
    // An exit that comes after the entry was already removed stops here, before the event is
    // touched.
    if (it == _entries.end()) return;
    damageable->DamageableDestroyedEvent.Remove(_onDestroyed);
    _entries.erase(it);
}

void AreaTargetList::Clear() {
    for (const DamageableRef& entry : _entries) {
        if (IDamageable* damageable = entry.Get()) damageable->DamageableDestroyedEvent.Remove(_onDestroyed);
    }
    _entries.clear();
}

bool AreaTargetList::HaveTarget() const {
    return FirstActive() != nullptr;
}

IDamageable* AreaTargetList::FirstActive() const {
    for (const DamageableRef& entry : _entries) {
        IDamageable* damageable = entry.Get();
        if (damageable && damageable->IsActive()) return damageable;
    }
    return nullptr;
}

IDamageable* AreaTargetList::RandomActive() const {
    // The buffer is a member to reuse its capacity between picks; its pointers are meant for this
    // call only.
    _scratch.clear();
    for (const DamageableRef& entry : _entries) {
        IDamageable* damageable = entry.Get();
        if (damageable && damageable->IsActive()) _scratch.push_back(damageable);
    }
    if (_scratch.empty()) return nullptr;
    return _scratch[engine::Random::Sim().Range(0, static_cast<int>(_scratch.size()))];
}
