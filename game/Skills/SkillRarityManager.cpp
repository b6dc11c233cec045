/*
 * Answers card-look lookups through one cached reference, which Awake fills or Instance() finds on
 * demand.
 */
#include "game/Skills/SkillRarityManager.h"

namespace {
engine::Ref<SkillRarityManager>& Cached() {
    static engine::Ref<SkillRarityManager> instance;
    return instance;
}
}  // namespace

SkillRarityManager* SkillRarityManager::Instance() {
    // A cached manager that is gone yields null here, so the scene is searched again.
    if (SkillRarityManager* cached = Cached().Get()) return cached;
    SkillRarityManager* found = engine::FindFirstObjectByType<SkillRarityManager>(false);
    Cached() = found ? engine::Ref<SkillRarityManager>(found) : engine::Ref<SkillRarityManager>();
    return found;
}

const SkillRarityData* SkillRarityManager::GetRarity(SkillType type) const {
    for (const SkillRarityData& rarity : rarities) {
        if (rarity.type == type) return &rarity;
    }
    return nullptr;
}

void SkillRarityManager::Awake() {
    // A live cached manager stays, so a second one waking does not replace it.
    if (!Cached().Get()) Cached() = engine::Ref<SkillRarityManager>(this);
}
