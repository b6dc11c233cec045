/*
 * Keeps the level and prestige in the preference store, under two keys that start with prefKey,
 * and derives the upgrade multiplier from them. The setters store first and raise their event
 * afterwards.
 */
#include "game/Qorv/LevelingSystem/LevelingSystem.h"

#include <algorithm>

#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/StoredRanges.h"

namespace Qorv {

int32_t LevelingSystem::LevelNumber() const {
    return engine::Prefs::Store().GetInt(prefKey + LevelPrefKey, 0, 0, stored_range::kMaxLevel);
}

void LevelingSystem::SetLevelNumber(int32_t value) {
    engine::Prefs::Store().SetInt(prefKey + LevelPrefKey, value);
    LevelNumberChangedEvent.Invoke(value);
}

int32_t LevelingSystem::PrestigeNumber() const {
    return engine::Prefs::Store().GetInt(prefKey + PrestigePrefKey, 0, 0, stored_range::kMaxLevel);
}

void LevelingSystem::SetPrestigeNumber(int32_t value) {
    engine::Prefs::Store().SetInt(prefKey + PrestigePrefKey, value);
    PrestigeNumberChangedEvent.Invoke(value);
}

// With a maximum multiplier of 2, a prestige multiplier of 0.5, prestige 3, level 5 of 10 and a
// straight curve, this gives 2 × (1.5 + 0.5) = 4.
float LevelingSystem::GetUpgradeMultiplier() const {
    // A maximum of 0 would divide by zero; such a system is always at its maximum.
    const float fraction =
        maxLevelNumber > 0 ? static_cast<float>(LevelNumber()) / static_cast<float>(maxLevelNumber) : 1.0f;
    const float curve = upgradeGrowthCurve ? upgradeGrowthCurve(std::clamp(fraction, 0.0f, 1.0f)) : 0.0f;
    return maxMultiplier * (prestigeMultiplier * static_cast<float>(PrestigeNumber()) + curve);
}

void LevelingSystem::Prestige() {
    // Handlers of the level event run before the prestige is raised, so they still read the old
    // one.
    SetLevelNumber(0);
    SetPrestigeNumber(PrestigeNumber() + 1);
}

}  // namespace Qorv
