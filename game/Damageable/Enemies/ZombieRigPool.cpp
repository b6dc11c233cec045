/*
 * Parks limb rigs in one vector per kind, used as a stack: Give appends at the back and Take pops
 * from there. Kinds are told apart by address, so an equal copy of a RigKind finds nothing.
 */
#include "game/Damageable/Enemies/ZombieRigPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

engine::GameObject* ZombieRigPool::Take(const zombie_rig::RigKind& kind) {
    auto it = _kept.find(&kind);
    if (it == _kept.end()) return nullptr;
    std::vector<engine::Ref<engine::GameObject>>& rigs = it->second;
    while (!rigs.empty()) {
        engine::GameObject* rig = rigs.back().Get();
        rigs.pop_back();
        // A rig may have died while kept; its entry is dropped and the next one tried.
        if (rig && !rig->IsDestroyRequested()) return rig;
    }
    return nullptr;
}

void ZombieRigPool::Give(const zombie_rig::RigKind& kind, engine::GameObject& rig) {
    // Its animator rests while kept: nothing it drives shows.
    rig.SetActive(false);
    std::vector<engine::Ref<engine::GameObject>>& rigs = _kept[&kind];
    if (rigs.size() >= kKeptPerKind) {
        engine::Destroy(rig);
        return;
    }
    rig.transform().SetParent(nullptr, false);
    rigs.emplace_back(rig);
}

size_t ZombieRigPool::kept(const zombie_rig::RigKind& kind) const {
    auto it = _kept.find(&kind);
    // Counts entries, including rigs that died since, which only Take clears out.
    return it == _kept.end() ? 0 : it->second.size();
}
