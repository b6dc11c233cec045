/*
 * Tracks a skill's progress within a run and its persisted unlock flag. Learn advances the level
 * and notifies listeners, while Reset returns the level and slots to their starting state but
 * leaves the stored flag alone.
 */
#include "game/Skills/SkillData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"

namespace {
// The key contains the skill name, so renaming a skill detaches it from its saved flag.
std::string UnlockedKey(const SkillData& skill) {
    return skill.skillName + std::string(SkillData::kIsUnlockedSuffix);
}
}  // namespace

bool SkillData::IsUnlocked() const {
    return Fernwick::BoolPrefs::GetBool(UnlockedKey(*this), isUnlocked);
}

void SkillData::SetIsUnlocked(bool value) {
    Fernwick::BoolPrefs::SetBool(UnlockedKey(*this), value);
    UnlockedEvent.Invoke(value);
    engine::Log::Debug("value changed");
}

bool SkillData::IsMax() const {
    return std::all_of(upgradePackSlots.begin(), upgradePackSlots.end(),
                       [](const UpgradePackSlot& slot) { return slot.IsMax() || slot.ignoreUpgrade; });
}

UpgradePackSlot* SkillData::FindSlot(std::string_view key) {
    for (UpgradePackSlot& slot : upgradePackSlots) {
        if (slot.prefsKey == key) return &slot;
    }
    return nullptr;
}

const UpgradePackSlot* SkillData::FindSlot(std::string_view key) const {
    return const_cast<SkillData*>(this)->FindSlot(key);
}

void SkillData::Learn(engine::Vec3 collectPoint, SkillData& skillData, UpgradePackSlot& upgrade) {
    // Counted before the events so listeners see the new level. The slot's own level is not
    // touched here.
    level += 1;
    SkillLevelChangedEvent.Invoke();
    SkillDataChangeEvent.Invoke(collectPoint, skillData, upgrade);
}

void SkillData::Reset() {
    level = defaultLevel;
    for (UpgradePackSlot& slot : upgradePackSlots) slot.SetLevel(-1);
}
