#pragma once
// One in-run upgrade track of a skill ("Unlock", "Damage", "ClipSize", ...): level −1 until the player
// first picks it, then the index of its current step. Reset at the end of every run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/Skills/UpgradePack.h"

class UpgradePackSlot {
  public:
    /// Raised with the slot and its new level whenever the level is written, and by a skill's Reset.
    engine::Event<UpgradePackSlot&, int32_t> SlotUpgradeEvent;

    /// The slot's key ("Unlock", "Damage", ...); data holders and the weapon loader find slots by it.
    /// Not a preference key despite its name.
    std::string prefsKey;
    /// Offered only while the skill's in-run level is at least this.
    int32_t unlockLevel = 0;
    /// The value while the slot has not been taken (level −1).
    float defaultValue = 0.0f;
    /// Second line of text on the slot's card.
    std::string information;
    /// Name of the card's procedural icon.
    std::string icon;
    /// Never offered by the ordinary roll (only when forced) and never holds its skill back from IsMax.
    bool ignoreUpgrade = false;
    /// Run-time: −1 = not taken; otherwise the index of the current step.
    int32_t level = -1;
    /// The steps of the track, in order.
    std::vector<UpgradePack> upgrades;
    /// In-run player levels at which this slot must be offered.
    std::vector<int32_t> forceLevels;

    int32_t Level() const { return level; }
    /// Stores the level, then raises SlotUpgradeEvent(*this, value).
    void SetLevel(int32_t value);
    /// level ≥ number of steps − 1 (a slot without steps is at its maximum).
    bool IsMax() const;
    /// The step at `level`, clamped to the steps; the slot must have at least one step.
    const UpgradePack& GetUpgradeValues() const { return GetUpgradeValueByLevel(level); }
    /// The step at `index`, clamped to [0, steps − 1]; the slot must have at least one step.
    const UpgradePack& GetUpgradeValueByLevel(int32_t index) const;
    /// defaultValue while untaken, else the current step's upgradeValue.
    float CurrentValue() const;
    /// Whether `currentLevel` is one of forceLevels.
    bool HaveToShow(int32_t currentLevel) const;
};
