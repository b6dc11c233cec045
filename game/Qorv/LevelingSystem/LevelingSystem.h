#pragma once
// Levels with prestige: a level climbs to a maximum, then a prestige starts it again from 0 with a larger
// multiplier. Both numbers live in the preference store.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Qorv {

class LevelingSystem {
  public:
    static constexpr const char* LevelPrefKey = "LevelNumber";
    static constexpr const char* PrestigePrefKey = "PrestigeNumber";

    /// The integer under prefKey + "LevelNumber" (default 0), read on every call.
    int32_t LevelNumber() const;
    /// Stores it, then raises LevelNumberChangedEvent.
    void SetLevelNumber(int32_t value);
    /// The integer under prefKey + "PrestigeNumber" (default 0), read on every call.
    int32_t PrestigeNumber() const;
    /// Stores it, then raises PrestigeNumberChangedEvent.
    void SetPrestigeNumber(int32_t value);

    bool CanLevelUp() const { return LevelNumber() < maxLevelNumber; }
    bool CanPrestige() const { return LevelNumber() >= maxLevelNumber; }
    /// maxMultiplier × (prestigeMultiplier × PrestigeNumber + curve(clamp01(LevelNumber / maxLevelNumber))).
    float GetUpgradeMultiplier() const;
    /// Level back to 0, then prestige + 1 (one event each, in that order).
    void Prestige();

    engine::Event<int32_t> LevelNumberChangedEvent;
    engine::Event<int32_t> PrestigeNumberChangedEvent;

    float maxMultiplier = 1.0f;
    float prestigeMultiplier = 0.0f;
    /// The growth over the level fraction 0..1; an unset curve reads 0 everywhere.
    std::function<float(float)> upgradeGrowthCurve;
    std::string prefKey;
    int32_t maxLevelNumber = 1;
};

}  // namespace Qorv
