#include "game/Damageable/DamageablesManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

DamageablesManager* DamageablesManager::Instance() {
    if (DamageablesManager* cached = _instance.Get(); cached && !cached->IsDestroyRequested()) return cached;
    _instance = engine::Ref<DamageablesManager>(engine::FindFirstObjectByType<DamageablesManager>(true));
    return _instance.Get();
}

void DamageablesManager::AddDamageable(IDamageable* damageable) {
    if (!damageable) return;
    _damageables[damageable->DamageableType()].push_back(DamageableRef(damageable));
}

void DamageablesManager::RemoveDamageable(IDamageable* damageable) {
    if (!damageable) return;
    auto list = _damageables.find(damageable->DamageableType());
    if (list == _damageables.end()) return;
    auto& entries = list->second;
    // Every zombie leaves when it dies, so the search compares plain ids: asking each entry whether it
    // is `damageable` would cast `damageable` again for every zombie still listed.
    const engine::ObjectId id = DamageableRef(damageable).Id();
    auto it = std::find_if(entries.begin(), entries.end(),
                           [id](const DamageableRef& entry) { return entry.Id() == id; });
    if (it != entries.end()) entries.erase(it);
}

const std::vector<DamageableRef>& DamageablesManager::GetDamageable(const std::string& damageableType) const {
    static const std::vector<DamageableRef> kNone;
    auto list = _damageables.find(damageableType);
    return list == _damageables.end() ? kNone : list->second;
}
