/*
 * Reads and writes a skill's permanent state through the preference store, under keys made of
 * prefsKey and a suffix. Nothing is cached, so getters see the latest stored value, and the
 * authored fields serve only as defaults.
 */
#include "game/Skills/SkillBaseData.h"

#include <string>

#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Fernwick/GameResources/StoredRanges.h"

namespace {
std::string Key(const SkillBaseData& base, std::string_view suffix) {
    return base.prefsKey + std::string(suffix);
}
}  // namespace

int32_t SkillBaseData::Level() const {
    return engine::Prefs::Store().GetInt(Key(*this, kLevelSuffix), 0, 0, stored_range::kMaxLevel);
}

void SkillBaseData::SetLevel(int32_t value) {
    engine::Prefs::Store().SetInt(Key(*this, kLevelSuffix), value);
    // Raised after the write, so a listener that calls Level() sees the new value.
    LevelChangeEvent.Invoke(value);
}

bool SkillBaseData::IsEquipped() const {
    return Fernwick::BoolPrefs::GetBool(Key(*this, kIsEquippedSuffix), isEquipped);
}

void SkillBaseData::SetIsEquipped(bool value) {
    Fernwick::BoolPrefs::SetBool(Key(*this, kIsEquippedSuffix), value);
    EquippedChangedEvent.Invoke(value);
}

bool SkillBaseData::ForceUnlock() const {
    return Fernwick::BoolPrefs::GetBool(Key(*this, kForceUnlockSuffix), forceUnlock);
}

bool SkillBaseData::IsUnlocked() const {
    // Without a run layer, only the force flag can unlock the skill.
    return ForceUnlock() || (skillData && skillData->IsUnlocked());
}

float SkillBaseData::NextUpgradeCost() const {
    // With a base cost of 100 and 50 per level, level 3 costs 250.
    return baseUpgradeCost + costPerLevel * static_cast<float>(Level());
}

const SkillUpgradePack* SkillBaseData::FindUpgradePack(std::string_view refrenceKey) const {
    for (const SkillUpgradePack& pack : upgradesPacks) {
        if (pack.refrenceKey == refrenceKey) return &pack;
    }
    return nullptr;
}
