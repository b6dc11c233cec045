#pragma once
// A talent: a permanent bonus whose effect grows linearly with its saved level. The level is read from the
// preference store on every access, so a purchase takes effect at the next read.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

class TalentTreeUpgradeData {
  public:
    /// The integer under prefKey (0 on a fresh profile), read within 0..stored_range::kMaxLevel.
    int32_t Level() const;
    /// Stores the level, then raises levelChangedEvent with it.
    void SetLevel(int32_t level);
    /// The price of the next purchase: upgradeCost + Level × costPerLevel, held within the int range.
    int32_t UpgradeCost() const;
    /// The effect at `level`: baseValue + valuePerLevel × level.
    float GetValue(int32_t level) const { return baseValue + valuePerLevel * static_cast<float>(level); }
    /// The current effect, GetValue(Level()).
    float Value() const { return GetValue(Level()); }

    engine::Event<int32_t> levelChangedEvent;

    std::string prefKey;
    float baseValue = 0.0f;
    float valuePerLevel = 0.0f;
    int32_t upgradeCost = 0;
    int32_t costPerLevel = 0;
    /// Name of the icon image.
    std::string icon;
    /// Display name; also the talent's identity while the talent tree builds its chain.
    std::string upgradeName;
    /// Shown before the value ("+", "x").
    std::string valueSign;
};
