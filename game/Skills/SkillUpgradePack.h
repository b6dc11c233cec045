#pragma once
// One stat line of a skill's permanent layer: a value that grows by steps with the base level bought
// between runs.
#include <cstdint>
#include <string>

struct SkillUpgradePack {
    /// Stat key the data holders look the line up by ("Damage", "Health", "ClipSize", ...).
    std::string refrenceKey;
    /// Display name of the stat on the upgrade screens.
    std::string upgradeName;
    /// Unit suffix printed right after the value.
    std::string valueType;
    /// Name of the stat's procedural icon.
    std::string icon;
    float baseValue = 0.0f;
    float valuePerLevel = 0.0f;
    /// Base levels per step; 0 means the stat never grows, a negative divisor counts steps backwards.
    int32_t upgradeEachLevel = 1;
    bool haveMax = false;
    int32_t maxLevel = 0;

    /// baseValue + valuePerLevel × (L / upgradeEachLevel), L = `level` capped at maxLevel when haveMax.
    float GetValue(int32_t level) const;
    /// Whether base level `level` (capped likewise) starts a new step, i.e. buying it changes this stat.
    bool CanUpgrade(int32_t level) const;
};
