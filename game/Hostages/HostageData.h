#pragma once
// One kind of hostage: its look on the military-base page, the chapter progress that unlocks it, what a
// level costs, and the rider a rescue puts on the car. The level and the rescue count live in the
// preference store under prefKey + "Level" / "RescueCount" and are read back on every access.
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

class HostageData {
  public:
    /// Raised after Level was written.
    engine::Event<> LevelChangedEvent;

    std::string hostageName;
    std::string prefKey;
    /// The icon on the detail panel: an atlas sprite and its tint.
    std::string hostageIcon = "circle";
    engine::Vec4 iconColor{1.0f};
    /// Chapter progress (Cash::Value) from which the kind is rescued and can be upgraded.
    int32_t unlockLevel = 0;
    float workSpeed = 0.0f;
    float workSpeedPerLevel = 0.0f;
    /// Rescues for the first upgrade, and how many more each level already reached adds.
    int32_t upgradeCost = 0;
    int32_t upgradeCostPerLevel = 0;
    /// The rescued rider (a Hostage at its root).
    engine::Prefab hostage;

    int32_t Level() const;
    void SetLevel(int32_t level);
    int32_t RescueCount() const;
    /// Saves; raises nothing.
    void SetRescueCount(int32_t count);

    int32_t GetUpgradeCost(int32_t level) const { return upgradeCost + level * upgradeCostPerLevel; }
    int32_t UpgradeCost() const { return GetUpgradeCost(Level()); }
    bool CanUpgrade() const { return RescueCount() >= UpgradeCost(); }
    float GetWorkSpeed(int32_t level) const {
        return workSpeed + workSpeedPerLevel * static_cast<float>(level);
    }
    float WorkSpeed() const { return GetWorkSpeed(Level()); }
    /// Unlocked at the current chapter progress.
    bool IsUnlocked() const;

    std::string LevelKey() const { return prefKey + "Level"; }
    std::string RescueCountKey() const { return prefKey + "RescueCount"; }
};
