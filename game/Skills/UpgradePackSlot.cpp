/*
 * Keeps one upgrade track's level and turns it into a step, a value and a maximum check.
 */
#include "game/Skills/UpgradePackSlot.h"

#include <algorithm>
#include <cassert>

void UpgradePackSlot::SetLevel(int32_t value) {
    // Stored before the event, so listeners that read Level() see the new value.
    level = value;
    SlotUpgradeEvent.Invoke(*this, value);
}

bool UpgradePackSlot::IsMax() const {
    // The cast comes before the subtraction: with no steps this compares −1 >= −1, where an
    // unsigned size would wrap.
    return level >= static_cast<int32_t>(upgrades.size()) - 1;
}

const UpgradePack& UpgradePackSlot::GetUpgradeValueByLevel(int32_t index) const {
    assert(!upgrades.empty() && "UpgradePackSlot: a slot that is read needs at least one step in 'upgrades'");
    const int32_t last = static_cast<int32_t>(upgrades.size()) - 1;
    return upgrades[static_cast<size_t>(std::clamp(index, 0, last))];
}

float UpgradePackSlot::CurrentValue() const {
    if (level < 0) return defaultValue;
    return GetUpgradeValues().upgradeValue;
}

bool UpgradePackSlot::HaveToShow(int32_t currentLevel) const {
    return std::find(forceLevels.begin(), forceLevels.end(), currentLevel) != forceLevels.end();
}
